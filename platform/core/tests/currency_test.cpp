// Currency arithmetic on ten-thousandths: rounding of products, quotients and
// doubles, and overflow detected at both ends of the range instead of wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/currency.h"
#include "platform/testing/failures.h"

using qv::Currency;
using qv::testing::failureNumber;

namespace {

// The amounts under test are 64-bit counts of ten-thousandths, so the ends of the range are the
// ends of qint64: 922337203685477.5807 above and -922337203685477.5808 below.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Builds an amount from its raw count, so no rounding of doubles or scaling of units can blur what
// a case feeds in.
Currency ticks(qint64 t)
{
    return Currency::fromTicks(t);
}

} // namespace

TEST(Currency, ProductsAndQuotientsRoundHalvesToEven)
{
    // Operands and result are raw counts: a product is a * b / 10000, a quotient a * 10000 / b. So
    // 15 * 5000 gives 7.5 and goes to the even 8, while 5 * 5000 gives 2.5 and goes to 2.
    struct Case
    {
        qint64 a;
        char op;
        qint64 b;
        qint64 expected;
    } cases[] = {
        {5, '*', 5000, 2},           // 0,0005 * 0,5 = 2,5 ten-thousandths
        {15, '*', 5000, 8},          // 7,5
        {-5, '*', 5000, -2},         // -2,5
        {3, '*', 5000, 2},           // 1,5
        {25, '*', 1000, 2},          // 0,0025 * 0,1
        {5, '*', 10000, 5},          // times one
        {12345, '*', 20000, 24690},  // 1,2345 * 2
        {5, '/', 20000, 2},          // 0,0005 / 2 = 2,5 ten-thousandths
        {15, '/', 20000, 8},         // 7,5
        {-5, '/', 20000, -2},        // -2,5
        {5, '/', -20000, -2},        // the divisor's sign alone
        {10000, '/', 30000, 3333},   // 1 / 3
        {20000, '/', 30000, 6667},   // 2 / 3
        {-20000, '/', -30000, 6667}, // both signs
    };
    for (const Case &c : cases) {
        const Currency r = c.op == '*' ? ticks(c.a) * ticks(c.b) : ticks(c.a) / ticks(c.b);
        EXPECT_EQ(r.ticks(), c.expected) << c.a << c.op << c.b;
    }
    // A plain integer factor is not scaled: 12345 * 3 stays 37035, where the same 3 taken as
    // ten-thousandths would give 4.
    EXPECT_EQ((ticks(12345) * qint64(3)).ticks(), 37035);
}

TEST(Currency, DoublesRoundToFourDecimalsHalvesToEven)
{
    // Doubles near the lowest amount lie 0.125 apart, so the last literal is really
    // -922337203685477.625. Scaled exactly it lies below kMin, but scaled as a double it rounds to
    // -2^63, which is kMin and must be accepted.
    struct Case
    {
        double value;
        qint64 expected;
    } cases[] = {
        {0.00025, 2},
        {0.00035, 4},
        {-0.00025, -2},
        {1.5, 15000},
        {-0.00004, 0},
        {123456789.1234, 1234567891234},
        // The nearest double to the lowest amount is the lowest amount.
        {-922337203685477.5808, kMin},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).ticks(), c.expected) << c.value;
}

TEST(Currency, LeavingTheRangeFailsWithOverflow)
{
    // Each expression is wrapped in a function so that it runs inside failureNumber, not while the
    // table is built. NaN needs its own case because it compares false with both limits.
    const std::function<Currency()> overflows[] = {
        [] { return ticks(kMax) + ticks(1); },
        [] { return ticks(kMin) - ticks(1); },
        [] { return -ticks(kMin); },
        [] { return ticks(kMax) * qint64(2); },
        [] { return ticks(kMax) * ticks(20000); },
        [] { return ticks(kMax) / ticks(5000); },
        [] { return Currency::fromUnits(922337203685478); },
        [] { return Currency::fromUnits(-922337203685478); },
        [] { return Currency::fromDouble(1e15); },
        [] { return Currency::fromDouble(-1e15); },
        [] { return Currency::fromDouble(std::nan("")); },
        [] { return Currency::fromDouble(INFINITY); },
    };
    for (size_t i = 0; i < std::size(overflows); ++i)
        EXPECT_EQ(failureNumber([&] { overflows[i](); }), 6) << "case " << i;
    // Dividing by a zero amount has a number of its own, distinct from the overflow's 6.
    EXPECT_EQ(failureNumber([] { ticks(1) / Currency(); }), 11);

    // The ends themselves are amounts.
    EXPECT_EQ((ticks(kMax - 1) + ticks(1)).ticks(), kMax);
    EXPECT_EQ((ticks(kMin + 1) - ticks(1)).ticks(), kMin);
    EXPECT_EQ(Currency::fromUnits(-922337203685477).ticks(), -9223372036854770000);
    // The raw product is ten thousand times kMax and does not fit 64 bits, yet the scaled result
    // does: overflow is judged on the result.
    EXPECT_EQ((ticks(kMax) * ticks(10000)).ticks(), kMax);
}

TEST(Currency, PlainTextHasThePointAndOnlyTheDecimalsNeeded)
{
    // Trailing zeros go, and the point with them when no decimals remain. kMin is listed because
    // its magnitude does not fit a qint64, so negating it first cannot work.
    struct Case
    {
        qint64 ticks;
        const char *text;
    } cases[] = {
        {12345000, "1234.5"},           {-5, "-0.0005"}, {0, "0"}, {10000, "1"}, {kMin, "-922337203685477.5808"},
        {kMax, "922337203685477.5807"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ticks(c.ticks).toPlainString(), QString::fromUtf8(c.text));
}
