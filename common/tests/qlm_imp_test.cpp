// The listings' line printer: each line in Courier New at its size and
// boldness, one below the other, and the failure of a printer that cannot
// print given back rather than shown.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "common/qlm_imp.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

using namespace qv::printer;

TEST(ImprimirCadena, PrintsEachLineInCourierNewAtItsSizeAndBoldness)
{
    auto system = std::make_shared<RecordingPrintSystem>(QStringList{"Impresora"});
    setPrintSystem(system);
    qv::testing::MessageBoxRecorder boxes;
    qint32 size = 7;
    EXPECT_FALSE(QLM_IMP::ImprimirCadena(true, "------", size));
    size = 9;
    EXPECT_FALSE(QLM_IMP::ImprimirCadena(false, "   1. UNO", size));
    processPrinter().endDoc();
    ASSERT_EQ(system->jobs().size(), 1);
    const QList<RecordedText> &texts = system->jobs()[0].pages[0].texts;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, "------");
    EXPECT_EQ(texts[0].fontName, "Courier New");
    EXPECT_EQ(texts[0].points, 7);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[1].points, 9);
    EXPECT_FALSE(texts[1].bold);
    EXPECT_EQ(texts[1].topLeft.x(), 0);
    EXPECT_GT(texts[1].topLeft.y(), texts[0].topLeft.y());
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ImprimirCadena, APrinterThatCannotPrintGivesItsFailureBackWithoutABox)
{
    setPrintSystem(std::make_shared<RecordingPrintSystem>());
    qv::testing::MessageBoxRecorder boxes;
    qint32 size = 7;
    const auto failure = QLM_IMP::ImprimirCadena(false, "x", size);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), 484);
    EXPECT_EQ(boxes.count(), 0);
}
