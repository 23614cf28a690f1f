// Amounts and numbers between their forms: splitting, forming, rounding,
// separators, and the data base, screen and file texts, as tables of cases;
// rounding and the screen text are also checked against Python's decimal
// module over many amounts.
#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "common/funcconversionycolecciones.h"
#include "common/tests/conversion_cases.h"
#include "platform/core/vb.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;
using conversion_cases::amount;
using qv::Currency;

namespace {

// A Currency counts ten-thousandths in 64 bits, so the limits are 922337203685477.5807 and
// -922337203685477.5808. The negative side reaches one tick further, which several cases below
// rely on.
const Currency kMaximo = Currency::fromTicks(std::numeric_limits<qint64>::max());
const Currency kMinimo = Currency::fromTicks(std::numeric_limits<qint64>::min());

// A text read as an amount of so many decimals.
struct AmountRead
{
    // The expected amount is written with a point for amount(), whatever decimal mark the text
    // under test uses.
    const char *text;
    qint32 decimals;
    const char *expected;
};

// Each text reads as its amount, without a failure.
void expectReads(Currency (*read)(const QString &, qint32, bool *), std::span<const AmountRead> cases)
{
    for (const AmountRead &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts false, so a reader that never sets the flag on success fails the check.
        bool ok = false;
        EXPECT_EQ(read(c.text, c.decimals, &ok), amount(c.expected));
        EXPECT_TRUE(ok);
    }
}

} // namespace

// Many expected texts below spell these two characters out, as in "1.234,50", so changing either
// breaks them as well.
TEST(Separadores, DecimalCommaAndThousandsPoint)
{
    EXPECT_EQ(strSeparadorDecimal(), ",");
    EXPECT_EQ(strSeparadorMiles(), ".");
}

// Only a minus before the first digit is a sign; one further in is dropped, so "12-5" is 125. A
// part without digits becomes "0". The maximum cuts the decimals without rounding, "5678" to "56",
// and 0 means no limit. Separators after the first are dropped too, which turns "1,2,3" into 1 and
// "23".
TEST(SepararNumeroEnPartes, SignDigitsAndFirstSeparatorOnly)
{
    struct Case
    {
        const char *text;
        qint16 maximum;
        const char *sign, *integer, *decimals;
    };
    const Case cases[] = {
        {"-12,5", 4, "-", "12", "5"},     {"+1.234,5678", 2, "", "1234", "56"},
        {"  7  ", 0, "", "7", "0"},       {",25", 4, "", "0", "25"},
        {"abc", 4, "", "0", "0"},         {"", 4, "", "0", "0"},
        {"1,2,3", 4, "", "1", "23"},      {"12-5", 4, "", "125", "0"},
        {"- 5", 4, "-", "5", "0"},        {"5-", 4, "", "5", "0"},
        {"1,23456", 0, "", "1", "23456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString sign = "x", integer = "x", decimals = "x";
        SepararNumeroEnPartes(c.text, ",", sign, integer, decimals, c.maximum);
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(decimals, c.decimals);
    }
}

// The decimals weigh by their position, so "0050" is 50 ten-thousandths and its leading zeros
// matter. Leading zeros of the integer part do not count towards its size. The lowest amount can
// be formed although the same digits without the minus are out of range.
TEST(FormarCurrency, SumsTheParts)
{
    struct Case
    {
        const char *sign, *integer, *decimals;
        Currency expected;
    };
    const Case cases[] = {
        {"-", "12", "5", amount("-12.5")},
        // The sign is trimmed like the parts.
        {" -", "12", "5", amount("-12.5")},
        {" - ", "3", "", amount("-3")},
        {"", "0", "0050", amount("0.005")},
        {" ", " 7 ", "", amount("7")},
        {"", "", "", amount("0")},
        {"-", "0", "0", amount("0")},
        {"", "922337203685477", "5807", kMaximo},
        {"-", "922337203685477", "5808", kMinimo},
        {"", "000000000000000000001", "00000000000000000009", amount("1")},
        // Each of the five divisions by ten rounds halves to even.
        {"", "0", "12345", amount("0.1234")},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sign) + "|" + c.integer + "|" + c.decimals);
        bool ok = false;
        EXPECT_EQ(curFormarCurrency(c.sign, c.integer, c.decimals, &ok), c.expected);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A caller must look at the flag: the amount returned on failure is zero, which is also a valid
// result.
TEST(FormarCurrency, AnAmountOutOfRangeIsAFailureNeverThePartThatFits)
{
    struct Case
    {
        const char *sign, *integer, *decimals;
    };
    const Case cases[] = {
        {"", "922337203685478", "5"},       // integer part out of range: 0.5 alone would be wrong
        {"", "99999999999999999999", "25"}, // more digits than any amount
        {"", "922337203685477", "5808"},    // the sum is out of range
        {"-", "922337203685477", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.integer) + "," + c.decimals);
        // Made anew for each case, so the count of one box holds for that case alone.
        qv::testing::MessageBoxRecorder boxes;
        bool ok = true;
        EXPECT_EQ(curFormarCurrency(c.sign, c.integer, c.decimals, &ok), Currency());
        EXPECT_FALSE(ok);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Importe demasiado grande");
        EXPECT_EQ(boxes.last().title, "");
        EXPECT_EQ(boxes.last().style, qv::vbInformation);
    }

    // A part that is not a number fails differently from one that is too large: it has its own
    // titled box. SepararNumeroEnPartes drops letters, so its parts do not lead here.
    qv::testing::MessageBoxRecorder boxes;
    bool ok = true;
    EXPECT_EQ(curFormarCurrency("", "12a", "5", &ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_EQ(boxes.titles(), QStringList{"Formar Currency"});
}

// Only the first dropped digit counts: 2.3449 to two decimals looks at the 4 and gives 2.34, with
// no chain of roundings through 2.345. Four decimals or more leave the amount as it is, and a
// negative number of decimals acts as 0.
TEST(Redondear, HalfAwayFromZeroOnTheFirstDroppedDigit)
{
    struct Case
    {
        const char *value;
        qint16 decimals;
        const char *expected;
    };
    const Case cases[] = {
        {"2.345", 2, "2.35"},        {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"},  {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},           {"9.995", 2, "10"},     {"0.0005", 3, "0.001"}, {"0.0004", 3, "0"},
        {"1.2345", 7, "1.2345"},     {"2.5", -1, "3"},       {"0", 2, "0"},          {"-0.004", 2, "0"},
        {"123.4567", 4, "123.4567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        bool ok = false;
        EXPECT_EQ(curRedondear(amount(c.value), c.decimals, &ok), amount(c.expected));
        EXPECT_TRUE(ok);
    }
    // The lowest amount can still be rounded, because its dropped digits 08 move it towards zero
    // and so keep it in range.
    EXPECT_EQ(curRedondear(kMinimo, 2), amount("-922337203685477.58"));
}

// The highest amount ends in .5807, so rounding it to a whole number would need 922337203685478,
// which does not fit.
TEST(Redondear, ARoundingBeyondTheRangeFailsWithItsBox)
{
    qv::testing::MessageBoxRecorder boxes;
    bool ok = true;
    EXPECT_EQ(curRedondear(kMaximo, 0, &ok), Currency());
    EXPECT_FALSE(ok);
    // Checked before the next call, because the screen form rounds again and shows a box of its
    // own.
    EXPECT_EQ(boxes.titles(), QStringList{"Redondear"});
    // The screen form of such an amount is empty rather than a wrong figure.
    EXPECT_EQ(strCurrencyMEM_PAN(kMaximo, true, 0, true), "");
}

// A minus moves behind the number and a plus disappears; a sign alone gives the empty text. The
// characters are grouped without checking that they are digits, as "abcd" shows.
TEST(PonerSeparadoresMiles, GroupsOfThreeFromTheRightAndTheMinusAfter)
{
    const std::pair<const char *, const char *> cases[] = {
        {"123", "123"}, {"1234", "1.234"},        {"+1234", "1.234"},      {"-1234", "1.234-"},  {"", ""},
        {"-", ""},      {"1234567", "1.234.567"}, {" 123456 ", "123.456"}, {"- 1234", "1.234-"}, {"abcd", "a.bcd"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(strPonerSeparadoresMiles(text), expected) << text;
}

TEST(CurrencyMEM_PAN, RoundedWithTheFixedSeparators)
{
    struct Case
    {
        const char *value;
        bool thousands;
        qint16 decimals;
        bool showZero;
        const char *expected;
    };
    const Case cases[] = {
        {"0", false, 2, false, ""},
        {"0", false, 2, true, "0,00"},
        {"0.004", false, 2, false, "0,00"},
        {"-0.004", false, 2, false, "0,00"},
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"1234.5", true, 2, false, "1.234,50"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"-1234.5", false, 2, false, "-1234,50"},
        {"12.3456", false, 0, false, "12"},
        {"12.3456", false, 9, false, "12,3456"},
        {"12.5", false, -2, false, "13"},
        {"999.995", true, 2, false, "1.000,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(strCurrencyMEM_PAN(amount(c.value), c.thousands, c.decimals, c.showZero), c.expected);
    }
    EXPECT_EQ(strCurrencyMEM_PAN(kMinimo, true, 2, false), "-922.337.203.685.477,58");
}

// Points are dropped wherever they stand, so "12.5" reads as 125. Decimals beyond the fourth are
// cut before rounding: "1,23456" gives 1.2345, not 1.2346. The 40000 decimals do not fit a qint16;
// narrowed to one they would turn negative, and 1.5 would round to 2.
TEST(CurrencyPAN_MEM, ReadsScreenTextsAndRounds)
{
    const AmountRead cases[] = {
        {"1.234,567", 2, "1234.57"}, {"-12,5", 0, "-13"}, {"", 2, "0"},     {"   ", 2, "0"},      {"abc", 2, "0"},
        {"1,23456", 4, "1.2345"},    {"12-5", 4, "125"},  {"+3,5", 0, "4"}, {"0,005", 2, "0.01"}, {"12.5", 2, "125"},
        {"1,5", 40000, "1.5"},
    };
    qv::testing::MessageBoxRecorder boxes;
    expectReads(curPAN_MEM, cases);
    EXPECT_EQ(boxes.count(), 0);

    // An overflow met while reading a screen text is told with the same prompt as in
    // curFormarCurrency, and the amount given back is zero.
    bool ok = true;
    EXPECT_EQ(curPAN_MEM("123.456.789.012.345.678,50", 2, &ok), Currency());
    EXPECT_FALSE(ok);
    EXPECT_EQ(boxes.prompts(), QStringList{"Importe demasiado grande"});
}

// The last point is the decimal mark and earlier ones are dropped, so "1.234.5" is 1234.5. A comma
// serves as the mark as well. As on the screen side, the fifth decimal is cut and not rounded:
// "0.00005" gives 0.
TEST(CurrencyBAS_MEM, PointIsTheDecimalMark)
{
    const AmountRead cases[] = {
        {"1.234.5", 4, "1234.5"}, {"", 2, "0"},        {"1234.5678", 2, "1234.57"}, {" -12.5 ", 0, "-13"},
        {"12", 2, "12"},          {"0.00005", 4, "0"}, {"12,5", 2, "12.5"},         {"-0.5", 4, "-0.5"},
    };
    expectReads(curBAS_MEM, cases);
    qv::testing::MessageBoxRecorder boxes;
    bool ok = true;
    EXPECT_EQ(curBAS_MEM("1000000000000000.5", 2, &ok), Currency());
    EXPECT_FALSE(ok);
}

// Zero is written as the empty text, which curBAS_MEM reads back as zero. More than four decimals
// are written as four, and with none the point goes too.
TEST(CurrencyMEM_BAS, PointDecimalsAndEmptyForZero)
{
    struct Case
    {
        const char *value;
        qint32 decimals;
        const char *bas;
        const char *boxTable; // strQuitarPuntoDecimal of the two-decimal file text
    };
    const Case cases[] = {
        {"0", 2, "", ""},
        {"1234.5", 2, "1234.50", "123450"},
        {"1234.5", 6, "1234.5000", "123450"},
        {"-0.5", 4, "-0.5000", "-050"},
        {"2.5", 0, "3", "250"},
        {"1234567.891", 2, "1234567.89", "123456789"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(strCurrencyMEM_BAS(amount(c.value), c.decimals), c.bas);
        EXPECT_EQ(strCurrencyMEM_FIC(amount(c.value), c.decimals), c.bas);
        // Always formed from two decimals, whatever the row asks for: the row of 2.5 with 0
        // decimals has "3" as its data base text but "250" here, from "2.50".
        EXPECT_EQ(strQuitarPuntoDecimal(strCurrencyMEM_FIC(amount(c.value), 2)), c.boxTable);
    }
    // No caller passes a text without a point; it is given back unchanged.
    EXPECT_EQ(strQuitarPuntoDecimal("1234"), "1234");
    // Only the first point is removed.
    EXPECT_EQ(strQuitarPuntoDecimal("1.2.3"), "12.3");
}

// The number at the start of the text counts and the rest is ignored, so "12abc" is 12, while a
// text without one is 0 and no failure. Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4,
// unlike curRedondear, which goes away from zero.
TEST(LongBAS_MEM, ReadsTheWholeTextHalvesToEven)
{
    struct Case
    {
        const char *text;
        qint32 length;
        qint32 expected;
    };
    const Case cases[] = {
        // The text is not cut to the length first: -1234 of length 4 stays -1234.
        {"-1234", 4, -1234},
        {"123456", 3, 123456},
        {"2.5", 0, 2},
        {"3.5", 0, 4},
        {"-2.5", 0, -2},
        {"", 4, 0},
        {"   ", 4, 0},
        {"abc", 4, 0},
        {"12abc", 0, 12},
        {" 42 ", 2, 42},
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, -2147483647 - 1},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        EXPECT_EQ(lngBAS_MEM(c.text, c.length, &ok), c.expected);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(boxes.count(), 0);

    // One past each end of the 32-bit range, and a text whose exponent puts it far beyond. Each
    // gives 0 with the flag cleared, and one box.
    for (const char *text : {"2147483648", "-2147483649", "1e300"}) {
        bool ok = true;
        EXPECT_EQ(lngBAS_MEM(text, 0, &ok), 0) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_EQ(boxes.titles(), QStringList(3, "(long) BAS -> MEM"));
}

// The whole trimmed text must be the letter, in either case; a longer word or "1" is false without
// any failure.
TEST(BooleanBAS_MEM, OnlySIsTrue)
{
    const std::pair<const char *, bool> cases[] = {
        {"S", true}, {" s ", true}, {"N", false}, {"SI", false}, {"", false}, {"1", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(booBooleanBAS_MEM(text), expected) << text;
    EXPECT_EQ(strBooleanMEM_PAN(true), "S");
    EXPECT_EQ(strBooleanMEM_PAN(false), "N");
}

// The text is trimmed again after the cut: "ab cd" cut to three is "ab ", which gives "ab". Length
// 0 means no cut. A date kind is recognised after trimming and in any case, and ignores the
// length, so 4 still gives all ten characters.
TEST(StringBAS_MEM, TrimmedCutOrReadAsADate)
{
    struct Case
    {
        const char *text;
        qint32 length;
        const char *kind;
        const char *expected;
    };
    const Case cases[] = {
        {"  abcdef ", 3, "TXT", "abc"},
        {"ab cd", 3, "TXT", "ab"},
        {" abc ", 0, "NUM", "abc"},
        {"abc", 5, "TXT", "abc"},
        {"2006-03-05", 0, " fec ", "05-03-2006"},
        {"2006-03-05", 4, "FEC", "05-03-2006"},
        {"2006-3-5", 0, "FEC", ""},
        {"", 0, "FEC", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(strBAS_MEM(c.text, c.length, c.kind), c.expected) << c.text;
}

// The number in each row is a length for texts and a count of decimals for amounts; integers
// ignore it, so 1234567 with 3 stays whole.
TEST(MEM_BAS, EachValueTypeHasItsDataBaseText)
{
    conversion_cases::expectDataBaseTexts();
}

// The types are matched exactly: a qint16 is refused although a qint32 is written. The result is
// then empty, the same text a zero gives, so only the box tells the two apart.
TEST(MEM_BAS, AnotherTypeShowsItsTypeCodeInAnUntitledBox)
{
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strMEM_BAS(1.5, 2), "");
    EXPECT_EQ(strMEM_BAS(qint16(7), 2), "");
    EXPECT_EQ(strMEM_BAS(qv::Variant(), 2), "");
    EXPECT_EQ(boxes.prompts(), (QStringList{"Variable de tipo no tratable '5'", "Variable de tipo no tratable '2'",
                                            "Variable de tipo no tratable '0'"}));
    for (const auto &box : boxes.boxes()) {
        EXPECT_EQ(box.title, "conversion_tests");
        EXPECT_EQ(box.style, qv::vbInformation);
    }
}

// Python's decimal module rounds half away from zero (ROUND_HALF_UP) and
// groups thousands; both sides see the same amounts at every scale.
TEST(CurrencyMEM_PAN, AgreesWithPythonDecimalOverManyAmounts)
{
    // A fixed seed gives the same amounts on each run, so a failure can be repeated.
    QRandomGenerator random(847);
    // Chosen around the halves: 49, 50 and 51 ticks are 0.0049, 0.0050 and 0.0051, which at two
    // decimals give 0.00, 0.01 and 0.01. 9995 carries into the units at three decimals. The last
    // one lies near the upper limit yet still fits at every scale.
    QList<qint64> ticks = {0,
                           1,
                           -1,
                           5,
                           -5,
                           49,
                           50,
                           51,
                           9995,
                           -9995,
                           123456789,
                           std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max() - 4999};
    for (int i = 0; i < 3000; ++i) {
        // Dividing by ten for each missing digit spreads the amounts over all sizes; without it
        // nearly all would have 18 or 19 digits. With 4 digits the value is divided 15 times and
        // stays below 9000 ticks.
        const int digits = 1 + int(random.bounded(19));
        qint64 value = qint64(random.generate64() % quint64(9'000'000'000'000'000'000ull));
        for (int k = digits; k < 19; ++k)
            value /= 10;
        ticks << (random.bounded(2) ? -value : value);
    }
    QByteArray input;
    for (qint64 t : ticks)
        for (int d = 0; d <= 4; ++d)
            input += QByteArray::number(t) + ' ' + QByteArray::number(d) + '\n';

    // Each answer holds the rounded ticks, a blank and the screen text. The underscore parks one
    // separator while the two are exchanged. The sign is taken from the rounded value, so a
    // negative amount that rounds to zero has no minus, as on the screen.
    const char *script = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext
getcontext().prec = 60
for line in sys.stdin:
    t, d = map(int, line.split())
    r = (Decimal(t) / 10000).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    rt = int(r * 10000)
    if rt >= 2**63 or rt < -2**63:
        print("OVERFLOW")
        continue
    text = "{:,.{}f}".format(abs(r), d).replace(",", "_").replace(".", ",").replace("_", ".")
    print(rt, ("-" if r < 0 else "") + text)
)";
    const QList<QByteArray> lines = conversion_cases::pythonLines(script, input);
    ASSERT_GE(lines.size(), ticks.size() * 5);

    qv::testing::MessageBoxRecorder boxes;
    int line = 0, overflows = 0;
    for (qint64 t : ticks) {
        for (qint16 d = 0; d <= 4; ++d) {
            // The index moves on before the overflow branch can skip the rest, which keeps the
            // answers in step with the loops that wrote the input.
            const QByteArray &expected = lines[line++];
            bool ok = false;
            const Currency rounded = curRedondear(Currency::fromTicks(t), d, &ok);
            // Zeros are asked for because Python writes "0,00", where the screen form would
            // otherwise be empty.
            const QString screen = strCurrencyMEM_PAN(Currency::fromTicks(t), true, d, true);
            if (expected == "OVERFLOW") {
                ++overflows;
                EXPECT_FALSE(ok) << t << " " << d;
                EXPECT_EQ(screen, "") << t << " " << d;
                continue;
            }
            const qsizetype blank = expected.indexOf(' ');
            EXPECT_EQ(rounded.ticks(), expected.left(blank).toLongLong()) << t << " " << d;
            EXPECT_EQ(screen, QString::fromLatin1(expected.mid(blank + 1))) << t << " " << d;
        }
    }
    // The overflows come from the two limits at 0, 1 and 3 decimals, where .5807 would become a
    // whole unit, .6 or .581. The random amounts stay below 9·10^18 ticks and cannot overflow, so
    // dropping the limits from the list would leave this branch untested.
    EXPECT_GT(overflows, 0);
    // One box for the rounding and one for the screen text that rounds again.
    EXPECT_EQ(boxes.count(), 2 * overflows);
}

// The screen, data base and file texts read back as the amount they were
// written from.
TEST(CurrencyForms, ReadBackAsTheSameAmount)
{
    QRandomGenerator random(2006);
    qv::testing::MessageBoxRecorder boxes;
    for (int i = 0; i < 5000; ++i) {
        // A shift of at least one bit keeps the value within a positive qint64, so it can also be
        // negated; larger shifts give small amounts their share.
        const qint64 t = qint64(random.generate64() >> (1 + random.bounded(63)));
        const Currency value = Currency::fromTicks(random.bounded(2) ? -t : t);
        // With four decimals nothing is rounded away, so the text must read back exactly, with or
        // without thousands points.
        const QString screen = strCurrencyMEM_PAN(value, random.bounded(2), 4, true);
        ASSERT_EQ(curPAN_MEM(screen, 4), value) << screen.toStdString();
        const QString bas = strCurrencyMEM_BAS(value, 4);
        ASSERT_EQ(curBAS_MEM(bas, 4), value) << bas.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Plain data base texts take a shorter road than other texts; both roads
// give the same amount and the same integer.
TEST(CurrencyBAS_MEM, PlainTextsReadAsTheGeneralReadingReadsThem)
{
    QRandomGenerator random(1106);
    qv::testing::MessageBoxRecorder boxes;
    auto digits = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + int(random.bounded(10)));
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString sign = QStringList{"", "-", "+"}[int(random.bounded(3))];
        // Up to 17 integer digits, more than the 15 an amount can hold, so some texts fail; both
        // roads must then fail alike. Up to six decimals also reach past the four that are kept.
        QString text = sign + digits(int(random.bounded(18)));
        if (random.bounded(2))
            text += "." + digits(int(random.bounded(7)));
        const qint32 decimals = qint32(random.bounded(6));
        bool okBas = false, okPan = false;
        // The screen reading of the same text with its point as the decimal comma.
        const Currency expected = curPAN_MEM(QString(text).replace(u'.', u','), decimals, &okPan);
        ASSERT_EQ(curBAS_MEM(text, decimals, &okBas), expected) << text.toStdString();
        ASSERT_EQ(okBas, okPan) << text.toStdString();

        // Up to eleven digits, so that some integers pass the 32-bit limits. No digits at all is
        // possible too and reads as 0.
        const QString integer = sign + digits(int(random.bounded(12)));
        bool okLong = false;
        const qint32 number = lngBAS_MEM(integer, 0, &okLong);
        double value = 0;
        bool fits = true;
        try {
            // Val serves as the general reading here; a text it throws on counts as one that does
            // not fit, for which lngBAS_MEM must clear its flag.
            value = qv::vb::Val(integer);
            fits = value >= -2147483648.0 && value <= 2147483647.0;
        } catch (...) {
            fits = false;
        }
        ASSERT_EQ(okLong, fits) << integer.toStdString();
        if (fits) {
            ASSERT_EQ(number, qint32(value)) << integer.toStdString();
        }
    }
}

// A text that is not plain is not made plain by upper-casing: no other
// character upper-cases into a sign, a digit or a point, so the reading
// parses the plain form once, before upper-casing.
TEST(CurrencyBAS_MEM, NoCharacterUpperCasesIntoAPlainOne)
{
    const QString plain = QStringLiteral("+-.0123456789");
    for (char32_t c = 1; c < 0x110000; ++c) {
        // Surrogates are halves of a UTF-16 pair and no characters by themselves.
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        if (plain.contains(text))
            continue;
        const QString upper = text.toUpper();
        // Upper-casing can turn one character into several, so the whole result is examined, not
        // just its first character.
        ASSERT_FALSE(std::all_of(upper.begin(), upper.end(), [&](QChar u) { return plain.contains(u); })) << int(c);
    }
}

// The usual texts of dates, Booleans and column kinds take shorter roads too;
// each gives what the general reading gives: the date read back from its
// parts written "DD-MM-YYYY", the Boolean and the kind trimmed and
// upper-cased.
TEST(TextsBAS_MEM, UsualTextsReadAsTheGeneralReadingReadsThem)
{
    QRandomGenerator random(847);
    qv::testing::MessageBoxRecorder boxes;
    // Mostly digits, with the characters that move the general reading.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789-/. xS\u00e9\u017f");
    auto pick = [&] { return alphabet[int(random.bounded(qint32(alphabet.size())))]; };
    for (int i = 0; i < 50000; ++i) {
        QString date;
        // Three in four texts have the ten characters a date needs; the others have 0 to 12, to
        // try the length check.
        const int length = random.bounded(4) == 0 ? int(random.bounded(13)) : 10;
        for (int k = 0; k < length; ++k)
            date += (k == 4 || k == 7) && random.bounded(4) ? QChar(u'-') : pick();
        if (random.bounded(3) == 0) {
            // A calendar date, or one day past the month's end.
            const QDate day = QDate(int(random.bounded(1, 10000)), 1, 1).addDays(random.bounded(366));
            date = day.toString(QStringLiteral("yyyy-MM-dd"));
            // One in four of these dates is moved one day past the end of its month, as
            // 2006-04-31, which has the right shape but must give the empty text.
            if (random.bounded(4) == 0)
                date = QStringLiteral("%1-%2-%3")
                           .arg(day.year(), 4, 10, QChar(u'0'))
                           .arg(day.month(), 2, 10, QChar(u'0'))
                           .arg(day.daysInMonth() + 1);
        }
        const QString padded = random.bounded(4) == 0 ? u' ' + date + u' ' : date;
        const QString trimmedDate = qv::vb::Trim(padded);
        // The parts are taken by position without looking at what separates them: "2006-03-05"
        // becomes "05-03-2006" and then goes through the calendar check.
        const QString general =
            trimmedDate.size() == 10
                ? strFormatearFecha(trimmedDate.mid(8, 2) + u'-' + trimmedDate.mid(5, 2) + u'-' + trimmedDate.left(4))
                : QString();
        ASSERT_EQ(strFechaBAS_MEM(padded), general) << padded.toStdString();
        ASSERT_EQ(strBAS_MEM(padded, 0, QStringLiteral("FEC")), general) << padded.toStdString();

        // The long s, U+017F, upper-cases to a plain "S", so it counts as true; a shortcut that
        // looked only for "s" and "S" would miss it.
        QString flag;
        for (int k = int(random.bounded(4)); k > 0; --k)
            flag += QStringList{" ", "s", "S", "n", "\u017f", "\u00e9", "x"}[int(random.bounded(7))];
        ASSERT_EQ(booBooleanBAS_MEM(flag), qv::vb::Trim(flag).toUpper() == QStringLiteral("S")) << flag.toStdString();
    }
    struct Kind
    {
        const char *text;
        bool date;
    };
    const Kind kinds[] = {{"FEC", true},  {" fec ", true}, {"Fec", true},       {"FE C", false}, {"FECHA", false},
                          {"TXT", false}, {"", false},     {"F\u00c9C", false}, {"NUM", false},  {"  FeC", true}};
    for (const Kind &k : kinds) {
        const QString kind = QString::fromUtf8(k.text);
        // Checks the table itself against the general rule, so a wrong flag in a row is not blamed
        // on strBAS_MEM.
        EXPECT_EQ(qv::vb::Trim(kind).toUpper() == QStringLiteral("FEC"), k.date) << k.text;
        // Length 4 tells the two roads apart: read as a date the text ignores it and gives
        // "31-12-2006", while any other kind is cut to "2006".
        EXPECT_EQ(strBAS_MEM(QStringLiteral(" 2006-12-31 "), 4, kind), k.date ? "31-12-2006" : "2006") << k.text;
    }
    EXPECT_EQ(boxes.count(), 0);
}
