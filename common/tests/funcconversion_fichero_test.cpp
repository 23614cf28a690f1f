// The file forms of the print module's data file read into memory values.
#include <gtest/gtest.h>

#include "common/funcconversionycolecciones.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;

// The Boolean reading trims, ignores case and compares the whole text, so "SI" is false though it
// begins with "S".
TEST(FIC_MEM, BooleansNumbersTextsAndAmounts)
{
    for (const char *yes : {"S", "s", " x ", "X"})
        EXPECT_TRUE(booFIC_MEM(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"N", "1", "SI", "", " "})
        EXPECT_FALSE(booFIC_MEM(QString::fromLatin1(no))) << no;

    EXPECT_EQ(lngFIC_MEM(QStringLiteral(" 847 ")), 847);
    EXPECT_EQ(lngFIC_MEM(QStringLiteral("1.234")), lngPAN_MEM(QStringLiteral("1.234")));
    EXPECT_EQ(lngFIC_MEM(QString()), 0);

    EXPECT_EQ(strFIC_MEM(QStringLiteral("  Etxeberria Agirre  ")), QStringLiteral("Etxeberria Agirre"));

    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(curFIC_MEM(QStringLiteral("1234.5")), qv::Currency::fromTicks(12345000));
    // The amount is rounded to two decimals, halves away from zero: -0.125 becomes -0.13, which is
    // -1300 ticks of a ten-thousandth.
    EXPECT_EQ(curFIC_MEM(QStringLiteral("-0.125")), qv::Currency::fromTicks(-1300));
    // Points become commas before the screen reading: "1,234,5".
    EXPECT_EQ(curFIC_MEM(QStringLiteral("1,234.5")), curPAN_MEM(QStringLiteral("1,234,5"), 2));
    // An empty field is a zero amount, not a failure, so no box may appear.
    EXPECT_EQ(curFIC_MEM(QString()), qv::Currency());
    EXPECT_EQ(boxes.count(), 0);
}
