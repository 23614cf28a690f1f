// Intra-community VAT numbers from any text, "country|number" or the first
// two characters as the country: a number is accepted only with one of its
// country's lengths and, where the country wants them, digits only.
#include <QMap>
#include <QString>
#include <QStringList>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalnifintra.h"

using namespace orvix40_fuzz;

namespace {

// The lengths a country admits, and whether its numbers are digits only; when that is false, the
// characters are not checked.
struct Regla
{
    QList<int> longitudes;
    bool digitos;
};

// Built on the first call and kept for the whole process, so iterators from separate calls belong
// to the same map and can be compared.
const QMap<QString, Regla> &reglas()
{
    static const QMap<QString, Regla> r = [] {
        QMap<QString, Regla> m;
        // Gives one rule to each code of a blank-separated list; a code listed again would replace
        // its earlier rule.
        auto poner = [&](const char *codigos, QList<int> longitudes, bool digitos) {
            for (const QString &c : QString::fromLatin1(codigos).split(u' '))
                m.insert(c, {longitudes, digitos});
        };
        poner("DK FI LU SI HU MT", {8}, true);
        poner("CZ", {8, 9, 10}, true);
        poner("IE", {8}, false);
        poner("AT CY", {9}, false);
        poner("DE EL PT EE", {9}, true);
        poner("SK BE BG", {9, 10}, true);
        poner("LT", {9, 12}, true);
        poner("PL RO", {10}, true);
        poner("FR", {11}, false);
        poner("IT LV", {11}, true);
        poner("NL", {12}, false);
        poner("SE", {12}, true);
        poner("GB", {5, 9, 12}, false);
        return m;
    }();
    return r;
}

// Strips only the blank at both ends, leaving tabs and other white space in place, so they count
// towards the length. For "  12 ", i stops at 2 and j at 4, giving "12"; a text of blanks gives an
// empty one.
QString sinBlancos(const QString &texto)
{
    qsizetype i = 0, j = texto.size();
    while (i < j && texto[i] == u' ')
        ++i;
    while (j > i && texto[j - 1] == u' ')
        --j;
    return texto.mid(i, j - i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    // Only the first bar cuts: "FR|12" and "FR12" both give "FR" and "12", while later bars stay
    // in the number.
    const qsizetype barra = e.texto.indexOf(u'|');
    const QString pais = barra >= 0 ? e.texto.left(barra) : e.texto.left(2);
    const QString numero = barra >= 0 ? e.texto.mid(barra + 1) : e.texto.mid(2);
    orvix40::ClsValNifIntra v;
    // With an odd options byte the country is left as the validator has it, which is why the rule
    // below is looked up by the code read back from it.
    if (!(e.opciones & 1))
        v.setStrCodPais(pais);
    v.setStrNifIntraComunitario(numero);
    if (!v.booValidarNifIntracomunitario())
        return 0;
    const auto regla = reglas().constFind(sinBlancos(v.strCodPais()));
    // Aborts when the country has no rule, so the iterator can be dereferenced below.
    comprobar(regla != reglas().constEnd(), "a country of the table", e.texto);
    const QString n = sinBlancos(numero);
    // Inner blanks and signs count towards the length.
    comprobar(regla->longitudes.contains(int(n.size())), "a length of the country", e.texto);
    comprobar(!regla->digitos || soloDigitos(n), "digits where the country wants them", e.texto);
    return 0;
}
