// What the conversion tests share: amounts written as decimal texts, readable
// failure output, the data base forms that every build of the module must
// give alike, and Python as an independent oracle.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include "common/funcconversionycolecciones.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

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

// Every build writes each value type as the same data base text, without a box.
inline void expectDataBaseTexts()
{
    qv::testing::MessageBoxRecorder boxes;
    for (const auto &c : kMemBasCases)
        EXPECT_EQ(FuncConversionYColecciones::strMEM_BAS(c.value, c.number), c.expected) << c.expected;
    EXPECT_EQ(boxes.count(), 0);
}

// The lines a Python script prints for the given input; none when python3
// cannot be run, after a failure that says so.
inline QList<QByteArray> pythonLines(const char *script, const QByteArray &input)
{
    QProcess python;
    python.start("python3", {"-c", script});
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "python3 is needed (scripts/install-deps)";
        return {};
    }
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(60000)) {
        ADD_FAILURE() << "python3 did not finish";
        return {};
    }
    return python.readAllStandardOutput().split('\n');
}

} // namespace conversion_cases
