// The message-box service of a benchmark whose data never fails: a box would
// be a fault of the data, and showing it would be timed, so the first one
// stops the run with its title and text. A benchmark declares one object.
#pragma once

#include <QtGlobal>

#include "platform/core/msgbox.h"

namespace qv::bench {

struct NoBoxes : qv::MessageBoxService
{
    NoBoxes() { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        qFatal("unexpected box: %s | %s", qPrintable(request.title), qPrintable(request.prompt));
    }
};

} // namespace qv::bench
