// A window of the system as its code sees it: a form widget, top-level or the
// contents of a QMdiSubWindow, with its size in twips, its caption and its
// controls. Controls are the named descendants in creation order, found by
// name or by name and index of a control array; a name or index that the
// window lacks fails with the language's error (730, 340, 343 or 450).
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ui/control.h"

namespace qv::ui {

class QV_EXPORT Window
{
public:
    Window() = default;
    explicit Window(QWidget *form) : m_form(form) {}

    bool isAlive() const { return !m_form.isNull(); }
    // Fails with 91 when the form has been deleted.
    QWidget *form() const;

    // The form itself as a control (kind Form): Caption, Tag, Enabled, ...
    Control self() const;

    QString caption() const { return self().caption(); }
    void setCaption(const QString &caption) const { self().setCaption(caption); }
    // The outer size in twips, as the language reports a form's Width and
    // Height: a top-level form's frame, title bar and borders included (taken
    // from the client area when the window system frames it, so the size
    // reads the same before and after the form is shown); an MDI child's
    // sub-window.
    int width() const { return self().width(); }
    int height() const { return self().height(); }
    void setWidth(int twips) const { self().setWidth(twips); }
    void setHeight(int twips) const { self().setHeight(twips); }

    bool isMdiChild() const;

    // Depth-first, in creation order (raising a widget does not move it).
    // Only containers (frames, plain widgets, menus and menu bars, tab and
    // scroll areas) are descended into, so the inner widgets of a combo box or
    // a user control are not controls here; neither are other windows
    // parented to this one, nor Qt's own "qt_" helpers.
    QList<Control> controls() const;

    // Names compare without regard to case. control(name) is the single
    // control of that name: 730 when there is none, 450 when the name is a
    // control array (it needs an index). control(name, index) is an element
    // of a control array:
    // 730 when the name is unknown, 343 when it is not an array, 340 when the
    // array lacks the index.
    Control control(const QString &name) const;
    Control control(const QString &name, int index) const;
    bool hasControl(const QString &name) const;
    bool hasControl(const QString &name, int index) const;

private:
    QPointer<QWidget> m_form;
};

// A window's controls by name and index at the cost of one walk, for a pass
// that finds many of them (laying out, restoring states): it answers, with
// the same failures, what control(name) and control(name, index) answered
// when it was made. A control deleted since fails through its handle (91).
class QV_EXPORT ControlIndex
{
public:
    explicit ControlIndex(const Window &window);

    Control control(const QString &name) const;
    Control control(const QString &name, int index) const;

private:
    struct Entry
    {
        Control single; // the first control of the name outside an array
        bool hasSingle = false;
        QHash<int, Control> elements; // the first element of each index
    };
    QHash<QString, Entry> m_entries; // by case-folded name
};

} // namespace qv::ui
