/*
 * Carries one field of a custom format between its INI section, the records and the screens. A
 * load asks for the keys of colLectura and hands the values to booAsignar, which takes them by
 * position, so the order of both must stay the same. The type then steers the work: "NUM" and
 * "TXT" are compared, validated and padded each in its own way, and other types pass mostly
 * untouched. Each operation runs inside a trap and fills its result there, so a failure leaves the
 * value set beforehand.
 */
#include "records/gesficdao/clsfpcampo.h"

#include <limits>

#include "platform/core/digits.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/fpini.h"
#include "records/gesficdao/paginaansi.h"

namespace gesficdao {

namespace {

// The limits are those of 32 bits but held in 64, so that a start plus a length can be compared
// with them without overflowing.
constexpr qint64 kMaximoLong = std::numeric_limits<qint32>::max();
constexpr qint64 kMinimoLong = std::numeric_limits<qint32>::min();

// The counterpart of the reading in booAsignar, where only a capital "S" counts as true and
// anything else as false.
QString strSN(bool p_booValor)
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

// The digits of the text, and whether every character is one; an empty
// text passes with no digits, all zeros.
bool booComprobarValorNumerico(QStringView p_strValor, QString &p_strDigitos, bool &p_booCeros)
{
    p_strDigitos.clear();
    p_booCeros = true;
    for (QChar c : p_strValor) {
        // On a character that is not a digit the outputs keep what was seen so far: "12A4" gives
        // false with "12" as the digits and p_booCeros false.
        if (!qv::isAsciiDigit(c))
            return false;
        p_strDigitos += c;
        if (c != u'0')
            p_booCeros = false;
    }
    return true;
}

// The item under the name (trimmed, in capitals) as text; "" when missing.
QString strValorColeccion(const qv::Collection &p_colValores, const QString &p_strNombre)
{
    const qv::Variant *v = p_colValores.find(qv::trimmedUpper(p_strNombre));
    if (!v)
        return QString();
    // A string item is taken as it is; only other kinds of value go through the conversion to
    // text.
    return v->isString() ? v->asString() : qv::vb::CStr(*v);
}

} // namespace

QString clsFPCampo::strClaveCampoINI(const QString &p_strClaveFormato, qint64 p_lngNumero)
{
    return p_strClaveFormato + QStringLiteral("_Campo") + fpini::strNumero(p_lngNumero);
}

qint32 clsFPCampo::lngPosicionFinal() const
{
    // Added in 64 bits, so a large start and length cannot overflow before the range is checked.
    // Start 11 and length 5 give 15; a length of 0 gives the position before the start.
    const qint64 lngFinal = qint64(lngPosicionInicial) + lnglongitud - 1;
    return lngFinal >= kMinimoLong && lngFinal <= kMaximoLong ? qint32(lngFinal) : 0;
}

// After a load VDEF holds the key form of the default, so a text field read with "abc" is saved
// with "ABC". lngNumero has no key; the number lives in the section's name.
QList<qv::profile::KeyValue> clsFPCampo::colClaves(const QString &p_strSeccion) const
{
    const QString &s = p_strSeccion;
    return {
        {s, QStringLiteral("NOMBRE"), strNombre},
        {s, QStringLiteral("OBLIGATORIO"), strSN(booObligatorio)},
        {s, QStringLiteral("CLAVE"), strSN(booClave)},
        {s, QStringLiteral("DES_CAS"), strDescripcionCAS},
        {s, QStringLiteral("DES_EUS"), strDescripcionEUS},
        {s, QStringLiteral("TIPO"), strTipo},
        {s, QStringLiteral("P_INICIAL"), QString::number(lngPosicionInicial)},
        {s, QStringLiteral("LONGITUD"), QString::number(lnglongitud)},
        {s, QStringLiteral("LMAX"), QString::number(lngLongitudMaxima)},
        {s, QStringLiteral("VDEF"), strValorDefecto},
        {s, QStringLiteral("IMPORTABLE"), strSN(booImportable)},
        {s, QStringLiteral("MODIFICABLE"), strSN(booModificable)},
        {s, QStringLiteral("TAG"), strTag},
        {s, QStringLiteral("CONTADOR"), QString::number(lngContador)},
    };
}

// The section is chosen by the number passed in, not by the member lngNumero.
bool clsFPCampo::booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, qint32 p_lngNumero) const
{
    return qv::trap(QStringLiteral("Guardar campo de formato personalizado"), [&] {
        fpini::Escribir(p_strFichero, colClaves(strClaveCampoINI(p_strClaveFormato, p_lngNumero)));
    });
}

// The third value of each entry is what a missing key reads as. These defaults are not the ones of
// a new object: a field without an IMPORTABLE key loads as importable, whereas a new one is not. A
// key added or moved here shifts the indexes that booAsignar uses.
QList<qv::profile::KeyValue> clsFPCampo::colLectura(const QString &p_strSeccion)
{
    const QString &s = p_strSeccion;
    return {
        {s, QStringLiteral("NOMBRE"), QString()},
        {s, QStringLiteral("OBLIGATORIO"), QStringLiteral("N")},
        {s, QStringLiteral("CLAVE"), QStringLiteral("N")},
        {s, QStringLiteral("DES_CAS"), QString()},
        {s, QStringLiteral("DES_EUS"), QStringLiteral("@")},
        {s, QStringLiteral("TIPO"), QStringLiteral("TXT")},
        {s, QStringLiteral("P_INICIAL"), QStringLiteral("0")},
        {s, QStringLiteral("LONGITUD"), QStringLiteral("0")},
        {s, QStringLiteral("LMAX"), QStringLiteral("0")},
        {s, QStringLiteral("VDEF"), QString()},
        {s, QStringLiteral("IMPORTABLE"), QStringLiteral("S")},
        {s, QStringLiteral("MODIFICABLE"), QStringLiteral("S")},
        {s, QStringLiteral("TAG"), QString()},
        {s, QStringLiteral("CONTADOR"), QString()},
    };
}

// The section need not exist: its keys then come back with the defaults of colLectura and are
// assigned like any others.
bool clsFPCampo::booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, qint32 p_lngNumero)
{
    return booAsignar(
        qv::profile::readStrings(p_strFichero, colLectura(strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero))));
}

bool clsFPCampo::booAsignar(const QStringList &p_colValores)
{
    const QString kTitulo = QStringLiteral("Cargar campo de formato personalizado");
    bool booResultado = true;
    // Each key on its own: a failure is told and the next key is still read.
    auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(kTitulo, p_Paso))
            booResultado = false;
    };
    // A list that is too short gives "" for the values it lacks instead of reading past its end.
    auto valor = [&](int i) { return i < p_colValores.size() ? qv::vb::Trim(p_colValores[i]) : QString(); };
    strNombre = valor(0);
    booObligatorio = valor(1) == u"S";
    booClave = valor(2) == u"S";
    strDescripcionCAS = valor(3);
    strDescripcionEUS = valor(4);
    strTipo = valor(5);
    // Each flag is set only after its number was read. When one fails, the member keeps its former
    // value, and the check of the last position is skipped rather than made with a stale number.
    bool booInicio = false, booLongitud = false;
    paso([&] {
        lngPosicionInicial = fpini::lngEntero(valor(6), QStringLiteral("P_INICIAL"), 0, kMaximoLong);
        booInicio = true;
    });
    paso([&] {
        lnglongitud = fpini::lngEntero(valor(7), QStringLiteral("LONGITUD"), 0, kMaximoLong);
        booLongitud = true;
    });
    // Negative values are accepted here, unlike in the start and the length, which begin at 0.
    paso([&] { lngLongitudMaxima = fpini::lngEntero(valor(8), QStringLiteral("LMAX"), kMinimoLong, kMaximoLong); });
    strValorDefecto = valor(9);
    booImportable = valor(10) == u"S";
    booModificable = valor(11) == u"S";
    strTag = valor(12);
    // Val takes the number that the text begins with, so an empty CONTADOR, the default, gives 0
    // instead of an error.
    paso([&] { lngContador = qv::vb::roundToLong(qv::vb::Val(valor(13))); });
    // The field's last position must be one of a record.
    if (booInicio && booLongitud && qint64(lngPosicionInicial) + lnglongitud - 1 > kMaximoLong)
        paso([&] {
            // Thrown inside a step, so it is shown like the other failures and makes the result
            // false, but the start and length stay assigned. Start 2147483647 with length 2 would
            // end at 2147483648, one past the limit.
            throw qv::VbError(6, QStringLiteral("El campo '") + strNombre + QStringLiteral("' acabaría después de ") +
                                     QString::number(kMaximoLong) + QStringLiteral("."));
        });
    // Must come after the type is assigned, since the type decides the key form. The default can
    // then be compared directly with the key form of a record's value.
    strValorDefecto = strValorClave(strValorDefecto);
    return booResultado;
}

QString clsFPCampo::strExtraerValor(QStringView p_strRegistro) const
{
    QString strValor;
    qv::trap(QStringLiteral("Extraer Valor del Campo '") + strNombre + QStringLiteral("'."), [&] {
        // A field without a length or a valid start, or one that begins past the end of the
        // record, gives "" and shows nothing.
        if (lnglongitud < 1 || lngPosicionInicial < 1 || p_strRegistro.size() < lngPosicionInicial)
            return;
        // A record that ends inside the field gives the part it has: with 12 characters, a start
        // of 10 and a length of 5, the result is the last 3. Blanks are kept.
        strValor = p_strRegistro.sliced(lngPosicionInicial - 1)
                       .first(std::min<qsizetype>(lnglongitud, p_strRegistro.size() - lngPosicionInicial + 1))
                       .toString();
    });
    return strValor;
}

QString clsFPCampo::strValorClave(const QString &p_strValor) const
{
    // Set beforehand, so that the text comes back unchanged if the work below fails.
    QString strClave = p_strValor;
    qv::trap(QString(), [&] {
        if (strTipo == u"NUM") {
            // Blanks, tabs and line ends are taken out wherever they stand, so "1 234" is compared
            // as 1234.
            QString strSinBlancos = p_strValor;
            strSinBlancos.remove(u' ');
            strSinBlancos.remove(u'\t');
            strSinBlancos.remove(u'\n');
            strSinBlancos.remove(u'\r');
            // Digits compare as digits, however many: a number would round
            // two long ones to one value.
            if (!strSinBlancos.isEmpty() && qv::allAsciiDigits(strSinBlancos)) {
                qsizetype i = 0;
                // Stops before the last digit, so that zeros alone still leave one: "0070" gives
                // "70" and "000" gives "0".
                while (i + 1 < strSinBlancos.size() && strSinBlancos[i] == u'0')
                    ++i;
                strClave = strSinBlancos.mid(i);
                return;
            }
            // Written with ".", as Val reads it back.
            strClave = qv::vb::Trim(qv::vb::CStr(qv::Variant(qv::vb::Val(p_strValor))).replace(u',', u'.'));
        } else if (strTipo == u"TXT") {
            strClave = qv::trimmedUpper(p_strValor);
        } else {
            // Values of other types have no key form, so two of them cannot be told apart by it.
            strClave.clear();
        }
    });
    return strClave;
}

bool clsFPCampo::booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo) const
{
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    qv::trap(QStringLiteral("Validar campo: '") + strNombre + QStringLiteral("'."), [&] {
        // Stays false for types other than NUM and TXT, so such a field is never reported as a
        // missing mandatory one.
        bool booVacio = false;
        if (strTipo == u"NUM") {
            QString strDigitos;
            // For NUM, booVacio means that no digit other than 0 was met, so a mandatory number of
            // "" or "000" counts as missing. A mandatory "0A" raises both errors, as the scan
            // stops before meeting another digit.
            if (!booComprobarValorNumerico(p_strValor, strDigitos, booVacio))
                p_booErrorTipo = true;
        } else if (strTipo == u"TXT") {
            // Not trimmed here: a text made only of blanks counts as filled in.
            booVacio = p_strValor.isEmpty();
        }
        if (booObligatorio && booVacio)
            p_booErrorObligatorio = true;
    });
    return !p_booErrorObligatorio && !p_booErrorTipo;
}

QString clsFPCampo::strObtenerValorSalida(const qv::Collection &p_colValores) const
{
    QString strSalida;
    qv::trap(QStringLiteral("Obtener Valor Salida"), [&] {
        // Converted to the ANSI page before it is measured, so that the length compared and padded
        // below is that of the text that goes out.
        QString strValor = strEnPaginaAnsi(qv::vb::Trim(strValorColeccion(p_colValores, strNombre)));
        if (strTipo == u"NUM") {
            QString strDigitos;
            bool booCeros = true;
            if (!booComprobarValorNumerico(strValor, strDigitos, booCeros)) {
                // Only the digits at the front are kept: "12A4" goes on as "12", and "A4" as no
                // digits, which the padding below turns into zeros. The user is told and the work
                // continues.
                qsizetype n = 0;
                while (n < strValor.size() && qv::isAsciiDigit(strValor[n]))
                    ++n;
                strDigitos = strValor.left(n);
                qv::MsgBox(QStringLiteral("Intenta asignar un valor no numérico '") + strValor +
                               QStringLiteral("' al campo '") + strNombre +
                               QStringLiteral("'.\r\nEl valor que será "
                                              "asignado será: '") +
                               strDigitos + u'\'',
                           qv::vbInformation, QStringLiteral("Fichero con Formato Personalizado"));
                strValor = strDigitos;
            }
        }
        const bool booNum = strTipo == u"NUM", booTxt = strTipo == u"TXT";
        // A negative length is refused before the sizes are compared. The error is trapped and the
        // result stays "".
        if ((booNum || booTxt) && lnglongitud < 0)
            throw qv::VbError::invalidCall();
        const qsizetype lngDiferencia = qsizetype(lnglongitud) - strValor.size();
        // A number that is too long keeps its last digits and a text its first characters: in a
        // length of 3, "12345" gives "345" and "ABCDE" gives "ABC". Other types keep their own
        // length.
        if (lngDiferencia < 0) {
            if (booNum)
                strValor = strValor.right(lnglongitud);
            else if (booTxt)
                strValor = strValor.left(lnglongitud);
        } else if (lngDiferencia > 0) {
            // Numbers are filled with zeros on the left and texts with blanks on the right: in a
            // length of 5, "42" gives "00042" and "AB" gets three blanks after it.
            if (booNum)
                strValor.prepend(QString(lngDiferencia, u'0'));
            else if (booTxt)
                strValor.append(QString(lngDiferencia, u' '));
        }
        // Assigned last, so a failure on the way gives "" and not a half-fitted value.
        strSalida = strValor;
    });
    return strSalida;
}

void clsFPCampo::ObtenerDatosCampo(qv::Collection &p_colValores) const
{
    const QString kTitulo = QStringLiteral("Obtener Datos Campo");
    // The order is that of the grid's columns, and the length goes in twice, third and tenth. The
    // last item is empty for an importable field and otherwise a mark.
    const qv::Variant items[] = {
        qv::Variant(lngPosicionInicial),
        qv::Variant(lngPosicionFinal()),
        qv::Variant(lnglongitud),
        qv::Variant(strTipo),
        qv::Variant(strValorDefecto),
        qv::Variant(strNombre),
        qv::Variant(strDescripcionCAS),
        qv::Variant(booObligatorio),
        qv::Variant(booClave),
        qv::Variant(lnglongitud),
        qv::Variant(booImportable ? QString() : QStringLiteral("IMPORTACION_OCULTO")),
    };
    // Each value is added in its own trap: if one fails, the rest are still added, but each then
    // stands one column earlier.
    for (const qv::Variant &v : items)
        qv::trap(kTitulo, [&] { p_colValores.add(v); });
}

} // namespace gesficdao
