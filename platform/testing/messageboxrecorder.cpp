/*
 * Puts itself in place as the message-box service on construction and hands the earlier one back
 * on destruction, so nested recorders must end in reverse order.
 */
#include "platform/testing/messageboxrecorder.h"

#include <QStringList>

namespace qv::testing {

MessageBoxRecorder::MessageBoxRecorder() : m_previous(messageBoxService())
{
    setMessageBoxService(this);
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxService(m_previous);
}

MsgBoxResult MessageBoxRecorder::show(const MessageBoxRequest &request)
{
    m_boxes.append(request);
    // The box is already recorded and its answer not yet picked, so the callback can still script
    // the answer to this very box.
    if (m_whileShown)
        m_whileShown(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.unattendedAnswer();
}

QStringList MessageBoxRecorder::titles() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out << b.title;
    return out;
}

QStringList MessageBoxRecorder::prompts() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out << b.prompt;
    return out;
}

} // namespace qv::testing
