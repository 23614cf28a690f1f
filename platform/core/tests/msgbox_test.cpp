// The answer a box gets when nobody answers it, with no service installed or
// from the test recorder without a scripted answer: it must not ask for the
// failing step to be tried again.
#include <gtest/gtest.h>

#include "platform/core/msgbox.h"
#include "platform/testing/messageboxrecorder.h"

using namespace qv;

namespace {

const struct
{
    int style;
    MsgBoxResult answer;
} kUnattended[] = {
    {vbRetryCancel | vbExclamation, vbCancel},
    {vbRetryCancel | vbDefaultButton1, vbCancel},
    {vbOKCancel, vbCancel},
    {vbYesNoCancel, vbCancel},
    {vbOKOnly | vbInformation, vbOK},
    {vbYesNo | vbDefaultButton2, vbNo},
    {vbYesNo, vbYes},
    {vbAbortRetryIgnore, vbAbort},
};

} // namespace

TEST(MsgBoxWithoutService, CancelsWhereItCanOtherwiseTakesTheDefault)
{
    MessageBoxService *previous = messageBoxService();
    setMessageBoxService(nullptr);
    for (const auto &c : kUnattended)
        EXPECT_EQ(MsgBox("sin servicio", c.style, "Prueba"), c.answer) << c.style;
    setMessageBoxService(previous);
}

TEST(MessageBoxRecorder, AnswersUnscriptedBoxesAsNobodyWould)
{
    qv::testing::MessageBoxRecorder boxes;
    for (const auto &c : kUnattended)
        EXPECT_EQ(MsgBox("sin respuesta", c.style, "Prueba"), c.answer) << c.style;
    EXPECT_EQ(boxes.count(), qsizetype(std::size(kUnattended)));
}

TEST(MessageBoxRecorder, ScriptedAnswersComeFirstThenAnUnscriptedRetryLoopEnds)
{
    qv::testing::MessageBoxRecorder boxes;
    boxes.script({vbRetry});
    int tries = 0;
    while (MsgBox("No se puede abrir", vbRetryCancel, "Abrir") == vbRetry && tries < 10)
        ++tries;
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(MsgBox("Aviso", vbYesNo, "Otra"), vbYes);
    EXPECT_EQ(boxes.titles(), (QStringList{"Abrir", "Abrir", "Otra"}));
}
