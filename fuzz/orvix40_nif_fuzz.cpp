// NIF and CIF numbers from any text, in each of the three modes, with and
// without completion: a number is found correct only when its control
// character, computed here from its digits, is the one it ends with.
#include <QString>

#include "fuzz/orvix40_fuzz.h"
#include "fuzz/silentboxes.h"
#include "validation/orvix40/clsvalnif.h"

using namespace orvix40_fuzz;

namespace {

const QString kPersona = QStringLiteral("0123456789KLXTMW");
const QString kEntidad = QStringLiteral("ABCDEFGHNPQSW");

// Whether the nine characters are a person's number with its letter.
bool personaCorrecta(const QString &v)
{
    if (v.size() != 9 || !kPersona.contains(v[0]))
        return false;
    const qsizetype desde = esDigito(v[0]) ? 0 : 1;
    if (!soloDigitos(QStringView(v).mid(desde, 8 - desde)))
        return false;
    const qint64 n = QStringView(v).mid(desde, 8 - desde).toLongLong();
    return n != 1 && v[8] == QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE")[n % 23];
}

// Whether they are an entity's number with its digit or letter.
bool entidadCorrecta(const QString &v)
{
    if (v.size() != 9 || !kEntidad.contains(v[0]) || !soloDigitos(QStringView(v).mid(1, 7)))
        return false;
    // Luhn over the seven digits, the rightmost doubled.
    int suma = 0;
    for (int i = 7; i >= 1; --i) {
        int d = v[i].unicode() - u'0';
        if ((7 - i) % 2 == 0) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        suma += d;
    }
    const int control = (10 - suma % 10) % 10;
    const bool soloLetra = QStringLiteral("NPQS").contains(v[0]);
    return v[8] == QStringLiteral("JABCDEFGHI")[control] || (!soloLetra && v[8] == QChar(u'0' + control));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const Entrada e = entrada(data, size);
    orvix40::clsValNIF v;
    v.setBooAutoFormato(e.opciones & 1);
    switch ((e.opciones >> 1) % 3) {
    case 0: v.setStrValor(e.texto); break;
    case 1: v.setStrValorNIF(e.texto); break;
    default: v.setStrValorCIF(e.texto); break;
    }
    const QString valor = v.strValor();
    if (v.booVal_Correcto()) {
        comprobar(v.booPF() != v.booPJ(), "a correct number is of one family", e.texto);
        comprobar(v.booPF() ? personaCorrecta(valor) : entidadCorrecta(valor), "control character", e.texto);
        comprobar(v.intError() == 0, "a correct number has no error", e.texto);
    }
    comprobar(valor.size() <= qMax<qsizetype>(e.texto.size(), 9), "completion only pads short texts", e.texto);
    comprobar(v.intError() >= 0 && v.intError() <= 5, "error numbers", e.texto);
    // Declared unknown, any text with something in it is accepted.
    v.setBooDesconocido(true);
    comprobar(v.booVal_Correcto() == !v.strValor().isEmpty(), "an unknown number", e.texto);
    return 0;
}
