// Number procedures of the conversions and the screen form of amounts. Amount
// arithmetic is done on Currency ticks, which gives exactly what the steps on
// an amount's four-decimal text give; rounding looks only at the first
// dropped digit. An amount that cannot be formed gives 0 and a failure flag,
// never the part that could be read.
#include "common/funcconversionycolecciones.h"

#include <limits>

#include "platform/core/digits.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {
// Typed amounts are read in three steps: SepararNumeroEnPartes splits the text into sign, integer
// digits and decimal digits, curFormarCurrency joins them into an amount, and curRedondear brings
// it to the wanted decimals. curPAN_MEM runs them in that order and stops when the amount cannot
// be formed. The way back is textoImporte, which rounds with the same curRedondear and then writes
// the digits from the ticks. Screen texts are written and read with the separator of
// strSeparadorDecimal, so changing it moves both directions together.
inline namespace QV_CONVERSION_BUILD {

using qv::Currency;
using qv::vb::Trim;

namespace {

// The flag is optional: a caller that does not want the outcome passes null.
void report(bool *p_booCorrecto, bool value)
{
    if (p_booCorrecto)
        *p_booCorrecto = value;
}

// Clamped before the narrowing to 16 bits: 7 gives 4 and -1 gives 0, while 65536 gives 4 instead
// of wrapping to 0.
qint16 clampDecimals(qint32 decimals)
{
    return qint16(qBound(0, decimals, 4));
}

// The number a part text holds: digits exactly, anything else as the
// language's conversion reads it. Out of range fails (6).
Currency partValue(const QString &text)
{
    // An empty text keeps this true and comes out as 0 units.
    bool digitsOnly = true;
    for (QChar c : text)
        digitsOnly = digitsOnly && qv::isAsciiDigit(c);
    if (!digitsOnly)
        return qv::vb::CCur(qv::Variant(text));
    qsizetype first = 0;
    // Leading zeros do not count towards the length limit. The last character is kept, so "000"
    // leaves "0".
    while (first < text.size() - 1 && text[first] == u'0')
        ++first;
    // 922337203685477 is the largest whole amount: more digits cannot fit.
    if (text.size() - first > 15)
        throw qv::VbError::overflow();
    // At most 15 digits arrive here, so the sum cannot wrap a qint64.
    qint64 units = 0;
    for (qsizetype i = first; i < text.size(); ++i)
        units = units * 10 + (text[i].unicode() - u'0');
    return Currency::fromUnits(units);
}

// The build option chooses between the failure's own description and a fixed text; the latter
// leaves the parameter unread, hence the attribute.
void showOverflow([[maybe_unused]] const qv::VbError &failure)
{
#ifdef QV_CONVERSION_OVERFLOW_DESCRIPTION
    qv::MsgBox(failure.description(), qv::vbInformation, QStringLiteral("Formar Currency"));
#else
    qv::MsgBox(QStringLiteral("Importe demasiado grande"), qv::vbInformation, QString());
#endif
}

} // namespace

QString strSeparadorDecimal()
{
    // A setting that nothing but its first read sets.
    static QString setting;
    if (Trim(setting).isEmpty())
        setting = QStringLiteral(",");
    return setting;
}

// Derived from the decimal separator so that the two can never be the same character.
QString strSeparadorMiles()
{
    return strSeparadorDecimal() == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
}

// Digits go to the integer part up to the first decimal separator and to the decimal part after
// it; other characters are skipped, which is what drops thousands separators. With "," as
// separator, "-1.234,56" gives "-", "1234" and "56", and "1,2,3" gives "1" and "23".
void SepararNumeroEnPartes(const QString &p_strNumero, const QString &p_strSeparadorDecimal, QString &p_strSigno,
                           QString &p_strParteEntera, QString &p_strParteDecimal, qint16 p_intMaxDecimales)
{
    // The outputs are cleared before the number is read, so none of them may be the same variable
    // as an input.
    p_strSigno.clear();
    p_strParteEntera.clear();
    p_strParteDecimal.clear();
    qv::trap(QStringLiteral("Separar Numero en Partes"), [&] {
        const QString strNumero = Trim(p_strNumero);
        qsizetype inicio = 0;
        if (!strNumero.isEmpty() && (strNumero[0] == u'-' || strNumero[0] == u'+')) {
            p_strSigno = strNumero.left(1);
            inicio = 1;
        }
        // A separator that is not exactly one character matches nothing, and then every digit
        // belongs to the integer part.
        const bool booSeparador = p_strSeparadorDecimal.size() == 1;
        bool booDecimales = false;
        for (qsizetype i = inicio; i < strNumero.size(); ++i) {
            const QChar c = strNumero[i];
            if (qv::isAsciiDigit(c))
                (booDecimales ? p_strParteDecimal : p_strParteEntera) += c;
            else if (!booDecimales && booSeparador && c == p_strSeparadorDecimal[0])
                booDecimales = true;
        }
        if (p_strSigno == QStringLiteral("+"))
            p_strSigno.clear();
        // Both parts end with at least one digit, so a text without digits reads as 0 and not as a
        // failure.
        if (p_strParteEntera.isEmpty())
            p_strParteEntera = QStringLiteral("0");
        if (p_strParteDecimal.isEmpty())
            p_strParteDecimal = QStringLiteral("0");
        // The extra decimals are cut, not rounded: with a limit of 4, "123456" becomes "1234". A
        // limit of 0 or less means no limit.
        if (p_intMaxDecimales > 0 && p_strParteDecimal.size() > p_intMaxDecimales)
            p_strParteDecimal.truncate(p_intMaxDecimales);
    });
}

Currency curFormarCurrency(const QString &p_strSigno, const QString &p_strParteEntera, const QString &p_strParteDecimal,
                           bool *p_booCorrecto)
{
    Currency curResultado;
    // The failure is kept, not just trapped, because its number decides which message is shown
    // below.
    auto failure = qv::attempt([&] {
        const QString strEntera = Trim(p_strParteEntera);
        const QString strDecimal = Trim(p_strParteDecimal);
        const Currency curEntera = strEntera.isEmpty() ? Currency() : partValue(strEntera);
        Currency curDecimal = strDecimal.isEmpty() ? Currency() : partValue(strDecimal);
        // One division by ten per digit, each quotient held as an amount.
        const Currency curDiez = Currency::fromUnits(10);
        // The count comes from the length of the text, not from the value, so that leading zeros
        // weigh: "5" is divided once and gives 0.5, "05" twice and gives 0.05.
        for (qsizetype n = strDecimal.size(); n > 0 && !curDecimal.isZero(); --n)
            curDecimal = curDecimal / curDiez;
        // Signed before the range is checked, so the lowest amount can be formed.
        __int128 suma = __int128(curEntera.ticks()) + curDecimal.ticks();
        // For "-", "922337203685477" and "5808" the sum is 9223372036854775808, one more than a
        // qint64 holds, but its negative fits.
        if (Trim(p_strSigno) == QStringLiteral("-"))
            suma = -suma;
        if (suma > std::numeric_limits<qint64>::max() || suma < std::numeric_limits<qint64>::min())
            throw qv::VbError::overflow();
        curResultado = Currency::fromTicks(qint64(suma));
    });
    if (failure) {
        if (failure->number() == qv::VbError::overflow().number())
            showOverflow(*failure);
        else
            qv::MsgBox(failure->description(), qv::vbInformation, QStringLiteral("Formar Currency"));
        report(p_booCorrecto, false);
        return Currency();
    }
    report(p_booCorrecto, true);
    return curResultado;
}

// Works on ticks, four decimals to the unit. For 2.345 to two decimals, 23450 ticks have a step of
// 100 and a dropped part of 50, so they become 23400 + 100 = 23500, that is 2.35; -2.345 gives
// -2.35.
Currency curRedondear(Currency p_curValor, qint16 p_intDecimales, bool *p_booCorrecto)
{
    report(p_booCorrecto, true);
    if (p_curValor.isZero())
        return Currency();
    Currency curResultado;
    const bool booCorrecto = qv::trap(QStringLiteral("Redondear"), [&] {
        // On the magnitude, which holds any amount and one step of rounding
        // beyond: half away from zero is the dropped part's first digit at
        // least 5, that is the dropped part at least half a step.
        const qint64 ticks = p_curValor.ticks();
        const bool booNegativo = ticks < 0;
        // Unsigned subtraction also gives the magnitude of the lowest qint64, which a plain
        // negation would overflow.
        quint64 magnitud = booNegativo ? quint64(0) - quint64(ticks) : quint64(ticks);
        const int decimales = qBound(0, int(p_intDecimales), 4);
        if (decimales < 4) {
            static constexpr quint64 kUnidad[] = {10000, 1000, 100, 10};
            // Ticks in one step of the last decimal kept. The clamp and the test above hold the
            // index between 0 and 3.
            const quint64 unidad = kUnidad[decimales];
            const quint64 quitado = magnitud % unidad;
            magnitud -= quitado;
            if (quitado >= unidad / 2)
                magnitud += unidad;
        }
        // The negative side reaches one tick further. Rounding up can pass the limit:
        // 922337203685477.5807 without decimals would need 922337203685478, which is no amount.
        const quint64 limite = quint64(std::numeric_limits<qint64>::max()) + (booNegativo ? 1 : 0);
        if (magnitud > limite)
            throw qv::VbError::overflow();
        curResultado = Currency::fromTicks(booNegativo ? qint64(quint64(0) - magnitud) : qint64(magnitud));
    });
    report(p_booCorrecto, booCorrecto);
    return booCorrecto ? curResultado : Currency();
}

// Groups from the right by building the text backwards and then reversing it. The sign goes last,
// so "-1234567" gives "1.234.567-". Every character counts as a digit, a decimal separator too, so
// the text has to be a whole number.
QString strPonerSeparadoresMiles(const QString &p_strValor)
{
    QString strResultado;
    qv::trap(QStringLiteral("Poner Separadores Miles"), [&] {
        QString strValor = Trim(p_strValor);
        QString strSigno;
        if (!strValor.isEmpty() && (strValor[0] == u'-' || strValor[0] == u'+')) {
            if (strValor[0] == u'-')
                strSigno = QStringLiteral("-");
            strValor = Trim(strValor.mid(1));
        }
        const QString strMiles = strSeparadorMiles();
        QString strInverso;
        strInverso.reserve(strValor.size() + strValor.size() / 3 * strMiles.size());
        int colocados = 0;
        for (qsizetype i = strValor.size() - 1; i >= 0; --i) {
            strInverso += strValor[i];
            // The separator is added backwards because the whole text is reversed later; the test
            // on i avoids one before the first digit, as in "123.456".
            if (++colocados % 3 == 0 && i > 0)
                for (qsizetype k = strMiles.size() - 1; k >= 0; --k)
                    strInverso += strMiles[k];
        }
        strResultado.reserve(strInverso.size() + 1);
        for (qsizetype i = strInverso.size() - 1; i >= 0; --i)
            strResultado += strInverso[i];
        if (!strResultado.isEmpty())
            strResultado += strSigno;
    });
    return strResultado;
}

namespace {

QString textoImporte(Currency p_curValor, bool p_booSeparadoresMiles, qint16 p_intDecimales, bool p_booMostrarCero,
                     const QString &p_strDecimal)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->PAN (currency)"), [&] {
        const qint16 intDecimales = clampDecimals(p_intDecimales);
        // Tested before rounding: 0.004 with two decimals is not zero here and is shown as "0,00"
        // even when zeros are hidden.
        if (p_curValor.isZero() && !p_booMostrarCero)
            return;
        bool booRedondeado = false;
        const Currency curRedondeado = curRedondear(p_curValor, intDecimales, &booRedondeado);
        if (!booRedondeado)
            return;
        // The parts of the signed four-decimal text of the rounded amount,
        // the integer digits grouped as strPonerSeparadoresMiles groups them.
        const qint64 ticks = curRedondeado.ticks();
        // The sign and the digits come from the rounded amount, so -0.004 with two decimals shows
        // no minus.
        const quint64 absoluto = ticks < 0 ? quint64(0) - quint64(ticks) : quint64(ticks);
        char entera[20];
        int cifras = 0;
        // Digits are stored units first, and the test on cifras writes one "0" for amounts below
        // 1. The integer part has at most 15 digits, so the buffer suffices.
        for (quint64 unidades = absoluto / quint64(Currency::kScale); cifras == 0 || unidades > 0; unidades /= 10)
            entera[cifras++] = char('0' + unidades % 10);
        const QString strMiles = p_booSeparadoresMiles ? strSeparadorMiles() : QString();
        QString strTexto;
        strTexto.reserve(cifras + cifras / 3 + 7);
        if (ticks < 0)
            strTexto += u'-';
        for (int i = cifras - 1; i >= 0; --i) {
            strTexto += QLatin1Char(entera[i]);
            // Here i is the number of integer digits still to write: for 1234567 separators follow
            // the 1 (six left) and the 4 (three left).
            if (p_booSeparadoresMiles && i > 0 && i % 3 == 0)
                strTexto += strMiles;
        }
        if (intDecimales > 0) {
            strTexto += p_strDecimal;
            int decimales = int(absoluto % quint64(Currency::kScale));
            // The divisor starts at the tenths: a remainder of 2500 with two decimals writes 2,
            // then 5. Rounding has already left zeros in the places not written.
            for (int divisor = 1000, n = 0; n < intDecimales; divisor /= 10, ++n) {
                strTexto += QLatin1Char(char('0' + decimales / divisor));
                decimales %= divisor;
            }
        }
        strResultado = strTexto;
    });
    return strResultado;
}

} // namespace

QString strCurrencyMEM_PAN(Currency p_curValor, bool p_booSeparadoresMiles, qint16 p_intDecimales,
                           bool p_booMostrarCero)
{
    return textoImporte(p_curValor, p_booSeparadoresMiles, p_intDecimales, p_booMostrarCero, strSeparadorDecimal());
}

// Without thousands separators and with zero hidden, so a zero amount gives the empty text.
QString strCurrencyMEM_Punto(Currency p_curValor, qint16 p_intDecimales)
{
    static const QString kPunto = QStringLiteral(".");
    return textoImporte(p_curValor, false, p_intDecimales, false, kPunto);
}

// With "," as separator and two decimals, "1.234,567" is split into 1234 and 567, formed as
// 1234.5670 and rounded to 1234.57. An empty text is a correct 0.
Currency curPAN_MEM(const QString &p_strValor, qint32 p_lngDecimales, bool *p_booCorrecto)
{
    Currency curResultado;
    bool booCorrecto = true;
    // Two kinds of failure meet in booCorrecto: those the steps report through their flag, and
    // those the trap itself catches.
    if (!qv::trap(QStringLiteral("PAN->MEM (currency)"), [&] {
            const QString strValor = Trim(p_strValor);
            if (strValor.isEmpty())
                return;
            QString strSigno, strEntera, strDecimal;
            // Decimals past the fourth are cut here, before any rounding, so "0,00005" reads as 0.
            SepararNumeroEnPartes(strValor, strSeparadorDecimal(), strSigno, strEntera, strDecimal, 4);
            const Currency curFormado = curFormarCurrency(strSigno, strEntera, strDecimal, &booCorrecto);
            if (!booCorrecto)
                return;
            curResultado = curRedondear(curFormado, clampDecimals(p_lngDecimales), &booCorrecto);
        }))
        booCorrecto = false;
    report(p_booCorrecto, booCorrecto);
    return booCorrecto ? curResultado : Currency();
}

// strBooleanPAN_MEM reads these letters back.
QString strBooleanMEM_PAN(bool p_booValor)
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace QV_CONVERSION_BUILD
} // namespace FuncConversionYColecciones
