// The answer a box gets while no message-box service is installed: nobody
// sees it, so it must not ask for the failing step to be tried again.
#include <gtest/gtest.h>

#include "platform/core/msgbox.h"

using namespace qv;

TEST(MsgBoxWithoutService, CancelsWhereItCanOtherwiseTakesTheDefault)
{
    MessageBoxService *previous = messageBoxService();
    setMessageBoxService(nullptr);
    const struct
    {
        int style;
        MsgBoxResult answer;
    } cases[] = {
        {vbRetryCancel | vbExclamation, vbCancel},
        {vbOKCancel, vbCancel},
        {vbYesNoCancel, vbCancel},
        {vbOKOnly | vbInformation, vbOK},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbAbortRetryIgnore, vbAbort},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MsgBox("sin servicio", c.style, "Prueba"), c.answer) << c.style;
    setMessageBoxService(previous);
}
