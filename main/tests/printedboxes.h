// The message boxes of a test helper program: each goes to standard output as
// a "box TITLE | PROMPT" line (the prompt on one line) and gets the answer
// nobody would give, so the test that reads the helper's output sees them.
#pragma once

#include <QString>

#include <cstdio>

#include "platform/core/msgbox.h"

namespace tolve::testing {

class PrintedBoxes : public qv::MessageBoxService
{
public:
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        std::printf("box %s | %s\n", request.title.toUtf8().constData(),
                    QString(request.prompt).replace(u'\n', u' ').toUtf8().constData());
        std::fflush(stdout);
        return request.unattendedAnswer();
    }
};

} // namespace tolve::testing
