// The message-box service of the tests: it records every box (prompt, title,
// style) and answers with scripted answers, then as nobody would (Cancel
// where a box has it, its default button otherwise), so an unscripted
// Retry/Cancel loop ends. Installing one replaces the service until it goes
// out of scope.
#pragma once

#include <QList>

#include <functional>

#include "platform/core/msgbox.h"

namespace qv::testing {

class MessageBoxRecorder : public MessageBoxService
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;

    MsgBoxResult show(const MessageBoxRequest &request) override;

    // Answers for the next boxes, in order.
    void script(QList<MsgBoxResult> answers) { m_answers += answers; }
    // Runs while each box is shown, before it is answered: what a step does
    // while a user looks at its box (another process at work, ...). An
    // empty function removes it.
    void whileShown(std::function<void(const MessageBoxRequest &)> callback) { m_whileShown = std::move(callback); }

    const QList<MessageBoxRequest> &boxes() const { return m_boxes; }
    qsizetype count() const { return m_boxes.size(); }
    const MessageBoxRequest &last() const { return m_boxes.last(); }
    QStringList titles() const;
    QStringList prompts() const;
    void clear() { m_boxes.clear(); }

private:
    MessageBoxService *m_previous;
    QList<MessageBoxRequest> m_boxes;
    QList<MsgBoxResult> m_answers;
    std::function<void(const MessageBoxRequest &)> m_whileShown;
};

} // namespace qv::testing
