// The boxes a step showed, one line each as "title | style | prompt", so a
// test of the common classes states a whole sequence of boxes at once.
#pragma once

#include <QStringList>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

namespace common_testing {

inline QString line(const QString &title, int style, const QString &prompt)
{
    return title + QStringLiteral(" | ") + QString::number(style) + QStringLiteral(" | ") + prompt;
}

inline QStringList boxes(const qv::testing::MessageBoxRecorder &recorder)
{
    QStringList out;
    for (const qv::MessageBoxRequest &b : recorder.boxes())
        out << line(b.title, b.style, b.prompt);
    return out;
}

// The boxes of one step, recorded alone.
template <class Step> QStringList boxesOf(Step &&step)
{
    qv::testing::MessageBoxRecorder recorder;
    step();
    return boxes(recorder);
}

} // namespace common_testing
