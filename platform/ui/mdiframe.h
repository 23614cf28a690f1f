// The MDI frame of a program: a main window whose client area holds the
// program's MDI children, with menus and waits as the system's frame has them.
//  - Menus: the frame's own menus sit in its menu bar. A child form that has
//    a menu bar of its own shows its menus in the frame's bar, in place of
//    the frame's, while it is the active child (its own bar stays hidden);
//    the frame's return when no child with menus is active. Every menu stays
//    a control of the form that made it.
//  - Waits: a window that behaves modally inside the frame is shown as a
//    child and waited for by a local event loop, so menus and other windows
//    stay live meanwhile and a command started then runs inside the wait.
//    Waits nest; each ends only when its own child says so (endWait), closes
//    or is deleted, and one that ends under a later wait returns once that
//    one has.
//  - Closing: refused while any wait runs (a count of them), and while
//    queryUnload() refuses; an accepted close runs unload().
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "platform/core/export.h"

class QEventLoop;
class QMdiArea;
class QMdiSubWindow;

namespace qv::ui {

class QV_EXPORT MdiFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit MdiFrame(QWidget *parent = nullptr);
    ~MdiFrame() override;

    QMdiArea *area() const { return m_area; }

    // Shows the form as a child of the frame, maximised when asked, and makes
    // it the active child. The child's sub-window is deleted, with the form,
    // when it closes.
    QMdiSubWindow *addChild(QWidget *form, bool maximised = false);
    // The forms of the children, in the order they were added.
    QList<QWidget *> childForms() const;
    // The form of the active child, or nullptr.
    QWidget *activeChild() const;

    // Waits for the child by a local event loop until endWait(child), or the
    // child closes or is deleted; returns at once for a child that is not
    // shown (never shown, closed or deleted).
    void waitFor(QWidget *child);
    // Ends the waits for that child only.
    void endWait(QWidget *child);
    // The waits running now (nested ones included).
    int waitsRunning() const { return int(m_waits.size()); }

protected:
    // Whether the frame may close now; the frame asks it once no wait runs.
    virtual bool queryUnload() { return true; }
    // Runs when a close was accepted, before the frame goes.
    virtual void unload() {}
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Wait
    {
        QPointer<QWidget> child;
        QEventLoop *loop = nullptr;
        bool ended = false;
    };
    void showMenusOf(QWidget *form);
    void updateMenus();

    QMdiArea *m_area;
    // The waits running, innermost last.
    QList<Wait *> m_waits;
    // The frame's own menu entries while a child's are shown.
    QList<QAction *> m_ownMenus;
    QPointer<QWidget> m_menusShown;
};

} // namespace qv::ui
