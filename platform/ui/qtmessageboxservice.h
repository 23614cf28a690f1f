// The message-box service of the programs: each box is a modal QMessageBox
// with the icon, the buttons in the language's order and their Spanish texts,
// the default button and the title that the request asks for.
#pragma once

#include "platform/core/msgbox.h"

namespace qv::ui {

class QV_EXPORT QtMessageBoxService : public MessageBoxService
{
public:
    MsgBoxResult show(const MessageBoxRequest &request) override;
};

// The Spanish text of the button that gives the answer, which the other
// dialogs of the programs use too.
QV_EXPORT QString buttonText(MsgBoxResult answer);

// Makes Qt dialogs the message boxes of this process (one shared instance).
QV_EXPORT void installQtMessageBoxes();

} // namespace qv::ui
