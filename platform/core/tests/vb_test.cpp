// Conversions and pictures in the fixed Spanish profile, as tables of cases.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/testing/failures.h"
#include "platform/testing/printers.h"

using namespace qv;
using namespace qv::vb;

namespace {

using qv::testing::failureNumber;

// Builds a Variant of type Date; a call that leaves out the time gets midnight, which CStr shows
// as the date alone.
Variant date(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return Variant(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

} // namespace

// The blank is the only character removed: a tab or a newline stays and also stops the trimming.
// RTrim of "  a \n " therefore drops the last blank but keeps the one before the newline.
TEST(Vb, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a \n "), "  a \n");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Vb, ValReadsTheLeadingNumber)
{
    // Val ignores the regional profile: the point is the decimal sign, so "1,5" stops at the comma
    // and gives 1. Blanks, tabs and newlines are skipped even between digits ("\t7\n8" is 78), and
    // D marks an exponent as E does. An exponent without digits is dropped ("1e" is 1).
    // Hexadecimal of up to 16 bits is signed, so &HFFFF is -1, while &H10000 needs more bits and
    // is 65536.
    struct Case
    {
        const char *text;
        double expected;
    } cases[] = {
        {" 1 2 3", 123},    {"12abc", 12},  {"&H1F", 31},  {"&h1f", 31},     {"&O17", 15}, {"1.5e2", 150},
        {"1.5D2", 150},     {".5", 0.5},    {"-.5", -0.5}, {"", 0},          {"abc", 0},   {"1,5", 1},
        {"1.2.3", 1.2},     {"\t7\n8", 78}, {"1e", 1},     {"2e-1", 0.2},    {"+4", 4},    {"&HFFFF", -1},
        {"&H10000", 65536}, {"-", 0},       {"12-", 12},   {"1.5e+2x", 150}, {"&HG", 0},   {"0012", 12},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Too large a value overflows with 6, but one too small for a double quietly becomes 0.
    EXPECT_EQ(failureNumber([] { Val("1e999"); }), 6);
    EXPECT_EQ(Val("1e-999"), 0.0);
    EXPECT_EQ(failureNumber([] { CDbl(Variant("1e999")); }), 6);
}

TEST(Vb, TextsReadInTheRegionalProfile)
{
    // A literal beyond 32 bits and a value beyond a double's range are not
    // numbers: IsNumeric says so instead of failing, CDbl overflows.
    struct Case
    {
        // Here the comma is the decimal sign and the point only separates thousands, with no check
        // of the group size: "1.5" reads as 15. A point may neither lead (".5") nor follow the
        // comma ("1,5.3"). The sign may trail, as in "12-". A zero mantissa is 0 whatever its
        // exponent, so "-0,0E400" does not overflow as "1e400" does.
        const char *text;
        bool numeric;
        double value;
        // Type mismatch is the default; the two rows that are well formed but out of range set 6
        // instead.
        int failure = 13; // of CDbl, when not numeric
    } cases[] = {
        {"1.234,5", true, 1234.5}, {"-12", true, -12},     {"12-", true, -12},    {" 7 ", true, 7},
        {"1e3", true, 1000},       {"1,5E-1", true, 0.15}, {",5", true, 0.5},     {"+3", true, 3},
        {"1.5", true, 15},         {"&H1F", true, 31},     {"", false, 0},        {"abc", false, 0},
        {"1,2,3", false, 0},       {"12abc", false, 0},    {"-", false, 0},       {"1e", false, 0},
        {"1-2", false, 0},         {"€5", false, 0},       {"   ", false, 0},     {".5", false, 0},
        {"1,5.3", false, 0},       {"0E16", true, 0},      {"-0,0E400", true, 0}, {"&H100000000", false, 0, 6},
        {"&HFFFFFFFF", true, -1},  {"1e400", false, 0, 6},
    };
    for (const Case &c : cases) {
        Variant v(QString::fromUtf8(c.text));
        EXPECT_EQ(IsNumeric(v), c.numeric) << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(CDbl(v), c.value) << c.text;
        else
            EXPECT_EQ(failureNumber([&] { CDbl(v); }), c.failure) << c.text;
    }
    // Empty and Boolean count as numbers, Null does not. A date is not numeric either, although
    // CDbl converts it to its serial just below.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_TRUE(IsNumeric(Variant(true)));
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_FALSE(IsNumeric(date(2006, 1, 1)));
    EXPECT_EQ(CDbl(Variant()), 0.0);
    // Serial 0 is 30/12/1899, so 1/1/1900 is day 2 and noon adds a half: 2.5.
    EXPECT_EQ(CDbl(date(1900, 1, 1, 12)), 2.5);
    // Before 30/12/1899 the integer part counts days back; the time still adds to the day.
    EXPECT_EQ(CDbl(date(1899, 12, 29, 6)), -1.25);
    // The day is -2 and 18:00 is 0.75; the fraction is added to the magnitude, giving -2.75 and
    // not -1.25, which is 6:00 of the following day.
    EXPECT_EQ(CDbl(date(1899, 12, 28, 18)), -2.75);
    EXPECT_EQ(CDbl(date(1899, 12, 30, 12)), 0.5);
}

TEST(Vb, IntegerConversionsRoundHalvesToEven)
{
    // A half goes to the even neighbour, in doubles, in texts and in Currency alike. Currency
    // counts ten-thousandths: 25000 ticks are 2.5 and give 2, while -25001 ticks are -2.5001, past
    // the half, and give -3.
    struct Case
    {
        Variant value;
        qint32 expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {"2,5", 2},
        {"3,5", 4},
        {" 7 ", 7},
        {true, -1},
        {Variant(), 0},
        {Currency::fromTicks(25000), 2},
        {Currency::fromTicks(35000), 4},
        {Currency::fromTicks(-25001), -3},
        {2147483647.4, 2147483647},
        {-2147483648.0, -2147483647 - 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CLng(c.value), c.expected) << c.value.toString().toStdString();
    // The range is checked after rounding: 32766.5 becomes the even 32766 and -32768.5 becomes
    // -32768, both still valid.
    EXPECT_EQ(CInt(Variant(32766.5)), 32766);
    EXPECT_EQ(CInt(Variant(-32768.5)), -32768);
    EXPECT_EQ(roundToLong(0.5), 0);
    EXPECT_EQ(roundToLong(1.5), 2);

    // 32767.5 lies between 32767 and the even 32768, so it rounds up and out of the 16-bit range.
    // CLng of 2147483647.5 overflows in the same way.
    EXPECT_EQ(failureNumber([] { CInt(Variant(32767.5)); }), 6);
    EXPECT_EQ(failureNumber([] { CInt(Variant(qint32(40000))); }), 6);
    EXPECT_EQ(failureNumber([] { CLng(Variant(2147483647.5)); }), 6);
    EXPECT_EQ(failureNumber([] { roundToLong(1e10); }), 6);
    // A text that is no number is a type mismatch (13), whereas Null has its own failure, 94.
    EXPECT_EQ(failureNumber([] { CLng(Variant("abc")); }), 13);
    EXPECT_EQ(failureNumber([] { CInt(Variant::null()); }), 94);
}

TEST(Vb, IntegerConversionsReachTheEndsOfTheirRangeAndNoFurther)
{
    struct Case
    {
        Variant value;
        std::optional<qint32> expected; // nothing: overflow
    };
    // Each limit is reached from a Long, a text and a Currency, since the range must hold whatever
    // type the value comes in.
    const Case integers[] = {
        {qint32(32767), 32767},
        {qint32(32768), {}},
        {"32767", 32767},
        {"32768", {}},
        {qint32(-32768), -32768},
        {qint32(-32769), {}},
        {Currency::fromUnits(32767), 32767},
        {Currency::fromUnits(32768), {}},
    };
    // The values just outside the range are given as doubles, texts or Currency because a qint32
    // cannot hold them.
    const Case longs[] = {
        {qint32(2147483647), 2147483647},
        {2147483648.0, {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {-2147483649.0, {}},
        {Currency::fromUnits(2147483647), 2147483647},
        {Currency::fromUnits(2147483648), {}},
    };
    // The array is taken by reference to keep its size for the loop, so one lambda serves both
    // tables. The result is widened to qint32 so that CInt and CLng compare with the same expected
    // type.
    auto check = [](const auto &cases, auto convert) {
        for (const Case &c : cases) {
            if (c.expected)
                EXPECT_EQ(qint32(convert(c.value)), *c.expected) << c.value.toString().toStdString();
            else
                EXPECT_EQ(failureNumber([&] { convert(c.value); }), 6) << c.value.toString().toStdString();
        }
    };
    check(integers, CInt);
    check(longs, CLng);
}

TEST(Vb, CCurKeepsFourDecimalsHalvesToEven)
{
    // One tick is 0,0001. "0,00015" is 1.5 ticks and gives 2, "0,00025" is 2.5 ticks and also
    // gives 2, but "0,000250001" is just past the half and gives 3. The largest value,
    // 9223372036854775807 ticks, has more digits than a double can hold, so a text must not pass
    // through a double on its way to ticks.
    struct Case
    {
        Variant value;
        qint64 ticks;
    } cases[] = {
        {"0,00005", 0},   {"0,00015", 2},        {"0,00025", 2},   {"0,000250001", 3},
        {"-0,00015", -2}, {"1.234,5", 12345000}, {"12-", -120000}, {qint32(7), 70000},
        {1.5, 15000},     {true, -10000},        {"1e-4", 1},      {"922337203685477,5807", 9223372036854775807},
        {"0E16", 0},      {"0,0E20", 0},         {"-0E400", 0},    {"1E14", 1000000000000000000},
        {0.00025, 2},     {0.00035, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CCur(c.value).ticks(), c.ticks) << c.value.toString().toStdString();
    // 922337203685478 units would need 9223372036854780000 ticks, just beyond the 64-bit maximum.
    EXPECT_EQ(failureNumber([] { CCur(Variant("922337203685478")); }), 6);
    EXPECT_EQ(failureNumber([] { CCur(Variant("1E15")); }), 6);
    EXPECT_EQ(failureNumber([] { CCur(Variant("x")); }), 13);
    EXPECT_EQ(failureNumber([] { CCur(Variant::null()); }), 94);
}

TEST(Vb, CBoolReadsWordsAndNumbers)
{
    // The words are accepted in Spanish and in English, in any case and with blanks around them.
    // Other texts are read as numbers in the regional profile, so "0,0" is False.
    EXPECT_TRUE(CBool(Variant("Verdadero")));
    EXPECT_TRUE(CBool(Variant("true")));
    EXPECT_TRUE(CBool(Variant(" True ")));
    EXPECT_FALSE(CBool(Variant("FALSO")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_FALSE(CBool(Variant("0,0")));
    // Anything other than zero is True; 0.1 must not be rounded to an integer first, or it would
    // become False.
    EXPECT_TRUE(CBool(Variant(0.1)));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_EQ(failureNumber([] { CBool(Variant("quizá")); }), 13);
    EXPECT_EQ(failureNumber([] { CBool(Variant::null()); }), 94);
}

TEST(Vb, CStrWritesTheRegionalProfile)
{
    // Doubles are written with at most 15 significant digits: 0.1 + 0.2 shows as 0,3, and a
    // 16-digit integer part is rounded and moves to exponent form. Small values change form
    // between 0,0001 and 1E-05. Negative zero loses its sign, and a date at midnight is written
    // without its time.
    struct Case
    {
        Variant value;
        const char *expected;
    } cases[] = {
        {1.5, "1,5"},
        {true, "Verdadero"},
        {false, "Falso"},
        {Currency::fromTicks(12345000), "1234,5"},
        {Currency::fromTicks(-5), "-0,0005"},
        {qint32(-42), "-42"},
        {qint16(7), "7"},
        {0.1 + 0.2, "0,3"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E+15"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {Variant(), ""},
        {"texto", "texto"},
        {date(2006, 3, 7), "07/03/2006"},
        {date(2006, 3, 7, 9, 5, 3), "07/03/2006 09:05:03"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.expected));
    EXPECT_EQ(failureNumber([] { CStr(Variant::null()); }), 94);
}

TEST(Vb, FormatNumberPictures)
{
    // Format rounds halves away from zero, unlike CLng and CCur: 2.5 with "0" gives 3. Rounding
    // follows the decimal digits, not the binary value: the double 1.005 lies slightly below its
    // decimal form and still gives 1,01. A negative value that rounds to zero loses its sign.
    struct Case
    {
        Variant value;
        // In the picture the point is the decimal sign and the comma groups thousands; the output
        // swaps them to the regional signs. Sections split by semicolons serve positive, negative
        // and zero values. The negative section supplies its own sign, so -5 with "(0)" gives (5),
        // but when it is blank the first section is used with a minus, as in -2.
        const char *picture;
        const char *expected;
    } cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.0, "#,##0.00", "0,00"},
        {5, "00", "05"},
        {qint32(123), "00", "123"},
        {qint32(5), "000000", "000005"},
        {2.5, "0", "3"},
        {0.125, "0.00", "0,13"},
        {1.005, "0.00", "1,01"},
        {-0.004, "0.00", "0,00"},
        {0.00004, "0.00", "0,00"},
        {0.0006, "0.000", "0,001"},
        {0.96, "0", "1"},
        {0.5, "#.00", ",50"},
        {qint32(5), "#.##", "5,"},
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {0.256, "0.0%", "25,6%"},
        {0.256, "Percent", "25,60%"},
        {1234.5, "Standard", "1.234,50"},
        {1234.5, "Fixed", "1234,50"},
        {1234.5, "General Number", "1234,5"},
        {Currency::fromTicks(12345), "0.0000", "1,2345"},
        {Currency::fromTicks(15), "0.000", "0,002"},
        {"1.234,5", "0.00", "1234,50"},
        {"abc", "0.00", "abc"},
        {qint32(1234), "0 \\€", "1234 €"},
        {qint32(12), "\"Total: \"0", "Total: 12"},
        {qint32(1234), "00-00", "12-34"},
        {qint32(5), "0;(0);\\c\\e\\r\\o", "5"},
        {qint32(-5), "0;(0);\\c\\e\\r\\o", "(5)"},
        {qint32(0), "0;(0);\\c\\e\\r\\o", "cero"},
        {-2.0, "0;;", "-2"},
        {"-0", "0;(0)", "0"},
        {-0.0, "0;(0)", "0"},
        {9.999, "0.00", "10,00"},
        {0.0, "#", ""},
        {Variant(), "0", ""},
        {1.5, "", "1,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.picture << " " << c.value.toString().toStdString();
}

TEST(Vb, FormatDateAndTextPictures)
{
    // Month, day, hour, minute and second all have one digit, so the rows show which pictures pad
    // with a zero.
    Variant when = date(2006, 3, 7, 9, 5, 3);
    struct Case
    {
        // A number under a date picture is read as a serial: 38783.5 is noon of 07/03/2006. For
        // -0.9999999999 the time rounds up to a whole day, and the carry must go to serial -1,
        // 29/12/1899, not forward to 31/12/1899.
        Variant value;
        // mm means the month, but minutes after hh, so "hh:mm" gives 09:05. In text pictures the
        // places fill from the right: @ writes a blank where no character is left and & writes
        // nothing. A text longer than its picture is kept whole.
        const char *picture;
        const char *expected;
    } cases[] = {
        {when, "dd/mm/yyyy", "07/03/2006"},
        {when, "d/m/yy", "7/3/06"},
        {when, "hh:nn:ss", "09:05:03"},
        {when, "hh:mm", "09:05"},
        {when, "yyyymmdd", "20060307"},
        {when, "dd-mm-yyyy hh:nn", "07-03-2006 09:05"},
        {when, "Short Date", "07/03/2006"},
        {when, "Long Time", "9:05:03"},
        {38783.5, "dd/mm/yyyy hh:nn", "07/03/2006 12:00"},
        // Negative serials: days back from 30/12/1899, the fraction as a time of day.
        {-0.5, "dd/mm/yyyy hh:nn", "30/12/1899 12:00"},
        {-1.0, "dd/mm/yyyy hh:nn", "29/12/1899 00:00"},
        {-1.25, "dd/mm/yyyy hh:nn", "29/12/1899 06:00"},
        {-2.75, "dd/mm/yyyy hh:nn", "28/12/1899 18:00"},
        {-0.9999999999, "dd/mm/yyyy hh:nn:ss", "29/12/1899 00:00:00"},
        {0.25, "dd/mm/yyyy hh:nn", "30/12/1899 06:00"},
        {"abc", "@@@@@", "  abc"},
        {"abc", "&&&&&", "abc"},
        {"abcdef", "@@@", "abcdef"},
        {"Hola", ">", "HOLA"},
        {"Hola", "<", "hola"},
        {"12345", "@@-@@@", "12-345"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;
}
