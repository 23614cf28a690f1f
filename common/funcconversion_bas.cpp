// The data base and file forms of values. Data base texts use "." as decimal
// mark and no thousands separators; a zero number has the empty text, which
// generated statements write as NULL. Integers are read from the whole text
// and checked against the 32-bit range, never cut to a field length first.
#include "common/funcconversionycolecciones.h"

#include <optional>

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {
inline namespace QV_CONVERSION_BUILD {

using qv::Currency;
using qv::vb::Trim;

namespace {

qint16 clampDecimals(qint32 decimals)
{
    return qint16(qBound(0, decimals, 4));
}

void report(bool *p_booCorrecto, bool value)
{
    if (p_booCorrecto)
        *p_booCorrecto = value;
}

// The ticks of a data base text in its usual form, "-", digits, "." and
// digits, whose integer part cannot leave the range; decimals past the fourth
// are dropped, as the general reading drops them. Nothing for any other text,
// which takes the general reading.
std::optional<qint64> plainAmountTicks(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 units = 0;
    int unitDigits = 0, fractionDigits = 0;
    qint64 fraction = 0;
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            any = true;
            const int digit = c.unicode() - u'0';
            if (point) {
                if (fractionDigits < 4) {
                    fraction = fraction * 10 + digit;
                    ++fractionDigits;
                }
            } else if (units != 0 || digit != 0) {
                if (++unitDigits > 14)
                    return std::nullopt;
                units = units * 10 + digit;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    const qint64 ticks = units * Currency::kScale + fraction;
    return negative ? -ticks : ticks;
}

// The whole number of a data base text of at most nine digits and a sign.
std::optional<qint32> plainLong(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size() || text.size() - i > 9)
        return std::nullopt;
    qint32 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

// Whether trimmedUpper(text) is `upper` (ASCII capitals), answered without a
// copy for an ASCII text, whose upper case is its letters' own.
bool trimmedUpperIs(const QString &text, QStringView upper)
{
    const QStringView view = qv::withoutBlanks(text);
    bool equal = view.size() == upper.size();
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        if (c >= 0x80)
            return qv::trimmedUpper(text) == upper;
        if (equal && (c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c) != upper[i].unicode())
            equal = false;
    }
    return equal;
}

QString currencyText(Currency p_curValor, qint32 p_lngDecimales)
{
    return strCurrencyMEM_Punto(p_curValor, clampDecimals(p_lngDecimales));
}

} // namespace

QString strBAS_MEM(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strTipoBAS)
{
    QString strResultado;
    qv::trap(QStringLiteral("(string) BAS -> MEM"), [&] {
        strResultado = Trim(p_strValor);
        if (trimmedUpperIs(p_strTipoBAS, u"FEC"))
            strResultado = strFechaBAS_MEM(strResultado);
        else if (p_lngLongitud > 0 && p_lngLongitud < strResultado.size())
            strResultado = Trim(strResultado.left(p_lngLongitud));
    });
    return strResultado;
}

qint32 lngBAS_MEM(const QString &p_strValor, qint32, bool *p_booCorrecto)
{
    qint32 lngResultado = 0;
    const bool booCorrecto = qv::trap(QStringLiteral("(long) BAS -> MEM"), [&] {
        const QString strValor = Trim(p_strValor);
        if (strValor.isEmpty())
            return;
        if (auto plain = plainLong(strValor))
            lngResultado = *plain;
        else
            lngResultado = qv::vb::roundToLong(qv::vb::Val(strValor));
    });
    report(p_booCorrecto, booCorrecto);
    return booCorrecto ? lngResultado : 0;
}

bool booBooleanBAS_MEM(const QString &p_strValor)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(boolean) BAS -> MEM"), [&] { booResultado = trimmedUpperIs(p_strValor, u"S"); });
    return booResultado;
}

Currency curBAS_MEM(const QString &p_strValor, qint32 p_lngDecimales, bool *p_booCorrecto)
{
    Currency curResultado;
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("(currency) BAS -> MEM"), [&] {
            // Signs, digits and points are their own upper case, and no
            // other character upper-cases into one: a plain text is read as
            // it stands, and any other takes the general reading.
            const QStringView sinBlancos = qv::withoutBlanks(p_strValor);
            if (sinBlancos.isEmpty())
                return;
            if (auto ticks = plainAmountTicks(sinBlancos)) {
                curResultado = curRedondear(Currency::fromTicks(*ticks), clampDecimals(p_lngDecimales), &booCorrecto);
                return;
            }
            QString strValor = qv::trimmedUpper(p_strValor);
            const QString strDecimal = strSeparadorDecimal();
            const qsizetype punto = strValor.lastIndexOf(u'.');
            if (punto >= 0 && strDecimal != QStringLiteral("."))
                strValor.replace(punto, 1, strDecimal);
            curResultado = curPAN_MEM(strValor, p_lngDecimales, &booCorrecto);
        }))
        booCorrecto = false;
    report(p_booCorrecto, booCorrecto);
    return booCorrecto ? curResultado : Currency();
}

QString strCurrencyMEM_BAS(Currency p_curValor, qint32 p_lngDecimales)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->BAS (currency)"), [&] { strResultado = currencyText(p_curValor, p_lngDecimales); });
    return strResultado;
}

QString strMEM_BAS(const qv::Variant &p_varValor, qint32 p_lngNumero)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->BAS"), [&] {
        switch (p_varValor.type()) {
        case qv::VarType::Long:
            strResultado = strLongMEM_PAN(p_varValor.asLong(), p_lngNumero, false, false, false);
            break;
        case qv::VarType::Currency: strResultado = strCurrencyMEM_BAS(p_varValor.asCurrency(), p_lngNumero); break;
        case qv::VarType::String: strResultado = strStringMEM_PAN(p_varValor.asString(), p_lngNumero, QString()); break;
        case qv::VarType::Boolean: strResultado = strBooleanMEM_PAN(p_varValor.asBool()); break;
        default:
            qv::MsgBox(QStringLiteral("Variable de tipo no tratable '%1'").arg(int(p_varValor.type())),
                       qv::vbInformation);
            break;
        }
        strResultado = Trim(strResultado);
    });
    return strResultado;
}

QString strCurrencyMEM_FIC(Currency p_curValor, qint32 p_lngDecimales)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->FIC (currency)"), [&] { strResultado = currencyText(p_curValor, p_lngDecimales); });
    return strResultado;
}

QString strQuitarPuntoDecimal(const QString &p_strValor)
{
    QString strResultado;
    qv::trap(QStringLiteral("strQuitarPuntoDecimal"), [&] {
        strResultado = p_strValor;
        const qsizetype punto = strResultado.indexOf(u'.');
        if (punto >= 0)
            strResultado.remove(punto, 1);
    });
    return strResultado;
}

bool booFIC_MEM(const QString &p_strValor)
{
    const QString strValor = qv::trimmedUpper(p_strValor);
    return strValor == u"S" || strValor == u"X";
}

qint32 lngFIC_MEM(const QString &p_strValor)
{
    return lngPAN_MEM(p_strValor);
}

QString strFIC_MEM(const QString &p_strValor)
{
    return Trim(p_strValor);
}

Currency curFIC_MEM(const QString &p_strValor)
{
    QString strValor = p_strValor;
    strValor.replace(u'.', u',');
    return curPAN_MEM(strValor, 2);
}

} // namespace QV_CONVERSION_BUILD
} // namespace FuncConversionYColecciones
