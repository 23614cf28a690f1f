// The language's conversions in the fixed Spanish profile. Texts are read into
// an exact decimal (digits and a power of ten) so that currency conversions do
// not pass through binary doubles; the host locale is never consulted. The
// Format picture engine lives in vbformat.cpp.
#include "platform/core/vb.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/digits.h"
#include "platform/core/vbdetail.h"
#include "platform/core/vberror.h"

namespace qv::vb {

namespace detail {

namespace {

using Wide = __int128;

// Shared by the trims and parseRegional, so the space is the one blank character they agree on.
// Tabs count only where a caller adds them.
bool isBlank(QChar c)
{
    return c == u' ';
}
using qv::isAsciiDigit;

// Read in the C locale whatever locale QCoreApplication took from the
// environment; plain strtod would expect the host's decimal mark.
double readCDouble(const QByteArray &text)
{
    // Created at the first call and kept for the life of the process, so later reads pay nothing
    // for the locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.constData(), nullptr, c);
}

// Leading zeros dropped; an all-zero value becomes the canonical zero, so
// "0E100000" is laid out as one digit, not a hundred thousand.
void normalize(Decimal &d)
{
    qsizetype first = 0;
    while (first < d.digits.size() && d.digits[first] == '0')
        ++first;
    if (first == d.digits.size()) {
        d.digits = "0";
        d.exponent = 0;
        return;
    }
    d.digits.remove(0, first);
}

Decimal fromInteger(qint64 v)
{
    Decimal d;
    d.negative = v < 0;
    // The minus is cut from the text rather than negating v, because the lowest qint64 has no
    // positive counterpart.
    d.digits = QByteArray::number(v);
    if (d.negative)
        d.digits.remove(0, 1);
    return d;
}

// "&H" / "&O" literals: up to 16 bits they read as a 16-bit signed number,
// up to 32 bits as a 32-bit one, as the language's literals do.
std::optional<double> radixValue(QStringView s, qsizetype &pos)
{
    // On every nullopt return pos is unchanged, so a caller can go on to read ordinary digits from
    // the same place.
    if (pos + 1 >= s.size() || s[pos] != u'&')
        return std::nullopt;
    QChar kind = s[pos + 1].toUpper();
    int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (radix == 0)
        return std::nullopt;
    qsizetype i = pos + 2;
    quint64 value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        int digit = isAsciiDigit(s[i]) ? s[i].unicode() - '0' : -1;
        QChar u = s[i].toUpper();
        if (radix == 16 && u >= u'A' && u <= u'F')
            digit = u.unicode() - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * quint64(radix) + quint64(digit);
        // Checked after each digit, so value is below 2^32 before the next multiplication and
        // cannot wrap. Leading zeros do not count towards the limit: "&H00000000FF" is still 255.
        if (value > 0xFFFFFFFFull)
            throw VbError::overflow();
        any = true;
    }
    // A bare "&H" is no literal: parseRegional then rejects the text and Val gives 0.
    if (!any)
        return std::nullopt;
    pos = i;
    // The size of the value decides the sign, not the number of digits written: &HFFFF is -1,
    // &H10000 is 65536 and &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// Ticks of the decimal, rounded halves to even; out of range fails.
Currency toCurrency(const Decimal &d)
{
    if (isZero(d))
        return Currency();
    const QByteArray &digits = d.digits;
    // A tick is a ten-thousandth, so the ticks are digits * 10^shift. "1,23456" has digits 123456
    // and exponent -5, hence shift -1: one digit is to be rounded off, giving 12346 ticks.
    const qint64 shift = qint64(d.exponent) + 4;
    // The sum is the number of digits the ticks will have. More than 20 cannot fit 64 bits, and
    // stopping here also bounds the loops below and keeps Wide from overflowing.
    if (digits.size() + shift > 20)
        throw VbError::overflow();
    Wide value = 0;
    if (shift >= 0) {
        for (char c : digits)
            value = value * 10 + (c - '0');
        for (qint64 i = 0; i < shift; ++i)
            value *= 10;
    } else {
        // Digits that survive the cut. With 0 the first digit still decides the rounding; below 0
        // the value is under a tenth of a tick and stays zero.
        qsizetype keep = digits.size() + shift;
        for (qsizetype i = 0; i < keep; ++i)
            value = value * 10 + (digits[i] - '0');
        if (keep >= 0 && keep < digits.size()) {
            int first = digits[keep] - '0';
            bool restNonZero = false;
            for (qsizetype i = keep + 1; i < digits.size() && !restNonZero; ++i)
                restNonZero = digits[i] != '0';
            // A tie is a 5 followed by nothing but zeros, and it moves only an odd value:
            // "0,00015" goes from 1 tick to 2, "0,00005" stays at 0, while "0,000051" is past the
            // tie and becomes 1.
            if (first > 5 || (first == 5 && (restNonZero || value % 2 != 0)))
                ++value;
        }
    }
    // Rounding worked on the magnitude, so both signs round alike. The range check must follow the
    // sign, since the lowest qint64 is one further from zero than the highest.
    if (d.negative)
        value = -value;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw VbError::overflow();
    return Currency::fromTicks(qint64(value));
}

const QDate kEpoch(1899, 12, 30);

} // namespace

bool isZero(const Decimal &d)
{
    // Sign and exponent play no part, and digits that have not been normalized are handled too.
    return d.digits.count('0') == d.digits.size();
}

std::optional<Decimal> parseRegional(const QString &text)
{
    QStringView s(text);
    // Tabs are dropped at the two ends only. Between a sign and the number just spaces may stand,
    // and a blank inside the number makes the text non-numeric.
    auto blankOrTab = [](QChar c) { return isBlank(c) || c == u'\t'; };
    while (!s.isEmpty() && blankOrTab(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && blankOrTab(s.back()))
        s.chop(1);
    if (s.isEmpty())
        return std::nullopt;

    Decimal d;
    bool signSeen = false;
    // One sign at most: once a leading one is taken, a trailing one is left for the digit loop to
    // stop at, so "-5-" is not a number.
    if (s.front() == u'-' || s.front() == u'+') {
        d.negative = s.front() == u'-';
        signSeen = true;
        s = s.sliced(1);
        while (!s.isEmpty() && isBlank(s.front()))
            s = s.sliced(1);
    } else if (s.back() == u'-' || s.back() == u'+') {
        d.negative = s.back() == u'-';
        signSeen = true;
        s.chop(1);
        while (!s.isEmpty() && isBlank(s.back()))
            s.chop(1);
    }
    if (s.isEmpty())
        return std::nullopt;

    qsizetype pos = 0;
    if (auto radix = radixValue(s, pos)) {
        // The literal must be the whole text, unlike in Val, which ignores what follows it.
        if (pos != s.size())
            return std::nullopt;
        Decimal r = fromInteger(qint64(*radix));
        // The literal may be negative already, so a minus flips its sign: "-&HFFFF" is 1.
        if (signSeen && d.negative)
            r.negative = !r.negative;
        normalize(r);
        return r;
    }

    // Digits are gathered without marks and each one after the comma lowers the exponent:
    // "1.234,5" becomes 12345 with exponent -1. A point counts as grouping when a digit stands on
    // both sides, whatever the group's length, so "1.2" reads as 12. Either side of the comma may
    // be empty, but not both.
    bool anyDigit = false;
    bool inFraction = false;
    for (; pos < s.size(); ++pos) {
        QChar c = s[pos];
        if (isAsciiDigit(c)) {
            d.digits += char(c.unicode());
            if (inFraction)
                --d.exponent;
            anyDigit = true;
        } else if (c == kThousandsSeparator && !inFraction && anyDigit && pos + 1 < s.size() &&
                   isAsciiDigit(s[pos + 1])) {
            continue;
        } else if (c == kDecimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Whatever stopped the loop must begin an exponent that runs to the end of the text.
    if (pos < s.size()) {
        QChar e = s[pos].toUpper();
        if (e != u'E' && e != u'D')
            return std::nullopt;
        ++pos;
        bool negativeExponent = false;
        if (pos < s.size() && (s[pos] == u'-' || s[pos] == u'+'))
            negativeExponent = s[pos++] == u'-';
        if (pos >= s.size())
            return std::nullopt;
        int exponent = 0;
        for (; pos < s.size(); ++pos) {
            if (!isAsciiDigit(s[pos]))
                return std::nullopt;
            // The cap keeps a long row of exponent digits from overflowing the int; the largest
            // intermediate is 100000 * 10 + 9.
            exponent = std::min(exponent * 10 + (s[pos].unicode() - '0'), 100000);
        }
        // Added to what the fraction already took off: "1,5E3" is 15 with exponent -1 + 3 = 2,
        // that is 1500.
        d.exponent += negativeExponent ? -exponent : exponent;
    }
    normalize(d);
    return d;
}

double toDouble(const Decimal &d)
{
    // Also drops the sign of a negative zero.
    if (isZero(d))
        return 0.0;
    // The whole decimal goes to strtod as one number, "12,5" as "125e-1", so it is rounded once.
    // Multiplying by a power of ten would round again.
    QByteArray text = (d.negative ? "-" : "") + d.digits + 'e' + QByteArray::number(d.exponent);
    double v = readCDouble(text);
    if (std::isinf(v))
        throw VbError::overflow();
    return v;
}

Decimal decimalOf(const Variant &value)
{
    switch (value.type()) {
    case VarType::Boolean: return fromInteger(value.asBool() ? -1 : 0);
    case VarType::Integer: return fromInteger(value.asInteger());
    case VarType::Long: return fromInteger(value.asLong());
    case VarType::Currency: {
        Decimal d = fromInteger(value.asCurrency().ticks());
        // The ticks are the digits: 1,5 is 15000 with exponent -4. Normalizing matters for zero,
        // whose exponent must return to 0.
        d.exponent = -4;
        normalize(d);
        return d;
    }
    case VarType::String: {
        auto d = parseRegional(value.asString());
        if (!d)
            throw VbError::typeMismatch();
        return *d;
    }
    default: {
        // Empty, Double and Date arrive here, a date as its serial; Null fails inside CDbl.
        double v = CDbl(value);
        if (!std::isfinite(v))
            throw VbError::overflow();
        // Fifteen significant digits, correctly rounded, as Qt's 'e' form gives them.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
        QByteArray text(buffer, written.ptr - buffer);
        Decimal d;
        d.negative = text.startsWith('-');
        if (d.negative)
            text.remove(0, 1);
        qsizetype e = text.indexOf('e');
        // Taking out the point turns one digit and fourteen decimals into a whole number of
        // fifteen digits, so the exponent drops by 14. The double 0.1 + 0.2 prints as
        // 3.00000000000000e-01 and becomes 300000000000000 with exponent -15, exactly 0,3.
        d.digits = text.left(e).replace(".", "");
        d.exponent = text.mid(e + 1).toInt() - 14;
        normalize(d);
        return d;
    }
    }
}

QString doubleText(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    // QString::number writes no grouping, so the only point is the decimal mark. Large values take
    // the exponent form, "1E+20", which parseRegional reads back.
    return QString::number(v, 'G', 15).replace(u'.', kDecimalSeparator);
}

double dateSerial(const QDateTime &dt)
{
    const qint64 days = kEpoch.daysTo(dt.date());
    const double time = double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before the epoch the time moves the serial away from zero: 29/12/1899 06:00 is -1 - 0.25 =
    // -1.25. Adding it would give -0.75, which dateFromSerial reads as 18:00 of the next day.
    return days < 0 ? double(days) - time : double(days) + time;
}

QDateTime dateFromSerial(double serial)
{
    // The bound, some 8200 years either way, also keeps the conversions to whole numbers below
    // within range.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
        throw VbError::overflow();
    double days = std::trunc(serial);
    qint64 ms = qint64(std::llround(std::fabs(serial - days) * 86400000.0));
    // Rounding to milliseconds can fill the day: 1.999999999999 gives 86400000, which QTime does
    // not hold, so it becomes day 2 at midnight.
    if (ms >= 86400000) {
        days += serial < 0 ? -1 : 1;
        ms = 0;
    }
    return QDateTime(kEpoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace detail

using namespace detail;

namespace {

qint64 roundChecked(double v, double low, double high)
{
    if (!std::isfinite(v))
        throw VbError::overflow();
    double r = std::nearbyint(v); // default rounding mode: halves to even
    // The rounded value is what must fit: for CInt, 32767.4 passes as 32767, while 32767.5 rounds
    // to 32768 and fails.
    if (r < low || r > high)
        throw VbError::overflow();
    return qint64(r);
}

// Whole units of a currency, halves to even, exactly.
qint64 unitsOf(Currency c)
{
    qint64 t = c.ticks();
    // Division truncates towards zero and the remainder keeps the sign of t. For 2,5 that is 2 and
    // 5000, a tie with an even quotient, so 2 stays; 3,5 goes to 4.
    qint64 q = t / Currency::kScale;
    qint64 r = t % Currency::kScale;
    qint64 twice = (r < 0 ? -r : r) * 2;
    if (twice > Currency::kScale || (twice == Currency::kScale && q % 2 != 0))
        q += t < 0 ? -1 : 1;
    return q;
}

qint64 toInteger(const Variant &value, qint64 low, qint64 high)
{
    auto inRange = [&](qint64 v) {
        if (v < low || v > high)
            throw VbError::overflow();
        return v;
    };
    switch (value.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: throw VbError::invalidUseOfNull();
    case VarType::Boolean: return value.asBool() ? -1 : 0;
    // Unchecked, as the ranges of both callers, CInt and CLng, hold every 16-bit value.
    case VarType::Integer: return value.asInteger();
    case VarType::Long: return inRange(value.asLong());
    // Rounded on the ticks, so an amount never passes through a double on its way to a whole
    // number.
    case VarType::Currency: return inRange(unitsOf(value.asCurrency()));
    default: return roundChecked(CDbl(value), double(low), double(high));
    }
}

QString dateText(const QDateTime &dt)
{
    QString out = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Compared in whole seconds, so a time of a few milliseconds after midnight does not add "
    // 00:00:00".
    if (dt.time().msecsSinceStartOfDay() / 1000 != 0)
        out += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    return out;
}

} // namespace

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString detail::trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    // An untouched text is returned shared instead of copied. For a text of blanks alone the first
    // loop reaches end, the second does not run, and the result is empty.
    return first == 0 && end == text.size() ? text : text.mid(first, end - first);
}

double Val(const QString &text)
{
    // Blanks anywhere are passed over; a text without any is read as it is.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    // Looking first spares the copy for texts without blanks. Removing them joins digits, so "1 2
    // 3" reads as 123.
    const bool blanks = std::any_of(text.begin(), text.end(), blank);
    QString stripped;
    if (blanks) {
        stripped.reserve(text.size());
        for (QChar c : text)
            if (!blank(c))
                stripped += c;
    }
    const QString &s = blanks ? stripped : text;

    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'-' || s[pos] == u'+'))
        negative = s[pos++] == u'-';
    // What follows the literal is ignored, and a minus applies to its signed value: "-&HFF" is
    // -255 and "-&HFFFF" is 1.
    if (auto radix = radixValue(s, pos))
        return negative ? -*radix : *radix;

    QByteArray number;
    bool point = false;
    for (; pos < s.size(); ++pos) {
        // A second point ends the number, as does a comma: "1.5.2" gives 1.5 and "1,5" gives 1.
        QChar c = s[pos];
        if (isAsciiDigit(c))
            number += char(c.unicode());
        else if (c == u'.' && !point) {
            point = true;
            number += '.';
        } else
            break;
    }
    if (number.isEmpty() || number == ".")
        return 0.0;
    if (pos < s.size() && (s[pos].toUpper() == u'E' || s[pos].toUpper() == u'D')) {
        // The exponent is built apart and joined only when it has a digit, so "5E" and "5E+" read
        // as 5. A "D" is written as "e", the letter strtod knows: "1D3" is 1000.
        qsizetype e = pos + 1;
        QByteArray exponent = "e";
        if (e < s.size() && (s[e] == u'-' || s[e] == u'+'))
            exponent += char(s[e++].unicode());
        qsizetype start = e;
        while (e < s.size() && isAsciiDigit(s[e]))
            exponent += char(s[e++].unicode());
        if (e > start)
            number += exponent;
    }
    double v = readCDouble(number);
    if (std::isinf(v))
        throw VbError::overflow();
    return negative ? -v : v;
}

bool IsNumeric(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency: return true;
    case VarType::String:
        // A text is numeric exactly when CDbl reads it: a literal beyond 32
        // bits or a value beyond a double's range is not, and IsNumeric
        // itself never fails.
        try {
            auto d = parseRegional(value.asString());
            if (!d)
                return false;
            // Called only for its overflow; the double itself is not needed.
            toDouble(*d);
            return true;
        } catch (const VbError &) {
            return false;
        }
    // Null and dates are not numeric, although CDbl turns a date into its serial.
    default: return false;
    }
}

double CDbl(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: throw VbError::invalidUseOfNull();
    // True is -1 as a number in every conversion here.
    case VarType::Boolean: return value.asBool() ? -1.0 : 0.0;
    case VarType::Integer: return value.asInteger();
    case VarType::Long: return value.asLong();
    case VarType::Double: return value.asDouble();
    case VarType::Currency: return value.asCurrency().toDouble();
    case VarType::Date: return dateSerial(value.asDate());
    case VarType::String: {
        auto d = parseRegional(value.asString());
        if (!d)
            throw VbError::typeMismatch();
        return toDouble(*d);
    }
    default: throw VbError::typeMismatch();
    }
}

qint32 CLng(const Variant &value)
{
    // The narrowing loses nothing, since toInteger has already failed on values outside the limits
    // passed to it.
    return qint32(toInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 CInt(const Variant &value)
{
    return qint16(toInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

Currency CCur(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return Currency();
    case VarType::Null: throw VbError::invalidUseOfNull();
    case VarType::Currency: return value.asCurrency();
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    // Texts and whole numbers stay decimal up to the ticks, so "0,00015" is a true tie and rounds
    // to even.
    case VarType::String: return toCurrency(decimalOf(value));
    default: return Currency::fromDouble(CDbl(value));
    }
}

bool CBool(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return false;
    case VarType::Null: throw VbError::invalidUseOfNull();
    case VarType::Boolean: return value.asBool();
    case VarType::Currency: return !value.asCurrency().isZero();
    case VarType::String: {
        // The words are tried before the number, because CDbl would fail on them with 13. An empty
        // text matches none and fails that way.
        QString s = value.asString().trimmed();
        if (s.compare(u"Verdadero", Qt::CaseInsensitive) == 0 || s.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"Falso", Qt::CaseInsensitive) == 0 || s.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(value) != 0.0;
    }
    // Any value but zero is true; for a date, zero is midnight of 30/12/1899.
    default: return CDbl(value) != 0.0;
    }
}

QString CStr(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return QString();
    case VarType::Null: throw VbError::invalidUseOfNull();
    case VarType::Boolean: return value.asBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case VarType::Integer: return QString::number(value.asInteger());
    case VarType::Long: return QString::number(value.asLong());
    case VarType::Double: return doubleText(value.asDouble());
    case VarType::Currency: return value.asCurrency().toPlainString().replace(u'.', kDecimalSeparator);
    case VarType::Date: return dateText(value.asDate());
    case VarType::String: return value.asString();
    default: throw VbError::typeMismatch();
    }
}

qint32 roundToLong(double value)
{
    // Both limits are exact as doubles, so the comparison is exact at the edges; NaN and
    // infinities fail with overflow too.
    return qint32(
        roundChecked(value, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

} // namespace qv::vb
