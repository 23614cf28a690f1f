// What the conversion tests share: amounts written as decimal texts, readable
// failure output, and the data base forms that every build of the module must
// give alike.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/currency.h"
#include "platform/core/variant.h"

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv {
inline void PrintTo(const Currency &amount, std::ostream *os)
{
    *os << amount.toPlainString().toStdString();
}
} // namespace qv

namespace conversion_cases {

// An amount written with "." as decimal mark and at most four decimals.
inline qv::Currency amount(const char *text)
{
    QString s = QString::fromLatin1(text);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    const QString units = s.section(u'.', 0, 0);
    const QString decimals = s.section(u'.', 1).leftJustified(4, u'0');
    const qint64 ticks = units.toLongLong() * qv::Currency::kScale + decimals.toLongLong();
    return qv::Currency::fromTicks(negative ? -ticks : ticks);
}

struct MemBasCase
{
    qv::Variant value;
    qint32 number;
    const char *expected;
};

// strMEM_BAS, which the SQL connection manager writes every value with.
inline const MemBasCase kMemBasCases[] = {
    {qint32(0), 5, ""},
    {qint32(-5), 5, "-5"},
    {qint32(1234567), 3, "1234567"},
    {qint32(-2147483647 - 1), 0, "-2147483648"},
    {true, 0, "S"},
    {false, 0, "N"},
    {QStringLiteral("abcdef"), 3, "abc"},
    {QStringLiteral("  ab cd  "), 3, "ab"},
    {QStringLiteral("  ab  "), 0, "ab"},
    {QStringLiteral("   "), 4, ""},
    {QStringLiteral("00042"), 8, "00042"},
    {amount("1234.5"), 2, "1234.50"},
    {amount("-0.5"), 4, "-0.5000"},
    {amount("2.345"), 2, "2.35"},
    {amount("2.345"), 9, "2.3450"},
    {amount("0"), 2, ""},
};

} // namespace conversion_cases
