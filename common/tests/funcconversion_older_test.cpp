// The module as the SQL connection manager's build carries it: the older
// screen forms of a text (never filled) and an integer (a code always filled
// on the left), the overflow box with the failure's description, and the
// same data base texts as every other build.
#include <QStringList>

#include <gtest/gtest.h>

#include "common/funcconversionycolecciones.h"
#include "common/tests/conversion_cases.h"
#include "platform/testing/messageboxrecorder.h"

using namespace FuncConversionYColecciones;

TEST(OlderScreenForms, TextIsNeverFilledAndACodeIsFilledOnTheLeft)
{
    EXPECT_EQ(strStringMEM_PAN("42", 5, ""), "42");
    EXPECT_EQ(strStringMEM_PAN("  abcdef ", 3, ""), "abc");
    EXPECT_EQ(strStringMEM_PAN("5/3/6", 10, "FECHA"), "05-03-2006");
    EXPECT_EQ(strLongMEM_PAN(42, 5, false, false, true), "00042");
    EXPECT_EQ(strLongMEM_PAN(-42, 5, false, false, false), "-42");
    EXPECT_EQ(strLongMEM_PAN(0, 5, false, false, true), "");
    EXPECT_EQ(strLongMEM_PAN(1234567, 0, false, true, false), "1.234.567");
}

TEST(OlderScreenForms, TheDispatcherFillsCodesAsTheOlderFormsDoAndLongsReadAsInEveryBuild)
{
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strMEM_PAN(qint32(42), 5, 0, false, true, false, "CODIGO", false, true), "00042");
    EXPECT_EQ(strMEM_PAN(QStringLiteral("42"), 5, 0, false, true, false, "CODIGO", true, true), "42");
    EXPECT_EQ(lngPAN_MEM("1.234"), 1);
    QString text = " 12.5 ";
    EXPECT_EQ(varPAN_MEM(text, "CUR", 10, 2, "IMPORTE", true, true), qv::Variant(conversion_cases::amount("12.5")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(OlderScreenForms, DataBaseTextsAreThoseOfEveryBuild)
{
    conversion_cases::expectDataBaseTexts();
}

TEST(OverflowDescription, AnAmountOutOfRangeShowsTheFailureTitledFormarCurrency)
{
    qv::testing::MessageBoxRecorder boxes;
    bool ok = true;
    EXPECT_EQ(curPAN_MEM("1.000.000.000.000.000,5", 2, &ok), qv::Currency());
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Formar Currency");
    EXPECT_EQ(boxes.last().prompt, qv::VbError::overflow().description());
}
