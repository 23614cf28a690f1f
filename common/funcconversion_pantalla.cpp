// The screen form of values and back: the conversions of a text and of a
// 32-bit integer, written once for every build of the module (the build
// option QV_CONVERSION_OLDER_SCREEN_FORMS gives the older forms, no fill of a
// text and an integer code always filled on the left, over the same steps),
// the dispatchers by type and the readings of a screen text into memory.
#include "common/funcconversionycolecciones.h"

#include "platform/core/digits.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {
// Values reach the screen through strMEM_PAN, which chooses the conversion by the type the Variant
// holds, and return through varPAN_MEM, which needs a type code because a text does not carry its
// type. The public conversions of texts and integers are thin wrappers with a signature for each
// build over stringToScreen and longToScreen, so a change to those steps reaches both builds.
// Dates, times and amounts are handed to their own procedures. Grouped whole numbers need care on
// the way back, since a point may group thousands or mark decimals: ungroupedLong and
// groupsThousands settle that before the number is read.
inline namespace QV_CONVERSION_BUILD {

using qv::vb::Trim;

namespace {

// Fills a code shorter than the length with "0" up to the length: on the
// left when asked, otherwise on the right when asked. Both flags fill the
// left, as a code is a number and keeps its value there, and the text never
// grows past the length.
void fillWithZeros(QString &text, qint32 length, bool right, bool left)
{
    // This also keeps the count of zeros below positive.
    if (text.size() >= length)
        return;
    // For "45" and length 5, the left fill gives "00045", the right fill "45000", and with neither
    // flag the text stays "45".
    const QString zeros(length - text.size(), u'0');
    if (left)
        text.prepend(zeros);
    else if (right)
        text.append(zeros);
}

QString stringToScreen(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico,
                       bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->PAN (string)"), [&] {
        const QString strValor = Trim(p_strValor);
        strResultado = strValor;
        // Without a positive length the trimmed text is final and even the format is ignored, so a
        // caller that wants "FECHA" or "HORA" has to pass a length.
        if (p_lngLongitud <= 0)
            return;
        const QString strFormato = qv::trimmedUpper(p_strFormatoGenerico);
        // The length does not cut a date or a time. A text that is no valid date gives the empty
        // text, not the text as typed.
        if (strFormato == QStringLiteral("FECHA")) {
            strResultado = strFormatearFecha(p_strValor);
        } else if (strFormato == QStringLiteral("HORA")) {
            strResultado = strFormatearHora(p_strValor);
        } else if (strValor.size() > p_lngLongitud) {
            // Trimmed again because the cut can end on a blank: "AB CD" cut to 3 leaves "AB".
            strResultado = Trim(strValor.left(p_lngLongitud));
        } else if (p_booRellenarCeros && !strValor.isEmpty() && qv::allAsciiDigits(strValor)) {
            // An empty text stays empty instead of becoming all zeros, and a code with letters
            // such as "12A" is not filled.
            fillWithZeros(strResultado, p_lngLongitud, p_booCerosDerecha, p_booCerosIzquierda);
        }
    });
    return strResultado;
}

// Three steps in a fixed order: the plain number, the fill or cut to the length, then the
// thousands separators. A hidden zero leaves before them, so it gives the empty text even when a
// fill is asked for.
QString longToScreen(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                     bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    QString strResultado;
    qv::trap(QStringLiteral("LNG->PAN (long)"), [&] {
        const qint32 lngLongitud = qMax(p_lngLongitud, 0);
        if (p_lngValor == 0 && !p_booMostrarCero)
            return;
        strResultado = QString::number(p_lngValor);
        if (p_booRellenarCeros && lngLongitud > 0) {
            // The fill works on the digits alone, so the sign is lost: -45 with length 5 gives
            // "00045". Widened to 64 bits first because the magnitude of the lowest qint32 does
            // not fit in 32.
            QString strDigitos = QString::number(qAbs(qint64(p_lngValor)));
            // A number too long keeps its leftmost digits: 123456 with length 4 gives "1234".
            if (strDigitos.size() > lngLongitud)
                strDigitos.truncate(lngLongitud);
            else
                fillWithZeros(strDigitos, lngLongitud, p_booCerosDerecha, p_booCerosIzquierda);
            strResultado = strDigitos;
        }
        // Grouped after the fill, so the added zeros are grouped as well: 1234 filled to 7 gives
        // "0.001.234". Without a fill, -1234 gives "1.234-".
        if (p_booSeparadoresMiles)
            strResultado = strPonerSeparadoresMiles(strResultado);
    });
    return strResultado;
}

} // namespace

#ifdef QV_CONVERSION_OLDER_SCREEN_FORMS

QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico)
{
    return stringToScreen(p_strValor, p_lngLongitud, p_strFormatoGenerico, false, false, false);
}

QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros)
{
    // The side of the fill is fixed here; p_booRellenarCeros still decides whether there is one.
    return longToScreen(p_lngValor, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles, p_booRellenarCeros, false,
                        true);
}

#else

QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico,
                         bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    return stringToScreen(p_strValor, p_lngLongitud, p_strFormatoGenerico, p_booRellenarCeros, p_booCerosDerecha,
                          p_booCerosIzquierda);
}

QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    return longToScreen(p_lngValor, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles, p_booRellenarCeros,
                        p_booCerosDerecha, p_booCerosIzquierda);
}

#endif

namespace {

// A whole number shown with thousands separators: without its points, and a
// trailing minus (strPonerSeparadoresMiles writes the sign after the digits)
// as a leading one.
QString ungroupedLong(const QString &p_strValor)
{
    QString strValor = p_strValor;
    strValor.remove(u'.');
    strValor = Trim(strValor);
    // "1.234-" arrives here as "1234-" and leaves as "-1234", since Val reads the sign only in
    // front. A text that already starts with a sign is left as it is.
    if (strValor.endsWith(u'-') && !strValor.startsWith(u'-') && !strValor.startsWith(u'+')) {
        strValor.chop(1);
        strValor = u'-' + Trim(strValor);
    }
    return strValor;
}

// Whether the text is a whole number whose points only group its digits in
// threes (1.234, -12.345.678), as an amount without decimals is shown with
// thousands separators.
bool groupsThousands(const QString &p_strValor)
{
    const QString strValor = Trim(p_strValor);
    qsizetype i = 0;
    if (i < strValor.size() && (strValor[i] == u'-' || strValor[i] == u'+'))
        ++i;
    qsizetype digitos = 0, grupos = 0;
    bool primero = true;
    for (; i < strValor.size(); ++i) {
        const QChar c = strValor[i];
        if (qv::isAsciiDigit(c)) {
            ++digitos;
        } else if (c == u'.') {
            // The first group may have one to three digits, the later ones exactly three:
            // "1234.567" and "1.23.456" are refused.
            if (primero ? digitos < 1 || digitos > 3 : digitos != 3)
                return false;
            primero = false;
            digitos = 0;
            ++grupos;
        } else {
            // A decimal comma ends here too, so "1.234,5" does not count as grouped.
            return false;
        }
    }
    // No point closes the last group, so its length is checked here; "1.5" fails on it. At least
    // one point is required, so "1234" gives false.
    return grupos > 0 && digitos == 3;
}

} // namespace

QString strMEM_PAN(const qv::Variant &p_varValor, qint32 p_lngLongitud, qint32 p_lngDecimales, bool p_booMostrarCero,
                   bool p_booCodigo, bool p_booSeparadoresMiles, const QString &p_strFormatoGenerico,
                   [[maybe_unused]] bool p_booCerosIZQ, [[maybe_unused]] bool p_booCerosDER)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->PAN"), [&] {
        switch (p_varValor.type()) {
        case qv::VarType::Long:
#ifdef QV_CONVERSION_OLDER_SCREEN_FORMS
            // This build does not pass on the two flags for the side of the fill, hence their
            // attribute.
            strResultado = strLongMEM_PAN(p_varValor.asLong(), p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles,
                                          p_booCodigo);
#else
            // p_booCodigo is what asks for the fill. Mind the order: this procedure receives left
            // before right, while the wrappers take right before left.
            strResultado = strLongMEM_PAN(p_varValor.asLong(), p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles,
                                          p_booCodigo, p_booCerosDER, p_booCerosIZQ);
#endif
            break;
        case qv::VarType::Currency:
            // Clamped while still 32 bits wide, so that a large count cannot wrap when narrowed.
            strResultado = strCurrencyMEM_PAN(p_varValor.asCurrency(), p_booSeparadoresMiles,
                                              qint16(qBound(0, p_lngDecimales, 4)), p_booMostrarCero);
            break;
        case qv::VarType::String:
#ifdef QV_CONVERSION_OLDER_SCREEN_FORMS
            strResultado = strStringMEM_PAN(p_varValor.asString(), p_lngLongitud, p_strFormatoGenerico);
#else
            strResultado = strStringMEM_PAN(p_varValor.asString(), p_lngLongitud, p_strFormatoGenerico, p_booCodigo,
                                            p_booCerosDER, p_booCerosIZQ);
#endif
            break;
        case qv::VarType::Boolean: strResultado = strBooleanMEM_PAN(p_varValor.asBool()); break;
        // Any other type shows a box and gives the empty text.
        default: qv::MsgBox(QStringLiteral("Variable de tipo no tratable '%1'").arg(int(p_varValor.type()))); break;
        }
    });
    return strResultado;
}

qv::Variant varPAN_MEM(QString &p_strValor, const QString &p_strTipoMemoria, qint32 p_lngLongitud,
                       qint32 p_lngDecimales, const QString &p_strFormatoGenerico, bool p_booPuntoComa, bool p_booSigno,
                       bool p_booSeparadoresMiles)
{
    qv::Variant varResultado;
    qv::trap(QStringLiteral("PAN->MEM"), [&] {
        // p_strValor belongs to the caller and is changed: it comes back trimmed, and for "CUR"
        // possibly with its point turned into a comma.
        p_strValor = Trim(p_strValor);
        const QString strTipo = qv::trimmedUpper(p_strTipoMemoria);
        if (strTipo == QStringLiteral("CUR")) {
            // The point is ambiguous in a text such as "1.234". With thousands separators in use
            // it stays and the amount is 1234; otherwise it becomes "1,234". Left as a point,
            // "1.5" would be read as 15, because the split skips points.
            if (p_booPuntoComa && !(p_booSeparadoresMiles && groupsThousands(p_strValor)))
                p_strValor = strPuntoAComa(p_strValor);
            // No flag is passed, so an amount that cannot be formed arrives as 0, just as an empty
            // text does.
            qv::Currency curValor = curPAN_MEM(p_strValor, p_lngDecimales);
            // A negative value where no sign is allowed becomes 0, not its magnitude; the integer
            // branch does the same.
            if (!p_booSigno && curValor.ticks() < 0)
                curValor = qv::Currency();
            varResultado = curValor;
        } else if (strTipo == QStringLiteral("LNG")) {
            // Val takes a point as the decimal mark, so "1.234" read without ungrouping would
            // round to 1.
            qint32 lngValor = lngPAN_MEM(p_booSeparadoresMiles ? ungroupedLong(p_strValor) : p_strValor);
            if (!p_booSigno && lngValor < 0)
                lngValor = 0;
            varResultado = lngValor;
        } else if (strTipo == QStringLiteral("STR")) {
            varResultado = strStringPAN_MEM(p_strValor, p_lngLongitud, p_strFormatoGenerico);
        } else if (strTipo == QStringLiteral("BOO")) {
            varResultado = strBooleanPAN_MEM(p_strValor);
        } else {
            qv::MsgBox(QStringLiteral("Variable de tipo no tratable '") + p_strTipoMemoria + u'\'');
            // An unknown type code still returns something after the box: the trimmed text itself.
            varResultado = p_strValor;
        }
    });
    return varResultado;
}

qint32 lngPAN_MEM(const QString &p_strValor)
{
    qint32 lngResultado = 0;
    // Val stops at the first character that cannot belong to a number, so "12,7" reads as 12 and a
    // text without a number as 0. A failure leaves the 0 set above.
    qv::trap(QStringLiteral("PAN->MEM (long)"), [&] { lngResultado = qv::vb::roundToLong(qv::vb::Val(p_strValor)); });
    return lngResultado;
}

// Follows the same order as stringToScreen but without a fill, so a code is stored with just the
// zeros that were typed.
QString strStringPAN_MEM(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico)
{
    QString strResultado;
    qv::trap(QStringLiteral("PAN->MEM (string)"), [&] {
        strResultado = Trim(p_strValor);
        if (p_lngLongitud <= 0)
            return;
        const QString strFormato = qv::trimmedUpper(p_strFormatoGenerico);
        if (strFormato == QStringLiteral("FECHA"))
            strResultado = strFormatearFecha(p_strValor);
        else if (strFormato == QStringLiteral("HORA"))
            strResultado = strFormatearHora(p_strValor);
        else if (strResultado.size() > p_lngLongitud)
            strResultado = Trim(strResultado.left(p_lngLongitud));
    });
    return strResultado;
}

bool strBooleanPAN_MEM(const QString &p_strValor)
{
    bool booResultado = true;
    // Case and outer blanks do not matter, so " s " is true; any other text, the empty one
    // included, is false.
    qv::trap(QStringLiteral("PAN->MEM (boolean)"),
             [&] { booResultado = qv::trimmedUpper(p_strValor) == QStringLiteral("S"); });
    return booResultado;
}

QString strPuntoAComa(const QString &p_strValor)
{
    QString strResultado = p_strValor;
    qv::trap(QString(), [&] {
        // A lone point without a comma is taken as the decimal mark: "12.5" gives "12,5". In
        // "1.234,5" and "1.234.567" the points can only group, so those texts stay unchanged.
        if (!p_strValor.contains(u',') && p_strValor.count(u'.') == 1)
            strResultado.replace(u'.', u',');
    });
    return strResultado;
}

bool booTodoNumerico(const QString &p_strValor)
{
    return qv::allAsciiDigits(p_strValor);
}

} // namespace QV_CONVERSION_BUILD
} // namespace FuncConversionYColecciones
