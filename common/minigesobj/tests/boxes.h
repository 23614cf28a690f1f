// The boxes a step showed, one line each as "title | style | prompt", so a
// test states a whole sequence of boxes at once.
#pragma once

#include <QStringList>

#include "platform/testing/messageboxrecorder.h"

namespace minigesobj::testing {

inline QStringList boxes(const qv::testing::MessageBoxRecorder &recorder)
{
    QStringList out;
    for (const qv::MessageBoxRequest &b : recorder.boxes())
        out << b.title + QStringLiteral(" | ") + QString::number(b.style) + QStringLiteral(" | ") + b.prompt;
    return out;
}

template <class Step> QStringList boxesOf(Step &&step)
{
    qv::testing::MessageBoxRecorder recorder;
    step();
    return boxes(recorder);
}

} // namespace minigesobj::testing

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(" ;; ").toStdString() << '}';
}
