// A message-box service for the fuzz targets: boxes are answered without
// being shown, so a run is not slowed by writing them out. Each gets its
// default button, or with `unattended` the answer of a box nobody answers
// (Cancel where it has one, so a Retry never loops).
#pragma once

#include "platform/core/msgbox.h"

struct SilentBoxes : qv::MessageBoxService
{
    explicit SilentBoxes(bool unattended = false) : m_unattended(unattended) { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        return m_unattended ? request.unattendedAnswer() : request.defaultAnswer();
    }

private:
    bool m_unattended;
};
