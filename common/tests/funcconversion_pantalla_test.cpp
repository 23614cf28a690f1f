// The screen forms in the plain build: a text and an integer (trimming,
// cutting, date and time formats, zero fill on either side, thousands
// separators), the dispatchers by type, the readings of a screen text into
// memory, and the round trip of a value through its screen text.
#include <QDateTime>

#include <gtest/gtest.h>

#include "common/funcconversionycolecciones.h"
#include "common/tests/conversion_cases.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;

// A row of this table is one call. A positive length cuts the trimmed text from its start and lets
// the date, time and fill rules work; a length of zero or below, as in the -3 row, leaves no more
// than the trimming.
TEST(StringMEM_PAN, TrimCutFormatAndFillDigitsOnTheFlaggedSides)
{
    // Rows are filled by position, so this order must stay that of the arguments of
    // strStringMEM_PAN. The three flags are plain booleans: a swap of right and left would still
    // compile and would test the wrong side.
    struct Case
    {
        const char *text;
        qint32 length;
        const char *format;
        bool fill, right, left;
        const char *expected;
    };
    // Trimming happens again after the cut: "ab cd" in 3 is "ab " and ends as "ab". A fill needs
    // digits throughout, so "4A" stays as it is, and an empty text is not turned into zeros. The
    // format name is matched without regard to case or outer blanks, as " fecha " shows, and a day
    // that does not exist, such as 31 April, gives an empty text.
    const Case cases[] = {
        {"42", 5, "", true, false, true, "00042"},
        {"42", 5, "", true, true, false, "42000"},
        // Both flags fill the left, as for an integer code: never past the length.
        {"42", 5, "", true, true, true, "00042"},
        {"12", 5, "", true, true, true, "00012"},
        {"42", 5, "", false, true, true, "42"},
        {"4A", 5, "", true, false, true, "4A"},
        {"", 5, "", true, false, true, ""},
        {"  abc  ", 2, "TEXTO", false, false, false, "ab"},
        {"ab cd", 3, "", false, false, false, "ab"},
        {"123456", 3, "", true, false, true, "123"},
        {" 5/3/6 ", 10, " fecha ", false, false, false, "05-03-2006"},
        {"31/04/2006", 10, "FECHA", false, false, false, ""},
        {"7:5:9", 8, "Hora", false, false, false, "07:05:09"},
        // With no length the text is only trimmed: dates are not reformatted.
        {" 5/3/6 ", 0, "FECHA", false, false, false, "5/3/6"},
        {" 42 ", -3, "", true, false, true, "42"},
    };
    for (const Case &c : cases) {
        // The check below is one line for the whole table, so a failure is placed by the text of
        // its row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strStringMEM_PAN(c.text, c.length, c.format, c.fill, c.right, c.left), c.expected);
    }
}

// Instead of listing results, this compares the two fill routines with each other over 3 values, 8
// lengths and 4 pairs of flags. A change to the fill rule of one routine has to be made in the
// other as well.
TEST(ZeroFill, ACodeIsFilledAlikeAsTextOrIntegerAndNeverPastItsLength)
{
    // The values differ in how they meet the lengths: 7 always fits, while 12345 is cut at 1 to 4,
    // fits exactly at 5 and has room for zeros from 6 on. Negative numbers are left out because
    // the integer form drops the sign of a filled code, which a text of digits cannot mirror.
    for (const qint32 value : {7, 42, 12345}) {
        // Lengths start at 1 because zero or less means no limit, and the check that the result is
        // never longer than the length would then fail.
        for (qint32 length = 1; length <= 8; ++length) {
            for (const bool right : {false, true}) {
                for (const bool left : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << value << " in " << length << (right ? " right" : "") << (left ? " left" : ""));
                    const QString digits = QString::number(value);
                    const QString text = strStringMEM_PAN(digits, length, "", true, right, left);
                    EXPECT_EQ(text, strLongMEM_PAN(value, length, false, false, true, right, left));
                    EXPECT_LE(text.size(), length);
                    // Zeros are due only if there is room left and a side is flagged. None of the
                    // values starts with a zero itself, so a leading zero proves a fill on the
                    // left: 42 in 5 is 00042 with left or with both flags, and 42000 with right
                    // alone.
                    if (digits.size() < length && (right || left)) {
                        EXPECT_EQ(text.size(), length);
                        EXPECT_EQ(text.startsWith(u'0'), left);
                    }
                }
            }
        }
    }
}

// Zero is shown as an empty text unless showZero is set. A negative number carries its minus in
// front when plain, at the end when grouped in thousands, and loses it when filled as a code.
TEST(LongMEM_PAN, DigitsZeroCodesAndThousands)
{
    struct Case
    {
        qint32 value, length;
        bool showZero, thousands, fill, right, left;
        const char *expected;
    };
    // The length counts digits, not separators: 1234567 in 9 is first filled to 001234567 and then
    // grouped to 001.234.567, eleven characters. The smallest integer is written as -2147483647 -
    // 1 because 2147483648 does not fit a 32-bit int; its row also guards the dropping of the
    // sign, since the digits 2147483648 are beyond the range of qint32.
    const Case cases[] = {
        {0, 5, false, false, false, false, false, ""},
        {0, 5, true, false, false, false, false, "0"},
        {0, 3, true, false, true, false, true, "000"},
        {1234567, 0, false, true, false, false, false, "1.234.567"},
        {-1234, 0, false, true, false, false, false, "1.234-"},
        {-5, 3, false, false, false, false, false, "-5"},
        {42, 5, false, false, true, false, true, "00042"},
        {42, 5, false, false, true, true, false, "42000"},
        {42, 5, false, false, true, true, true, "00042"},
        {42, 5, false, false, true, false, false, "42"},
        {1234567, 5, false, false, true, false, true, "12345"},
        {-42, 5, false, false, true, false, true, "00042"},
        {42, -2, false, false, true, false, true, "42"},
        {-2147483647 - 1, 12, false, false, true, false, true, "002147483648"},
        {1234567, 9, false, true, true, false, true, "001.234.567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(strLongMEM_PAN(c.value, c.length, c.showZero, c.thousands, c.fill, c.right, c.left), c.expected);
    }
}

TEST(MEM_PAN, ChoosesByTheValuesTypeAndRefusesTheOthersWithOneUntitledBox)
{
    using conversion_cases::amount;
    qv::testing::MessageBoxRecorder boxes;
    // Value, length, decimals, show zero, code, thousands, format, zeros left, zeros right.
    EXPECT_EQ(strMEM_PAN(qint32(42), 5, 0, false, true, false, "CODIGO", true, false), "00042");
    // The dispatcher takes the left flag before the right one, the reverse of strLongMEM_PAN and
    // strStringMEM_PAN. Here false, true means right, so 42 becomes 42000.
    EXPECT_EQ(strMEM_PAN(qint32(42), 5, 0, false, true, false, "CODIGO", false, true), "42000");
    EXPECT_EQ(strMEM_PAN(qint32(-1234567), 9, 0, false, false, true, "NUMERO", false, false), "1.234.567-");
    EXPECT_EQ(strMEM_PAN(qint32(0), 9, 0, false, false, true, "NUMERO", false, false), "");
    // An amount keeps its minus in front even with thousands, unlike the integer two lines above,
    // whose minus goes to the end. The third decimal is lost to the two asked for.
    EXPECT_EQ(strMEM_PAN(amount("-1234567.891"), 21, 2, false, false, true, "IMPORTE", false, false), "-1.234.567,89");
    EXPECT_EQ(strMEM_PAN(amount("0"), 21, 2, true, false, true, "IMPORTE", false, false), "0,00");
    // Nine decimals are asked for and four are shown, the most a Currency holds.
    EXPECT_EQ(strMEM_PAN(amount("2.5"), 21, 9, false, false, false, "NUMERO", false, false), "2,5000");
    EXPECT_EQ(strMEM_PAN(QStringLiteral("42"), 5, 0, false, true, false, "CODIGO", true, true), "00042");
    EXPECT_EQ(strMEM_PAN(QStringLiteral("31-12-2006"), 10, 0, false, false, false, "FECHA", false, false),
              "31-12-2006");
    EXPECT_EQ(strMEM_PAN(true, 1, 0, false, false, false, "", false, false), "S");
    EXPECT_EQ(strMEM_PAN(false, 1, 0, false, false, false, "", false, false), "N");
    EXPECT_EQ(boxes.count(), 0);

    // These types have no screen form and give an empty text plus a box. The number quoted in the
    // box is the type number of the variant: 7 date, 5 double, 2 short integer, 0 empty, 1 null. A
    // qint16 is refused although a qint32 is accepted, so a caller must pass integers as 32 bits.
    for (const qv::Variant &other : {qv::Variant(QDateTime(QDate(2006, 12, 31), QTime())), qv::Variant(2.5),
                                     qv::Variant(qint16(3)), qv::Variant(), qv::Variant::null()})
        EXPECT_EQ(strMEM_PAN(other, 10, 2, true, false, false, "", false, false), "");
    EXPECT_EQ(boxes.prompts(), (QStringList{"Variable de tipo no tratable '7'", "Variable de tipo no tratable '5'",
                                            "Variable de tipo no tratable '2'", "Variable de tipo no tratable '0'",
                                            "Variable de tipo no tratable '1'"}));
    EXPECT_EQ(boxes.last().title, "conversion_tests");
}

TEST(PAN_MEM, ReadsEachMemoryTypeAndWritesTheTrimmedTextBack)
{
    using conversion_cases::amount;
    // The field textAfter holds what the caller's text must read after the call, because
    // varPAN_MEM changes its first argument as well as returning a value.
    struct Case
    {
        const char *text;
        const char *type;
        qint32 decimals;
        const char *format;
        bool pointAsComma, sign, thousands;
        qv::Variant expected;
        const char *textAfter;
    };
    // The value and the text written back may differ: "-3,456" with two decimals is read as -3.46
    // while the text keeps its three. Where no sign is allowed a negative reads as zero, not as
    // its absolute value. Halves of an integer go to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. A text other than S is false for a boolean, without a box.
    const Case cases[] = {
        {" 12.5 ", "CUR", 2, "IMPORTE", true, true, false, amount("12.5"), "12,5"},
        // Without point as comma the amount reader takes the point as a thousands mark.
        {" 12.5 ", "CUR", 2, "IMPORTE", false, true, false, amount("125"), "12.5"},
        {"1.234.567,89", "CUR", 2, "IMPORTE", true, true, true, amount("1234567.89"), "1.234.567,89"},
        {"-3,456", "CUR", 2, "IMPORTE", false, true, false, amount("-3.46"), "-3,456"},
        {"-3,456", "CUR", 2, "IMPORTE", false, false, false, amount("0"), "-3,456"},
        {"", "CUR", 2, "IMPORTE", true, true, true, amount("0"), ""},
        // Points that group thousands stay thousands under point as comma...
        {"1.234", "CUR", 0, "NUMERO", true, true, true, amount("1234"), "1.234"},
        {"-12.345.678", "CUR", 0, "NUMERO", true, true, true, amount("-12345678"), "-12.345.678"},
        // ... and a point that does not is the decimal comma.
        {"12.5", "CUR", 2, "NUMERO", true, true, true, amount("12.5"), "12,5"},
        {"1.2345", "CUR", 4, "NUMERO", true, true, true, amount("1.2345"), "1,2345"},
        {"1.234", "CUR", 3, "NUMERO", true, true, false, amount("1.234"), "1,234"},
        {"-3", "LNG", 0, "NUMERO", false, true, false, qint32(-3), "-3"},
        {"-3", "LNG", 0, "NUMERO", false, false, false, qint32(0), "-3"},
        {"2.5", "LNG", 0, "NUMERO", false, true, false, qint32(2), "2.5"},
        {"3.5", "LNG", 0, "NUMERO", false, true, false, qint32(4), "3.5"},
        {"1.234", "LNG", 0, "NUMERO", false, true, false, qint32(1), "1.234"},
        // Shown with separators, a whole number keeps its value and its sign.
        {"1.234.567", "LNG", 0, "NUMERO", false, true, true, qint32(1234567), "1.234.567"},
        {"1.234-", "LNG", 0, "NUMERO", false, true, true, qint32(-1234), "1.234-"},
        {"1.234-", "LNG", 0, "NUMERO", false, false, true, qint32(0), "1.234-"},
        {" 00042 ", "LNG", 0, "CODIGO", false, true, false, qint32(42), "00042"},
        {"  abc  ", "STR", 0, "TEXTO", false, true, false, QStringLiteral("abc"), "abc"},
        {"s", "BOO", 0, "", false, true, false, true, "s"},
        {"N", "BOO", 0, "", false, true, false, false, "N"},
        {"", "BOO", 0, "", false, true, false, false, ""},
        {"X", "BOO", 0, "", false, true, false, false, "X"},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.type);
        // A fresh copy for every row, since the call writes into it.
        QString text = c.text;
        // The length is 10 for every row, yet "1.234.567,89" with its twelve characters is read
        // whole: the length does not cut an amount.
        EXPECT_EQ(varPAN_MEM(text, c.type, 10, c.decimals, c.format, c.pointAsComma, c.sign, c.thousands), c.expected);
        EXPECT_EQ(text, c.textAfter);
    }
    EXPECT_EQ(boxes.count(), 0);

    QString other = "  x ";
    // An unknown type still returns the trimmed text, as a string, after one box. The box quotes
    // the type as it was given, with its leading blank.
    EXPECT_EQ(varPAN_MEM(other, " DAT", 10, 0, "", false, true), qv::Variant(QStringLiteral("x")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Variable de tipo no tratable ' DAT'"});
}

// Reading a text follows the trimming, cutting and date rules of the screen form but adds no
// zeros: "42" read as CODIGO in 5 stays "42".
TEST(PAN_MEM, TextsAreCutOrFormattedOnlyWithALength)
{
    EXPECT_EQ(strStringPAN_MEM("  abcdef ", 3, "TEXTO"), "abc");
    EXPECT_EQ(strStringPAN_MEM("ab cd", 3, ""), "ab");
    EXPECT_EQ(strStringPAN_MEM(" 5/3/6 ", 10, "fecha "), "05-03-2006");
    EXPECT_EQ(strStringPAN_MEM(" 5/3/6 ", 0, "FECHA"), "5/3/6");
    EXPECT_EQ(strStringPAN_MEM("7:5:9", 8, "HORA"), "07:05:09");
    // An hour of 25 is no time of day, so the text becomes empty instead of being cut or kept.
    EXPECT_EQ(strStringPAN_MEM("25:00:00", 8, "HORA"), "");
    EXPECT_EQ(strStringPAN_MEM("42", 5, "CODIGO"), "42");
}

TEST(PAN_MEM, LongsAreReadAsValReadsThemAndOverflowIsOneBox)
{
    qv::testing::MessageBoxRecorder boxes;
    // Blanks inside a number are skipped and reading stops at the first character that cannot
    // belong to it, so "12abc" gives 12 and "1,234" gives 1. The point is a decimal point here,
    // not a thousands mark. Halves go to the even neighbour on the negative side too: -2.5 gives
    // -2 and -3.5 gives -4. &H and &O introduce base 16 and base 8, so &O17 is 8 + 7 = 15.
    const QList<QPair<const char *, qint32>> cases = {
        {"", 0},
        {"abc", 0},
        {" 1 2 3 ", 123},
        {"1.234", 1},
        {"1,234", 1},
        {"-2.5", -2},
        {"-3.5", -4},
        {"&H1F", 31},
        {"&O17", 15},
        {"1E3", 1000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"12abc", 12},
        {"\t7\n", 7},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(lngPAN_MEM(text), expected) << text;
    EXPECT_EQ(boxes.count(), 0);
    // One above the largest qint32, while 1E999 below exceeds even a double. Both ways of
    // overflowing must end the same: zero and a single box.
    EXPECT_EQ(lngPAN_MEM("2147483648"), 0);
    EXPECT_EQ(lngPAN_MEM("1E999"), 0);
    EXPECT_EQ(boxes.titles(), (QStringList{"PAN->MEM (long)", "PAN->MEM (long)"}));
    EXPECT_EQ(boxes.prompts().first(), qv::VbError::overflow().description());
}

TEST(PAN_MEM, BooleansPointsAndDigits)
{
    for (const char *yes : {"S", "s", " s "})
        EXPECT_TRUE(strBooleanPAN_MEM(yes)) << yes;
    // "Si" shows that the whole trimmed text is compared and not its first letter.
    for (const char *no : {"", "N", "Si", "X", "1"})
        EXPECT_FALSE(strBooleanPAN_MEM(no)) << no;
    EXPECT_EQ(strPuntoAComa("12.5"), "12,5");
    // A point turns into a comma only where it is the sole separator. Two points, or a comma
    // already present, leave the text untouched.
    EXPECT_EQ(strPuntoAComa("1.234.567"), "1.234.567");
    EXPECT_EQ(strPuntoAComa("1.234,5"), "1.234,5");
    EXPECT_EQ(strPuntoAComa("125"), "125");
    // An empty text counts as all digits, so code that fills with zeros has to treat it apart to
    // keep it empty.
    EXPECT_TRUE(booTodoNumerico(""));
    EXPECT_TRUE(booTodoNumerico("0042"));
    EXPECT_FALSE(booTodoNumerico("4A"));
    EXPECT_FALSE(booTodoNumerico("-1"));
    // Digits of other scripts must be refused. QChar::isDigit accepts them, so a check built on it
    // would fail here.
    EXPECT_FALSE(booTodoNumerico("١٢"));
}

// A value shown by strMEM_PAN and read back by varPAN_MEM with the same
// format comes back unchanged wherever the format can show it whole; the
// only changes are the normalisations the rules make.
TEST(ScreenRoundTrip, AValueComesBackUnlessTheFormatNormalisesIt)
{
    using conversion_cases::amount;
    // One description drives both directions. showZero, code, left and right go to the showing
    // call alone, type, pointAsComma and sign to the reading call alone, and the rest to both.
    struct Format
    {
        const char *type;
        qint32 length, decimals;
        bool showZero, code, thousands;
        const char *generic;
        bool left, right, pointAsComma, sign;
    };
    struct Case
    {
        qv::Variant value;
        Format f;
        qv::Variant expected; // Empty: the value itself
    };
    const Format importe{"CUR", 21, 2, false, false, true, "IMPORTE", false, false, true, true};
    const Format importeSinSigno{"CUR", 21, 2, true, false, true, "IMPORTE", false, false, true, false};
    // 1234 is shown as 1.234, a single point that pointAsComma could take for a decimal one. The
    // thousands flag passed to the reading is what brings back 1234.
    const Format enteroMiles{"CUR", 12, 0, true, false, true, "NUMERO", false, false, true, true};
    // Zero is shown as an empty text, which reads back as zero. The length of 9 does not cut the
    // ten digits of 2147483647, whereas codigo below does cut to its length.
    const Format numero{"LNG", 9, 0, false, false, true, "NUMERO", false, false, false, true};
    const Format numeroSinSigno{"LNG", 9, 0, true, false, false, "NUMERO", false, false, false, false};
    const Format codigo{"LNG", 5, 0, false, true, false, "CODIGO", true, false, false, true};
    const Format codigoDer{"LNG", 5, 0, false, true, false, "CODIGO", false, true, false, true};
    const Format texto{"STR", 6, 0, false, false, false, "TEXTO", false, false, false, true};
    const Format codigoTexto{"STR", 5, 0, false, true, false, "CODIGO", true, false, false, true};
    const Format fecha{"STR", 10, 0, false, false, false, "FECHA", false, false, false, true};
    const Format logico{"BOO", 1, 0, false, false, false, "", false, false, false, true};
    const Case cases[] = {
        {amount("-1234567.89"), importe, {}},
        {amount("1234"), importe, {}},
        {amount("0"), importe, {}},
        {amount("0.005"), importe, amount("0.01")},     // rounded to its decimals
        {amount("-7.5"), importeSinSigno, amount("0")}, // no sign allowed
        {amount("1234"), enteroMiles, {}},
        {amount("-1234567"), enteroMiles, {}},
        {qint32(-1234567), numero, {}},
        {qint32(1234), numero, {}},
        {qint32(2147483647), numero, {}},
        {qint32(-2147483647 - 1), numero, {}},
        {qint32(0), numero, {}},
        {qint32(-5), numeroSinSigno, qint32(0)},
        {qint32(42), codigo, {}},
        {qint32(-42), codigo, qint32(42)},        // a code has no sign
        {qint32(1234567), codigo, qint32(12345)}, // cut to its length
        {qint32(42), codigoDer, qint32(42000)},   // filled on the right
        {QStringLiteral("abc"), texto, {}},
        {QStringLiteral("abcdefgh"), texto, QStringLiteral("abcdef")}, // cut to its length
        {QStringLiteral("42"), codigoTexto, QStringLiteral("00042")},  // filled with zeros
        {QStringLiteral("4A"), codigoTexto, {}},
        {QStringLiteral("31-12-2006"), fecha, {}},
        {true, logico, {}},
        {false, logico, {}},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        const Format &f = c.f;
        QString text =
            strMEM_PAN(c.value, f.length, f.decimals, f.showZero, f.code, f.thousands, f.generic, f.left, f.right);
        SCOPED_TRACE(text.toStdString());
        const qv::Variant back =
            varPAN_MEM(text, f.type, f.length, f.decimals, f.generic, f.pointAsComma, f.sign, f.thousands);
        // An empty variant stands for "the same value", which works as long as no row expects an
        // empty variant as its result. A zero amount or integer is not empty, so the rows that
        // expect zero are really compared with it.
        EXPECT_EQ(back, c.expected.isEmpty() ? c.value : c.expected);
    }
    EXPECT_EQ(boxes.count(), 0);
}
