// Vehicle registrations from any text and separators: a registration found
// correct has one of the nine layouts, as its parts show them, and a
// provincial one a prefix of the provinces' list.
#include <QString>
#include <QStringList>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalmatricula.h"

using namespace orvix40_fuzz;

namespace {

// Codes have one or two letters. A provincial prefix is looked up here only after trimming, so a
// padded "M " is found as "M".
const QStringList kProvincias =
    QStringLiteral("VI AB A AL O AV BA B BU CC CA S CS CR CO CU GI GR GU SS H HU IB J LE L LU M MA MU NA OU P GC PO "
                   "LO SA TF SG SE SO T TE TO V VA BI ZA Z CE ML C")
        .split(u' ');

// Blanks count as letters because a one-letter prefix comes padded to two characters. An empty
// text passes too, which layout 13 needs for its missing suffix and layout 2N for its missing
// prefix.
bool letras(QStringView texto)
{
    for (QChar c : texto)
        if (!(c >= u'A' && c <= u'Z') && c != u' ')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    orvix40::clsValMatricula v;
    if (e.opciones & 1)
        v.setStrSeparadores_Validos(QString());
    v.setStrValor(e.texto);
    // The promises bind accepted texts only; a refusal ends the run without questioning it.
    if (!v.booVal_Correcto())
        return 0;
    const QString prefijo = v.strPrefijo(), digitos = v.strDigitos(), sufijo = v.strSufijo();
    comprobar(letras(prefijo) && letras(sufijo) && soloDigitos(digitos), "parts", e.texto);
    comprobar(v.strMatricula() == prefijo + digitos + sufijo, "the parts joined", e.texto);
    const QString formato = v.strFormato();
    if (formato.startsWith(u'2')) {
        // The blank is excluded here because letras() lets it through.
        comprobar(digitos.size() == 4 && sufijo.size() == 3 && !sufijo.contains(u' '), "layout 2", e.texto);
        // What follows the "2" in the layout must be the prefix, with or without an "N" before it:
        // "2NE" agrees with a prefix "E" or "NE", and "2N" with an empty one.
        comprobar(QStringLiteral("N") + prefijo == formato.mid(1) || prefijo == formato.mid(1) ||
                      (prefijo.isEmpty() && formato == QStringLiteral("2N")),
                  "layout 2 prefix", e.texto);
        return 0;
    }
    // Any layout not starting with "2" must be provincial, so the prefix has exactly two
    // characters, padding included.
    comprobar(prefijo.size() == 2 && kProvincias.contains(prefijo.trimmed()), "a provincial prefix", e.texto);
    comprobar(v.strProvincia() == prefijo.trimmed(), "the province found", e.texto);
    // Each layout fixes the digit count and the suffix together, and any other layout name fails.
    // Sizes include blanks: under "11", four digits with the suffix "A " still pass.
    const bool ok = (formato == QStringLiteral("11") && digitos.size() == 4 && sufijo.size() == 2) ||
                    (formato == QStringLiteral("12") && digitos.size() == 5 && sufijo.size() == 1) ||
                    (formato == QStringLiteral("13") && digitos.size() == 6 && sufijo.isEmpty()) ||
                    (formato == QStringLiteral("14") && digitos.size() == 5 && sufijo == QStringLiteral("VE")) ||
                    (formato == QStringLiteral("15") && digitos.size() == 5 && sufijo == QStringLiteral("R"));
    comprobar(ok, "a provincial layout", e.texto);
    return 0;
}
