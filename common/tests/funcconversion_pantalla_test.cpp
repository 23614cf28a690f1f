// The screen manager's conversions of a text and of an integer in their full
// form: trimming, cutting, date and time formats, zero fill on either side
// and thousands separators.
#include <gtest/gtest.h>

#include "common/funcconversionycolecciones.h"
#include "common/tests/conversion_cases.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;

TEST(StringMEM_PAN, TrimCutFormatAndFillDigitsOnTheFlaggedSides)
{
    struct Case
    {
        const char *text;
        qint32 length;
        const char *format;
        bool fill, right, left;
        const char *expected;
    };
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
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strStringMEM_PAN(c.text, c.length, c.format, c.fill, c.right, c.left), c.expected);
    }
}

TEST(ZeroFill, ACodeIsFilledAlikeAsTextOrIntegerAndNeverPastItsLength)
{
    for (const qint32 value : {7, 42, 12345}) {
        for (qint32 length = 1; length <= 8; ++length) {
            for (const bool right : {false, true}) {
                for (const bool left : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << value << " in " << length << (right ? " right" : "") << (left ? " left" : ""));
                    const QString digits = QString::number(value);
                    const QString text = strStringMEM_PAN(digits, length, "", true, right, left);
                    EXPECT_EQ(text, strLongMEM_PAN(value, length, false, false, true, right, left));
                    EXPECT_LE(text.size(), length);
                    if (digits.size() < length && (right || left)) {
                        EXPECT_EQ(text.size(), length);
                        EXPECT_EQ(text.startsWith(u'0'), left);
                    }
                }
            }
        }
    }
}

TEST(LongMEM_PAN, DigitsZeroCodesAndThousands)
{
    struct Case
    {
        qint32 value, length;
        bool showZero, thousands, fill, right, left;
        const char *expected;
    };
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
