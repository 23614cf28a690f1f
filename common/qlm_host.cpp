/*
 * Folds a text in place through tables filled at the first call: a UTF-16 unit gives its
 * Windows-1252 code, that code its folded code, and that one the character written back. The signs
 * that depend on the flags are settled in the loop, so the same tables serve both settings of each
 * flag. The strict and basic forms only fix the flags.
 */
#include "common/qlm_host.h"

#include <QByteArray>

#include <array>

#include "platform/core/codec.h"
#include "platform/core/trap.h"

namespace QLM_HOST {

namespace {

// The folded code of a Windows-1252 code, before the substitutions that
// depend on the flags.
unsigned char codigoPlegado(unsigned char c)
{
    if (c < 128) {
        if (c < 32 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || c >= 123)
            return 32;
        // Small letters lie 32 above their capitals: 97 ("a") gives 65 ("A").
        if (c >= 97 && c <= 122)
            return c - 32;
        return c;
    }
    switch (c) {
    case 128: return 69;
    case 209:
    case 241:
    case 165:
    case 208: return 209;
    case 162:
    case 199:
    case 231:
    case 169: return 67;
    case 163: return 76;
    case 221:
    case 253:
    case 255: return 89;
    case 174: return 82;
    case 215: return 88;
    case 216:
    case 248: return 48;
    case 222:
    case 254: return 80;
    case 223: return 66;
    case 240: return 79;
    case 247: return 47;
    default: break;
    }
    // Accented capitals and their small letters lie 32 apart, hence the paired ranges: "é" is 233,
    // falls in 232 to 235 below and gives 69, "E".
    if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230))
        return 65;
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235))
        return 69;
    if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239))
        return 73;
    if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246))
        return 79;
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
        return 85;
    // Whatever has no counterpart becomes a blank instead of being dropped, which keeps the
    // length.
    return 32;
}

// Every character's Windows-1252 code (a character outside the code page is
// "?", as the system's conversion gives it) and the characters of the codes.
struct Tabla
{
    std::array<unsigned char, 65536> codigo{};
    std::array<char16_t, 256> caracter{};
    std::array<unsigned char, 256> plegado{};

    Tabla()
    {
        // Must come before the loop, which then overwrites the entries of the characters the code
        // page has.
        codigo.fill('?');
        for (int b = 0; b < 256; ++b) {
            const QString ch = qv::codec::fromAnsi(QByteArray(1, char(b)));
            caracter[size_t(b)] = ch.at(0).unicode();
            codigo[ch.at(0).unicode()] = static_cast<unsigned char>(b);
            plegado[size_t(b)] = codigoPlegado(static_cast<unsigned char>(b));
        }
    }
};

const Tabla &tabla()
{
    // The language builds a local static once, even when several threads make the first call
    // together.
    static const Tabla t;
    return t;
}

} // namespace

bool booConvertir_Cadena_HOST(QString &p_strCadena, bool p_booAsteriscos, bool p_booAngulos)
{
    const Tabla &t = tabla();
    const qsizetype lngLongitud = p_strCadena.size();
    bool booCorrecto = true;
    // data() detaches the string from copies that share its buffer, so they keep their text. The
    // pointer stays good because the loop never resizes the string.
    QChar *datos = p_strCadena.data();
    for (qsizetype i = 0; i < lngLongitud; ++i) {
        if (!qv::trap(QStringLiteral("booConvertir_Cadena_HOST"), [&] {
                const unsigned char c = t.codigo[datos[i].unicode()];
                unsigned char r = t.plegado[c];
                if (c == 42)
                    r = p_booAsteriscos ? 32 : 42;
                else if (c == 60)
                    r = p_booAngulos ? 40 : 60;
                else if (c == 62)
                    r = p_booAngulos ? 41 : 62;
                datos[i] = QChar(t.caracter[r]);
            }))
            booCorrecto = false;
    }
    return booCorrecto && p_strCadena.size() == lngLongitud;
}

bool booConvertir_Cadena_HOST_Estricta(QString &p_strCadena)
{
    return qv::resultOrFalse([&] { return booConvertir_Cadena_HOST(p_strCadena, true, true); });
}

bool booConvertir_Cadena_HOST_Basica(QString &p_strCadena)
{
    return qv::resultOrFalse([&] { return booConvertir_Cadena_HOST(p_strCadena, false, false); });
}

} // namespace QLM_HOST
