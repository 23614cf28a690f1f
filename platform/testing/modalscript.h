// Scripted answers to the modal windows a step of a test opens, as a user
// would give them: each answer waits for the modal window of its name (its
// objectName) to be the active one, then acts on it (types, clicks, accepts).
// The answers are given in order; a modal window that no answer is waiting
// for, or that nobody answers within the time allowed, is rejected (a
// QDialog) or closed, and noted, so a test never hangs on a window left open.
// Header-only: the window tests include it, other tests need no Qt Widgets.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qv::testing {

class ModalScript
{
public:
    using Act = std::function<void(QWidget *)>;

    explicit ModalScript(int patienceMs = 10000) : m_patienceMs(patienceMs)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
        // A window shown or activated is looked at as soon as its loop runs,
        // not at the next tick: a step with windows takes the time its code
        // takes.
        m_watcher.owner = this;
        if (qApp)
            qApp->installEventFilter(&m_watcher);
    }
    ~ModalScript()
    {
        if (qApp)
            qApp->removeEventFilter(&m_watcher);
        m_timer.stop();
    }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // The next answer: for the modal window named `window`, `act`.
    ModalScript &answer(const QString &window, Act act)
    {
        m_answers.append({window, std::move(act)});
        return *this;
    }
    // Clicks the button of that name (an element of a control array by the
    // index given) of the window.
    static Act click(const char *button, int index = -1)
    {
        return [button, index](QWidget *w) {
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>(QString::fromLatin1(button))) {
                if (index < 0 || b->property("vbIndex").toInt() == index) {
                    b->click();
                    return;
                }
            }
        };
    }

    // The windows answered, in order, and those met without an answer.
    QStringList answered() const { return m_answered; }
    QStringList unanswered() const { return m_unanswered; }
    // Answers not used yet.
    qsizetype pending() const { return m_answers.size(); }

private:
    struct Answer
    {
        QString window;
        Act act;
    };

    struct Watcher : QObject
    {
        ModalScript *owner = nullptr;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && o->isWidgetType() &&
                static_cast<QWidget *>(o)->isWindow()) {
                ModalScript *script = owner;
                QTimer::singleShot(0, &script->m_timer, [script] { script->look(); });
            }
            return false;
        }
    };

    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_waiting = nullptr;
            return;
        }
        // An answer at work (it may open windows of its own, answered
        // meanwhile) is left alone until it is done.
        m_acting.removeAll(nullptr);
        if (m_acting.contains(modal))
            return;
        if (modal != m_waiting) {
            m_waiting = modal;
            m_since.start();
        }
        if (!m_answers.isEmpty() && modal->objectName() == m_answers.first().window) {
            const Answer next = m_answers.takeFirst();
            m_answered << next.window;
            m_waiting = nullptr;
            m_acting << modal;
            // From a timer of its own: this one does not fire again while
            // its own timeout runs, and the answer may wait for a window.
            const QPointer<QWidget> target = modal;
            QTimer::singleShot(0, &m_timer, [this, target, act = next.act] {
                if (target)
                    act(target);
                m_acting.removeAll(target);
            });
            return;
        }
        if (m_since.elapsed() < m_patienceMs && !m_answers.isEmpty())
            return;
        if (m_since.elapsed() < m_patienceMs / 10)
            return;
        m_unanswered << modal->objectName();
        m_waiting = nullptr;
        if (auto dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    Watcher m_watcher;
    QList<Answer> m_answers;
    QStringList m_answered, m_unanswered;
    QPointer<QWidget> m_waiting;
    QList<QPointer<QWidget>> m_acting;
    QElapsedTimer m_since;
    int m_patienceMs;
};

} // namespace qv::testing
