// A message-box service for the fuzz targets: boxes are answered with their
// default button and not shown, so a run is not slowed by writing them out.
#pragma once

#include "platform/core/msgbox.h"

struct SilentBoxes : qv::MessageBoxService
{
    SilentBoxes() { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override { return request.defaultAnswer(); }
};
