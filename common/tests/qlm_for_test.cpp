// The split of a typed number: the decimal mark it was typed with, its sign
// and its digits, every other character skipped.
#include <gtest/gtest.h>

#include "common/qlm_for.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

TEST(voidTrocearNumero, TakesTheCommaOrALonePointAsTheDecimalMark)
{
    struct Case
    {
        const char *text, *sign, *integer, *decimals;
    };
    const Case cases[] = {
        {"123456,789", "", "123456", "789"},
        {" 12,5 ", "", "12", "5"},
        {"1.234", "", "1", "234"},        // one point: the decimal mark
        {"1.234.567", "", "1234567", ""}, // two points: thousands
        {"1.234.567,89", "", "1234567", "89"},
        {",123", "", "", "123"},
        {"-,5", "-", "", "5"},
        {"+123456", "+", "123456", ""},
        {"12-3", "", "123", ""},  // a sign inside is skipped
        {"1,2,3", "", "1", "23"}, // a second mark is skipped
        {"a1b2", "", "12", ""},
        {"", "", "", ""},
        {"   ", "", "", ""},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString sign = "x", integer = "x", decimals = "x";
        QLM_FOR::voidTrocearNumero(c.text, sign, integer, decimals);
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(decimals, c.decimals);
    }
    // The caller's text may be one of the parts.
    QString text = "-1.234,5", integer, decimals;
    QLM_FOR::voidTrocearNumero(text, text, integer, decimals);
    EXPECT_EQ(text, "-");
    EXPECT_EQ(integer, "1234");
    EXPECT_EQ(boxes.count(), 0);
}
