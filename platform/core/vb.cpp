// The language's conversions in the fixed Spanish profile. Texts are read into
// an exact decimal (digits and a power of ten) so that currency conversions do
// not pass through binary doubles; the host locale is never consulted.
#include "platform/core/vb.h"

#include <QDate>
#include <QTime>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/vberror.h"

namespace qv::vb {

namespace {

using Wide = __int128;

bool isBlank(QChar c)
{
    return c == u' ';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// value = (negative ? -1 : 1) * digits * 10^exponent, digits in ASCII.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

// Read in the C locale whatever locale QCoreApplication took from the
// environment; plain strtod would expect the host's decimal mark.
double readCDouble(const QByteArray &text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.constData(), nullptr, c);
}

double toDouble(const Decimal &d)
{
    if (d.digits.isEmpty())
        return 0.0;
    QByteArray text = (d.negative ? "-" : "") + d.digits + 'e' + QByteArray::number(d.exponent);
    double v = readCDouble(text);
    if (std::isinf(v))
        throw VbError::overflow();
    return v;
}

// Ticks of the decimal, rounded halves to even; out of range fails.
Currency toCurrency(const Decimal &d)
{
    QByteArray digits = d.digits;
    int shift = d.exponent + 4;
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    if (digits.size() + shift > 20)
        throw VbError::overflow();
    Wide value = 0;
    if (shift >= 0) {
        for (char c : digits)
            value = value * 10 + (c - '0');
        for (int i = 0; i < shift; ++i)
            value *= 10;
    } else {
        qsizetype keep = digits.size() + shift;
        for (qsizetype i = 0; i < keep; ++i)
            value = value * 10 + (digits[i] - '0');
        if (keep >= 0 && keep < digits.size()) {
            int first = digits[keep] - '0';
            bool restNonZero = false;
            for (qsizetype i = keep + 1; i < digits.size(); ++i)
                restNonZero = restNonZero || digits[i] != '0';
            if (first > 5 || (first == 5 && (restNonZero || value % 2 != 0)))
                ++value;
        }
    }
    if (d.negative)
        value = -value;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw VbError::overflow();
    return Currency::fromTicks(qint64(value));
}

Decimal fromInteger(qint64 v)
{
    Decimal d;
    d.negative = v < 0;
    d.digits = QByteArray::number(v);
    if (d.negative)
        d.digits.remove(0, 1);
    return d;
}

// "&H" / "&O" literals: up to 16 bits they read as a 16-bit signed number,
// up to 32 bits as a 32-bit one, as the language's literals do.
std::optional<double> radixValue(const QString &s, qsizetype &pos)
{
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
        int digit = isDigit(s[i]) ? s[i].unicode() - '0' : -1;
        QChar u = s[i].toUpper();
        if (radix == 16 && u >= u'A' && u <= u'F')
            digit = u.unicode() - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * quint64(radix) + quint64(digit);
        if (value > 0xFFFFFFFFull)
            throw VbError::overflow();
        any = true;
    }
    if (!any)
        return std::nullopt;
    pos = i;
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// A text read in the regional profile: blanks around, a leading or trailing
// sign, "." grouping the integer part, "," as decimal mark, an exponent.
std::optional<Decimal> parseRegional(const QString &text)
{
    QString s = text;
    while (!s.isEmpty() && (isBlank(s.front()) || s.front() == u'\t'))
        s.remove(0, 1);
    while (!s.isEmpty() && (isBlank(s.back()) || s.back() == u'\t'))
        s.chop(1);
    if (s.isEmpty())
        return std::nullopt;

    Decimal d;
    bool signSeen = false;
    if (s.front() == u'-' || s.front() == u'+') {
        d.negative = s.front() == u'-';
        signSeen = true;
        s.remove(0, 1);
        while (!s.isEmpty() && isBlank(s.front()))
            s.remove(0, 1);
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
        if (pos != s.size())
            return std::nullopt;
        Decimal r = fromInteger(qint64(*radix));
        if (signSeen && d.negative)
            r.negative = !r.negative;
        return r;
    }

    bool anyDigit = false;
    bool inFraction = false;
    for (; pos < s.size(); ++pos) {
        QChar c = s[pos];
        if (isDigit(c)) {
            d.digits += char(c.unicode());
            if (inFraction)
                --d.exponent;
            anyDigit = true;
        } else if (c == kThousandsSeparator && !inFraction && anyDigit && pos + 1 < s.size() && isDigit(s[pos + 1])) {
            continue;
        } else if (c == kDecimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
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
            if (!isDigit(s[pos]))
                return std::nullopt;
            exponent = std::min(exponent * 10 + (s[pos].unicode() - '0'), 100000);
        }
        d.exponent += negativeExponent ? -exponent : exponent;
    }
    return d;
}

// Days since 30/12/1899 plus the fraction of the day, as dates are numbers.
double dateSerial(const QDateTime &dt)
{
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(dt.date())) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
}

QDateTime dateFromSerial(double serial)
{
    static const QDate epoch(1899, 12, 30);
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
        throw VbError::overflow();
    double days = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    if (ms >= 86400000) {
        days += 1;
        ms = 0;
    }
    return QDateTime(epoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

Decimal decimalOf(const Variant &value);

qint64 roundChecked(double v, double low, double high)
{
    if (!std::isfinite(v))
        throw VbError::overflow();
    double r = std::nearbyint(v); // default rounding mode: halves to even
    if (r < low || r > high)
        throw VbError::overflow();
    return qint64(r);
}

// Whole units of a currency, halves to even, exactly.
qint64 unitsOf(Currency c)
{
    qint64 t = c.ticks();
    qint64 q = t / Currency::kScale;
    qint64 r = t % Currency::kScale;
    qint64 twice = (r < 0 ? -r : r) * 2;
    if (twice > Currency::kScale || (twice == Currency::kScale && q % 2 != 0))
        q += t < 0 ? -1 : 1;
    return q;
}

qint64 toInteger(const Variant &value, qint64 low, qint64 high)
{
    switch (value.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: throw VbError::invalidUseOfNull();
    case VarType::Boolean: return value.asBool() ? -1 : 0;
    case VarType::Integer: return value.asInteger();
    case VarType::Long: {
        qint64 v = value.asLong();
        if (v < low || v > high)
            throw VbError::overflow();
        return v;
    }
    case VarType::Currency: {
        qint64 v = unitsOf(value.asCurrency());
        if (v < low || v > high)
            throw VbError::overflow();
        return v;
    }
    case VarType::String: {
        auto d = parseRegional(value.asString());
        if (!d)
            throw VbError::typeMismatch();
        return roundChecked(toDouble(*d), double(low), double(high));
    }
    default: return roundChecked(CDbl(value), double(low), double(high));
    }
}

QString withDecimalComma(QString s)
{
    s.replace(u'.', kDecimalSeparator);
    return s;
}

QString doubleText(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    return withDecimalComma(QString::number(v, 'G', 15));
}

QString dateText(const QDateTime &dt)
{
    QString out = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (dt.time().msecsSinceStartOfDay() / 1000 != 0)
        out += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    return out;
}

// Format

// Splits a picture into its sections at ";" outside quotes and escapes.
QStringList sectionsOf(const QString &picture)
{
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        QChar c = picture[i];
        if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            out.back() += c;
            out.back() += picture[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out.append(QString());
            continue;
        }
        out.back() += c;
    }
    return out;
}

// A picture read into literal pieces and placeholders.
struct Token
{
    enum Kind { Literal, Digit, Point } kind;
    QChar ch;     // '0' or '#' for digits
    QString text; // literal text
};

struct NumberPicture
{
    QList<Token> tokens;
    bool grouping = false;
    bool percent = false;
    int decimals = 0;
    int integerPlaceholders = 0;
    int minimumIntegerDigits = 0;
};

NumberPicture readNumberPicture(const QString &picture)
{
    NumberPicture p;
    bool afterPoint = false;
    bool zeroSeen = false;
    auto literal = [&](const QString &t) {
        if (!p.tokens.isEmpty() && p.tokens.back().kind == Token::Literal)
            p.tokens.back().text += t;
        else
            p.tokens.append({Token::Literal, QChar(), t});
    };
    for (qsizetype i = 0; i < picture.size(); ++i) {
        QChar c = picture[i];
        if (c == u'0' || c == u'#') {
            p.tokens.append({Token::Digit, c, QString()});
            if (afterPoint) {
                ++p.decimals;
            } else {
                ++p.integerPlaceholders;
                zeroSeen = zeroSeen || c == u'0';
                if (zeroSeen)
                    ++p.minimumIntegerDigits;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            p.tokens.append({Token::Point, QChar(), QString()});
        } else if (c == u',') {
            if (!afterPoint)
                p.grouping = true;
        } else if (c == u'%') {
            p.percent = true;
            literal(QStringLiteral("%"));
        } else if (c == u'\\' && i + 1 < picture.size()) {
            literal(QString(picture[++i]));
        } else if (c == u'"') {
            qsizetype end = picture.indexOf(u'"', i + 1);
            if (end < 0)
                end = picture.size();
            literal(picture.mid(i + 1, end - i - 1));
            i = end;
        } else {
            literal(QString(c));
        }
    }
    return p;
}

// The absolute value as decimal digits with `intDigits` of them before the
// point, rounded halves away from zero to `decimals` places.
struct Digits
{
    QByteArray integer;
    QByteArray fraction;
};

Digits roundedDigits(Decimal d, int shift, int decimals)
{
    QByteArray digits = d.digits;
    int exponent = d.exponent + shift;
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    // Position of the point counted from the start of `digits`.
    qsizetype point = digits.size() + exponent;
    qsizetype keep = point + decimals;
    if (keep < digits.size()) {
        bool up = keep >= 0 && digits[keep] >= '5';
        digits.truncate(std::max<qsizetype>(keep, 0));
        if (up) {
            qsizetype i = digits.size() - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                digits[i] = char(digits[i] + 1);
            } else {
                digits.prepend('1');
                ++point;
            }
        }
        // Everything was below half of the last place kept.
        if (keep < 0)
            return {QByteArray(), QByteArray(decimals, '0')};
    }
    Digits out;
    if (point > 0) {
        out.integer = digits.left(point);
        if (out.integer.size() < point)
            out.integer += QByteArray(point - out.integer.size(), '0');
    }
    QByteArray frac;
    if (point < 0)
        frac = QByteArray(-point, '0') + digits;
    else
        frac = digits.mid(point);
    frac = frac.left(decimals);
    if (frac.size() < decimals)
        frac += QByteArray(decimals - frac.size(), '0');
    out.fraction = frac;
    while (out.integer.startsWith('0'))
        out.integer.remove(0, 1);
    return out;
}

QString formatNumber(const Decimal &d, const NumberPicture &p, bool withSign)
{
    Digits digits = roundedDigits(d, p.percent ? 2 : 0, p.decimals);
    bool allZero =
        digits.integer.count('0') == digits.integer.size() && digits.fraction.count('0') == digits.fraction.size();
    QByteArray integer = digits.integer;
    if (integer.size() < p.minimumIntegerDigits)
        integer.prepend(QByteArray(p.minimumIntegerDigits - integer.size(), '0'));

    // Placeholders of the integer part take one digit each from the right; the
    // first one takes whatever is left over.
    QString out;
    if (withSign && d.negative && !allZero)
        out += u'-';
    int placeholder = 0;
    qsizetype consumed = 0;
    int fractionIndex = 0;
    auto emitDigit = [&](qsizetype index) {
        out += QChar(char16_t(integer[index]));
        qsizetype fromRight = integer.size() - 1 - index;
        if (p.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += kThousandsSeparator;
    };
    // Trailing "#" decimals drop trailing zeros.
    int lastShownDecimal = p.decimals;
    {
        int index = p.decimals;
        for (qsizetype t = p.tokens.size() - 1; t >= 0 && index > 0; --t) {
            const Token &tok = p.tokens[t];
            if (tok.kind != Token::Digit)
                continue;
            // Only decimals are counted from the end.
            if (tok.ch == u'#' && digits.fraction[index - 1] == '0' && lastShownDecimal == index)
                lastShownDecimal = index - 1;
            --index;
        }
    }
    bool afterPoint = false;
    for (const Token &tok : p.tokens) {
        switch (tok.kind) {
        case Token::Literal: out += tok.text; break;
        case Token::Point:
            if (p.integerPlaceholders == 0)
                for (qsizetype i = 0; i < integer.size(); ++i)
                    emitDigit(i);
            afterPoint = true;
            out += kDecimalSeparator;
            break;
        case Token::Digit:
            if (afterPoint) {
                if (fractionIndex < lastShownDecimal)
                    out += QChar(char16_t(digits.fraction[fractionIndex]));
                ++fractionIndex;
            } else {
                qsizetype remaining = p.integerPlaceholders - placeholder;
                qsizetype take = placeholder == 0 ? std::max<qsizetype>(integer.size() - remaining + 1, 0) : 0;
                if (placeholder == 0) {
                    for (qsizetype i = 0; i < take; ++i)
                        emitDigit(consumed++);
                } else {
                    qsizetype index = integer.size() - remaining;
                    if (index >= 0 && index >= consumed)
                        emitDigit(consumed++);
                }
                ++placeholder;
            }
            break;
        }
    }
    return out;
}

bool isDatePicture(const QString &picture)
{
    for (QChar c : picture) {
        QChar l = c.toLower();
        if (l == u'0' || l == u'#' || l == u'@' || l == u'&')
            return false;
    }
    for (QChar c : picture) {
        QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's')
            return true;
    }
    return false;
}

bool isTextPicture(const QString &picture)
{
    if (picture.contains(u'0') || picture.contains(u'#'))
        return false;
    return picture.contains(u'@') || picture.contains(u'&') || picture.contains(u'<') || picture.contains(u'>');
}

QString formatDate(const QDateTime &dt, const QString &picture)
{
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    auto number = [&](int v, qsizetype run) { return run == 1 ? QString::number(v) : two(v); };
    QString out;
    QChar previous; // the last date or time part, so that "m" after "h" is minutes
    for (qsizetype i = 0; i < picture.size();) {
        QChar c = picture[i];
        QChar l = c.toLower();
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run].toLower() == l)
            ++run;
        bool part = run <= 2 && (l == u'd' || l == u'm' || l == u'h' || l == u'n' || l == u's');
        if (l == u'y' && (run == 2 || run == 4)) {
            out += run == 2 ? two(dt.date().year() % 100)
                            : QStringLiteral("%1").arg(dt.date().year(), 4, 10, QLatin1Char('0'));
            previous = l;
        } else if (part) {
            int v = l == u'd'   ? dt.date().day()
                    : l == u'm' ? (previous == u'h' ? dt.time().minute() : dt.date().month())
                    : l == u'h' ? dt.time().hour()
                    : l == u'n' ? dt.time().minute()
                                : dt.time().second();
            out += number(v, run);
            previous = l;
        } else if (c == u'\\' && i + 1 < picture.size()) {
            out += picture[i + 1];
            run = 2;
        } else if (c == u'"') {
            qsizetype end = picture.indexOf(u'"', i + 1);
            if (end < 0)
                end = picture.size();
            out += picture.mid(i + 1, end - i - 1);
            run = end + 1 - i;
        } else {
            out += picture.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString formatText(const QString &text, const QString &picture)
{
    bool lower = picture.contains(u'<');
    bool upper = picture.contains(u'>');
    QString value = upper ? text.toUpper() : lower ? text.toLower() : text;
    int placeholders = 0;
    for (QChar c : picture)
        placeholders += c == u'@' || c == u'&';
    if (placeholders == 0)
        return value;
    // Placeholders fill from the right; characters beyond them go first.
    qsizetype extra = std::max<qsizetype>(value.size() - placeholders, 0);
    qsizetype next = 0;
    int seen = 0;
    QString out;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        QChar c = picture[i];
        if (c == u'@' || c == u'&') {
            qsizetype index = value.size() - (placeholders - seen);
            if (seen == 0) {
                out += value.left(extra);
                next = extra;
            }
            if (index >= next && index < value.size()) {
                out += value[index];
                next = index + 1;
            } else if (c == u'@') {
                out += u' ';
            }
            ++seen;
        } else if (c == u'<' || c == u'>') {
            continue;
        } else if (c == u'\\' && i + 1 < picture.size()) {
            out += picture[++i];
        } else {
            out += c;
        }
    }
    return out;
}

Decimal decimalOf(const Variant &value)
{
    switch (value.type()) {
    case VarType::Boolean: return fromInteger(value.asBool() ? -1 : 0);
    case VarType::Integer: return fromInteger(value.asInteger());
    case VarType::Long: return fromInteger(value.asLong());
    case VarType::Currency: {
        Decimal d = fromInteger(value.asCurrency().ticks());
        d.exponent = -4;
        return d;
    }
    case VarType::String: {
        auto d = parseRegional(value.asString());
        if (!d)
            throw VbError::typeMismatch();
        return *d;
    }
    default: {
        double v = CDbl(value);
        if (!std::isfinite(v))
            throw VbError::overflow();
        QByteArray text = QByteArray::number(v, 'e', 14);
        Decimal d;
        d.negative = text.startsWith('-');
        if (d.negative)
            text.remove(0, 1);
        qsizetype e = text.indexOf('e');
        d.digits = text.left(e).replace(".", "");
        d.exponent = text.mid(e + 1).toInt() - 14;
        return d;
    }
    }
}

bool isZero(const Decimal &d)
{
    return d.digits.count('0') == d.digits.size();
}

QString namedPicture(const QString &picture, bool &general)
{
    general = false;
    const QString p = picture.trimmed();
    if (p.compare(u"General Number", Qt::CaseInsensitive) == 0) {
        general = true;
        return {};
    }
    if (p.compare(u"Fixed", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    if (p.compare(u"Standard", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (p.compare(u"Percent", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00%");
    if (p.compare(u"Short Date", Qt::CaseInsensitive) == 0)
        return QStringLiteral("dd/mm/yyyy");
    if (p.compare(u"Long Time", Qt::CaseInsensitive) == 0)
        return QStringLiteral("h:nn:ss");
    return picture;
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

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

double Val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;

    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'-' || s[pos] == u'+'))
        negative = s[pos++] == u'-';
    if (auto radix = radixValue(s, pos))
        return negative ? -*radix : *radix;

    QByteArray number;
    bool point = false;
    for (; pos < s.size(); ++pos) {
        QChar c = s[pos];
        if (isDigit(c))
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
        qsizetype e = pos + 1;
        QByteArray exponent = "e";
        if (e < s.size() && (s[e] == u'-' || s[e] == u'+'))
            exponent += char(s[e++].unicode());
        qsizetype start = e;
        while (e < s.size() && isDigit(s[e]))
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
    case VarType::String: {
        auto d = parseRegional(value.asString());
        if (!d)
            return false;
        try {
            toDouble(*d);
        } catch (const VbError &) {
            return false;
        }
        return true;
    }
    default: return false;
    }
}

double CDbl(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: throw VbError::invalidUseOfNull();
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
        QString s = value.asString().trimmed();
        if (s.compare(u"Verdadero", Qt::CaseInsensitive) == 0 || s.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"Falso", Qt::CaseInsensitive) == 0 || s.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(value) != 0.0;
    }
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
    case VarType::Currency: return withDecimalComma(value.asCurrency().toPlainString());
    case VarType::Date: return dateText(value.asDate());
    case VarType::String: return value.asString();
    default: throw VbError::typeMismatch();
    }
}

qint32 roundToLong(double value)
{
    return qint32(
        roundChecked(value, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

QString Format(const Variant &value, const QString &pictureText)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (pictureText.isEmpty())
        return CStr(value);
    bool general = false;
    QString picture = namedPicture(pictureText, general);
    if (general) {
        if (value.type() == VarType::String && !IsNumeric(value))
            return value.asString();
        return doubleText(CDbl(value));
    }

    if (isDatePicture(picture)) {
        if (value.type() == VarType::Date)
            return formatDate(value.asDate(), picture);
        if (value.type() == VarType::String && !IsNumeric(value))
            return value.asString();
        return formatDate(dateFromSerial(CDbl(value)), picture);
    }
    if (isTextPicture(picture))
        return formatText(CStr(value), picture);

    if (value.type() == VarType::String && !IsNumeric(value))
        return value.asString();
    Decimal d = value.type() == VarType::Date ? decimalOf(Variant(dateSerial(value.asDate()))) : decimalOf(value);
    QStringList sections = sectionsOf(picture);
    if (isZero(d) && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumber(d, readNumberPicture(sections[2]), false);
    if (d.negative && !isZero(d) && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumber(d, readNumberPicture(sections[1]), false);
    return formatNumber(d, readNumberPicture(sections[0]), true);
}

} // namespace qv::vb
