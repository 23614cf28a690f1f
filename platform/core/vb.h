// The language's conversions and text functions, with one fixed Spanish
// regional profile (decimal ",", thousands ".", dates day/month/year) and
// never the host locale. Integer conversions round halves to even; Val reads
// with "." as its only decimal mark; Trim removes blanks (spaces) only.
#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/variant.h"
#include "platform/core/export.h"

namespace qv::vb {

// The regional profile.
inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandsSeparator = u'.';

namespace detail {
QV_EXPORT QString trimBlanks(const QString &text);
}

// Blanks (U+0020) only; tabs and line breaks stay. Most texts have nothing
// to trim, and come back shared without a call.
inline QString Trim(const QString &text)
{
    return text.isEmpty() || (text.front() != u' ' && text.back() != u' ') ? text : detail::trimBlanks(text);
}
QV_EXPORT QString LTrim(const QString &text);
QV_EXPORT QString RTrim(const QString &text);

// The leading number of a text: blanks, tabs and line feeds are skipped
// anywhere, "." is the only decimal mark, an exponent (E or D) is read,
// "&H" and "&O" prefixes read hexadecimal and octal; reading stops at the
// first character that cannot continue the number; no number gives 0.
QV_EXPORT double Val(const QString &text);

// Whether CDbl of the value would succeed: numbers, Booleans, Empty, and
// texts that read as a number in the regional profile (thousands separators,
// a leading or trailing sign, blanks around, currency-free).
QV_EXPORT bool IsNumeric(const Variant &value);

// Conversions; a text is read in the regional profile ("1.234,5").
// Non-numeric text fails with type mismatch (13), Null with invalid use of
// Null (94), out of range with overflow (6).
QV_EXPORT double CDbl(const Variant &value);
QV_EXPORT qint32 CLng(const Variant &value);   // halves to even
QV_EXPORT qint16 CInt(const Variant &value);   // halves to even
QV_EXPORT Currency CCur(const Variant &value); // four decimals, halves to even
QV_EXPORT bool CBool(const Variant &value);    // texts "Verdadero"/"Falso", "True"/"False" or numbers
// Numbers in the regional profile ("1234,5"), Booleans "Verdadero"/"Falso",
// dates "dd/mm/yyyy" (with " hh:mm:ss" when the time is not midnight),
// Empty gives "", Null fails (94).
QV_EXPORT QString CStr(const Variant &value);

// Rounds to the nearest whole number, halves to even, as CLng does; out of the
// 32-bit range fails (6).
QV_EXPORT qint32 roundToLong(double value);

// Format with a picture, in the regional profile. Number pictures: "0", "#",
// ".", ",", "%", literal text and "\x"; up to three sections separated by
// ";". Date pictures: d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss ("mm"
// after "h" means minutes) and the separators "/", "-", ":" and blanks.
// Text pictures: "@", "&", "<", ">". Named formats: "General Number",
// "Fixed", "Standard", "Percent", "Short Date", "Long Time".
// An empty picture gives CStr.
QV_EXPORT QString Format(const Variant &value, const QString &picture);

} // namespace qv::vb
