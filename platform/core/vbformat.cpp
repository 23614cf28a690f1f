// The Format picture engine in the fixed Spanish profile: number pictures
// with up to three sections, date and time pictures, text pictures and the
// named formats. Numbers are laid out from their exact decimal digits, so a
// picture rounds what the value holds, halves away from zero.
#include "platform/core/vb.h"

#include <QStringList>

#include <algorithm>
#include <optional>

#include "platform/core/vbdetail.h"
#include "platform/core/vberror.h"

namespace qv::vb {

using namespace detail;

namespace {

// Splits a picture into its sections at ";" outside quotes and escapes.
QStringList sectionsOf(const QString &picture)
{
    // The list starts with one empty section, so an empty picture still yields a section, and
    // "0;;" yields three: "0" and two empty ones.
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        QChar c = picture[i];
        if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            // The backslash is kept along with the character it protects, because
            // readNumberPicture resolves the escape later. Taking both here keeps "\;" from
            // splitting the picture and an escaped quote from opening quoted text.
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

// The pieces of one section in picture order, with the totals formatNumber has to know before it
// writes the first piece: how many decimals to round to and how many integer digits to pad to.
struct NumberPicture
{
    QList<Token> tokens;
    bool grouping = false;
    bool percent = false;
    int decimals = 0;
    int integerPlaceholders = 0;
    // Integer placeholders counted from the first "0" on: "#,##0" gives 1, "0##" gives 3.
    int minimumIntegerDigits = 0;
};

NumberPicture readNumberPicture(const QString &picture)
{
    NumberPicture p;
    bool afterPoint = false;
    bool zeroSeen = false;
    // Neighbouring literal characters are joined into one token, so a run of text costs one step
    // when a number is laid out.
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
            // Only the first point becomes a Point token. A later one fails the test above and
            // ends up in the last branch as plain text.
            afterPoint = true;
            p.tokens.append({Token::Point, QChar(), QString()});
        } else if (c == u',') {
            // A comma leaves no token. It only switches grouping on for the whole integer part,
            // wherever it stands among the integer placeholders; after the point it is dropped.
            if (!afterPoint)
                p.grouping = true;
        } else if (c == u'%') {
            // The flag makes formatNumber move the point two places, while the sign itself is
            // printed where the picture has it. An escaped or quoted "%" goes through the branches
            // below and does not scale the value.
            p.percent = true;
            literal(QStringLiteral("%"));
        } else if (c == u'\\' && i + 1 < picture.size()) {
            literal(QString(picture[++i]));
        } else if (c == u'"') {
            qsizetype end = picture.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the picture as literal text.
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

// The absolute value as the digits before the point (no leading zeros) and
// `decimals` digits after it, rounded halves away from zero.
struct Digits
{
    QByteArray integer;
    QByteArray fraction;
};

// Works on the digit string alone, so no binary rounding comes in. The value is `digits` times ten
// to `exponent`: 12.345 is "12345" with exponent -3, so the point is at 2. For two decimals four
// digits are kept, the fifth is "5" and rounds up, and "1235" splits into "12" and "35".
Digits roundedDigits(Decimal d, int shift, int decimals)
{
    QByteArray digits = d.digits; // without leading zeros
    int exponent = d.exponent + shift;
    // Position of the point counted from the start of `digits`.
    qsizetype point = digits.size() + exponent;
    // How many leading digits survive. It is negative when the value starts further right than the
    // last place kept: 0.001 to one decimal has its point at -2 and gives -1.
    qsizetype keep = point + decimals;
    if (keep < digits.size()) {
        // With a negative `keep` the first digit dropped is a zero that stands before the stored
        // digits, so nothing rounds up and no index below zero is read.
        bool up = keep >= 0 && digits[keep] >= '5';
        digits.truncate(std::max<qsizetype>(keep, 0));
        if (up) {
            qsizetype i = digits.size() - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                digits[i] = char(digits[i] + 1);
            } else {
                // Every kept digit was a 9, or none was kept. 9.99 to one decimal turns "99" into
                // "100" with the point moved to 2, that is 10.0; 0.06 to one decimal keeps no
                // digit and becomes "1" with the point at 0, that is 0.1.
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
        // The digits can end before the point: "12" with exponent 2 has its point at 4, and two
        // zeros complete 1200.
        if (out.integer.size() < point)
            out.integer += QByteArray(point - out.integer.size(), '0');
    }
    QByteArray frac;
    // A point left of the first digit means zeros come between them: 0.05 is "5" with the point at
    // -1, so the fraction is "05".
    if (point < 0)
        frac = QByteArray(-point, '0') + digits;
    else
        frac = digits.mid(point);
    frac = frac.left(decimals);
    if (frac.size() < decimals)
        frac += QByteArray(decimals - frac.size(), '0');
    out.fraction = frac;
    // A lone zero counts as no integer part. "#.##" then shows nothing before the point, and a "0"
    // placeholder brings the zero back through the padding in formatNumber.
    if (out.integer == "0")
        out.integer.clear();
    return out;
}

// Rounds first, pads the integer part to its minimum, then walks the tokens once from left to
// right. `withSign` is false for the sections that state their own sign or stand for zero.
QString formatNumber(const Decimal &d, const NumberPicture &p, bool withSign)
{
    Digits digits = roundedDigits(d, p.percent ? 2 : 0, p.decimals);
    // Judged on the rounded digits, not on the value, so that -0.004 under "0.00" does not come
    // out as a negative zero.
    bool allZero =
        digits.integer.count('0') == digits.integer.size() && digits.fraction.count('0') == digits.fraction.size();
    QByteArray integer = digits.integer;
    if (integer.size() < p.minimumIntegerDigits)
        integer.prepend(QByteArray(p.minimumIntegerDigits - integer.size(), '0'));

    // Placeholders of the integer part take one digit each from the right; the
    // first one takes whatever is left over.
    QString out;
    // The sign goes before everything, literals included: -5 under "$0" gives "-$5".
    if (withSign && d.negative && !allZero)
        out += u'-';
    int placeholder = 0;
    qsizetype consumed = 0;
    int fractionIndex = 0;
    // The separator follows a digit that has a multiple of three digits to its right, so groups
    // depend on the number and not on how the placeholders are spaced. In 1234567 it comes after
    // the 1 and the 4.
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
        // The walk ends once all decimals are counted, so integer placeholders, which come earlier
        // in the tokens, are not reached.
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
            // A picture such as ".00" has no placeholder to carry the integer digits, so they are
            // written here, right before the point.
            if (p.integerPlaceholders == 0)
                for (qsizetype i = 0; i < integer.size(); ++i)
                    emitDigit(i);
            afterPoint = true;
            // The separator is written even when no decimal follows: 5 under "#.##" keeps it at
            // the end.
            out += kDecimalSeparator;
            break;
        case Token::Digit:
            if (afterPoint) {
                if (fractionIndex < lastShownDecimal)
                    out += QChar(char16_t(digits.fraction[fractionIndex]));
                // Counted for dropped decimals too, so the index stays in step with the
                // placeholders.
                ++fractionIndex;
            } else {
                qsizetype remaining = p.integerPlaceholders - placeholder;
                // The first placeholder takes the surplus. With "000" and 12345, three
                // placeholders remain, so it takes 5 - 3 + 1 = 3 digits, "123", and the other two
                // take "4" and "5". With fewer digits than placeholders it takes none.
                qsizetype take = placeholder == 0 ? std::max<qsizetype>(integer.size() - remaining + 1, 0) : 0;
                if (placeholder == 0) {
                    for (qsizetype i = 0; i < take; ++i)
                        emitDigit(consumed++);
                } else {
                    // Negative for a placeholder left of the number's first digit, which then
                    // prints nothing. This happens only to "#": the padding has already given
                    // every placeholder from the first "0" on a digit.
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

// Digit and text placeholders rule a date out before the letters are looked at. The order matters
// for a picture like 0 "days", whose quoted letters would otherwise make it a date.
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

// "<" or ">" alone is enough, since a picture may ask for nothing but a change of case.
bool isTextPicture(const QString &picture)
{
    if (picture.contains(u'0') || picture.contains(u'#'))
        return false;
    return picture.contains(u'@') || picture.contains(u'&') || picture.contains(u'<') || picture.contains(u'>');
}

// Reads the picture in runs of one repeated letter, whatever its case; the length of the run
// chooses the form, "d" giving 5 and "dd" giving 05.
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
        // A longer run such as "mmm" is no part and goes out as written through the last branch.
        bool part = run <= 2 && (l == u'd' || l == u'm' || l == u'h' || l == u'n' || l == u's');
        if (l == u'y' && (run == 2 || run == 4)) {
            out += run == 2 ? two(dt.date().year() % 100)
                            : QStringLiteral("%1").arg(dt.date().year(), 4, 10, QLatin1Char('0'));
            previous = l;
        } else if (part) {
            // Literals leave `previous` alone, so in "hh:mm" the colon does not hide the hour and
            // "mm" is minutes, while in "dd/mm" it is the month.
            int v = l == u'd'   ? dt.date().day()
                    : l == u'm' ? (previous == u'h' ? dt.time().minute() : dt.date().month())
                    : l == u'h' ? dt.time().hour()
                    : l == u'n' ? dt.time().minute()
                                : dt.time().second();
            out += number(v, run);
            previous = l;
        } else if (c == u'\\' && i + 1 < picture.size()) {
            out += picture[i + 1];
            // Replaces the counted run, which may cover several backslashes, with exactly the
            // backslash and the character it protects.
            run = 2;
        } else if (c == u'"') {
            qsizetype end = picture.indexOf(u'"', i + 1);
            if (end < 0)
                end = picture.size();
            out += picture.mid(i + 1, end - i - 1);
            // Steps over the closing quote. For an unclosed one this moves one past the end, which
            // also ends the loop.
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
    // When the picture has both marks, ">" wins.
    QString value = upper ? text.toUpper() : lower ? text.toLower() : text;
    int placeholders = 0;
    for (QChar c : picture)
        placeholders += c == u'@' || c == u'&';
    // Without a placeholder the picture only sets the case, and the value is returned whole.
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
            // The value is aligned to the last placeholder. "ab" under "@@@" gives the indexes -1,
            // 0 and 1, so a space and then "ab"; "&&&" prints nothing for the -1. "abcd" under
            // "@@" writes the extra "ab" first, then "c" and "d".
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

// Turns a named format into the picture it stands for. "General Number" has none, so it sets
// `general` and the empty result is not to be read as a picture.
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
    // Names are compared trimmed, but an ordinary picture goes back untrimmed, because its outer
    // spaces are literals to print.
    return picture;
}

} // namespace

namespace {

// A picture as Format reads it, kept for the next call: a list formats
// thousands of values with one picture.
struct ReadPicture
{
    QString text; // as given
    QString picture;
    bool general = false;
    bool date = false;
    bool textual = false;
    // The number sections that are there and not empty, read.
    std::optional<NumberPicture> sections[3];
};

// The last picture read is kept per thread, so no lock is needed. The reference points into that
// slot and holds only until the same thread reads a different picture.
const ReadPicture &readPicture(const QString &pictureText)
{
    thread_local std::optional<ReadPicture> last;
    if (last && last->text == pictureText)
        return *last;
    ReadPicture r;
    r.text = pictureText;
    r.picture = namedPicture(pictureText, r.general);
    if (!r.general) {
        r.date = isDatePicture(r.picture);
        r.textual = !r.date && isTextPicture(r.picture);
        if (!r.date && !r.textual) {
            const QStringList sections = sectionsOf(r.picture);
            // The first section is read even when empty, which lets Format use it without a test.
            // An empty second or third stays unset, so its values fall back to the first; sections
            // after the third are ignored.
            for (qsizetype i = 0; i < std::min<qsizetype>(sections.size(), 3); ++i)
                if (i == 0 || !sections[i].isEmpty())
                    r.sections[i] = readNumberPicture(sections[i]);
        }
    }
    last = std::move(r);
    return *last;
}

} // namespace

// Picks the layout in a fixed order: general, date, text, number. The number path at the end
// relies on the earlier returns, since readPicture fills the sections for number pictures only.
QString Format(const Variant &value, const QString &pictureText)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (pictureText.isEmpty())
        return CStr(value);
    const ReadPicture &picture = readPicture(pictureText);
    if (picture.general) {
        if (value.type() == VarType::String && !IsNumeric(value))
            return value.asString();
        return doubleText(CDbl(value));
    }

    if (picture.date) {
        if (value.type() == VarType::Date)
            return formatDate(value.asDate(), picture.picture);
        if (value.type() == VarType::String && !IsNumeric(value))
            return value.asString();
        // A number, or text that reads as one, is taken as a date serial.
        return formatDate(dateFromSerial(CDbl(value)), picture.picture);
    }
    if (picture.textual)
        return formatText(CStr(value), picture.picture);

    // Text that is no number passes through unchanged instead of failing in the conversion.
    if (value.type() == VarType::String && !IsNumeric(value))
        return value.asString();
    Decimal d = value.type() == VarType::Date ? decimalOf(Variant(dateSerial(value.asDate()))) : decimalOf(value);
    // Tests the exact value, before rounding: 0.001 under a one-decimal picture prints as zero but
    // still uses the first section.
    if (isZero(d) && picture.sections[2])
        return formatNumber(d, *picture.sections[2], false);
    // The negative section gets no automatic minus, as it brings its own marks: -5 under "0;(0)"
    // gives "(5)".
    if (d.negative && !isZero(d) && picture.sections[1])
        return formatNumber(d, *picture.sections[1], false);
    return formatNumber(d, *picture.sections[0], true);
}

} // namespace qv::vb
