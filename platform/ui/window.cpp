// Walking a form's object tree into its controls, in creation order, and
// looking controls up in it. A look-up stops at the control it finds and
// makes a handle for that one alone.
#include "platform/ui/window.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "platform/ui/creationorder.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

bool isControlName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Whether the controls of a descendant belong to the window.
bool descendInto(const QObject *o, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Frame:
    case ControlKind::Container:
    case ControlKind::PictureBox:
    case ControlKind::Menu: return true;
    case ControlKind::Other:
        // An MDI area's children are windows of their own.
        return qobject_cast<const QMenuBar *>(o) || qobject_cast<const QTabWidget *>(o) ||
               qobject_cast<const QStackedWidget *>(o) || qobject_cast<const QSplitter *>(o) ||
               qobject_cast<const QToolBar *>(o) || qobject_cast<const QStatusBar *>(o) ||
               qobject_cast<const QDockWidget *>(o) ||
               // A scroll area's contents sit in its viewport.
               qobject_cast<const QScrollArea *>(o);
    default: return false;
    }
}

// Calls visit(object) for each control under parent, depth-first in creation
// order, until it answers true; gives whether it did.
template <class Visit> bool walk(const QObject *parent, Visit &visit)
{
    for (QObject *child : childrenInCreationOrder(parent)) {
        const ControlKind kind = controlKind(child);
        // Dialogs and other forms parented to this one are windows of their own.
        if (kind == ControlKind::None || kind == ControlKind::Form)
            continue;
        if (isControlName(child->objectName()) && visit(child))
            return true;
        if (descendInto(child, kind) && walk(child, visit))
            return true;
    }
    return false;
}

// Names compare without regard to case; most differ in length already.
bool hasName(const QObject *o, const QString &name)
{
    const QString own = o->objectName();
    return own.size() == name.size() && own.compare(name, Qt::CaseInsensitive) == 0;
}

bool isArrayMember(const QObject *o)
{
    return o->property(kIndexProperty).isValid();
}

} // namespace

QWidget *Window::form() const
{
    if (m_form.isNull())
        throw VbError::objectNotSet();
    return m_form.data();
}

Control Window::self() const
{
    return Control(form());
}

bool Window::isMdiChild() const
{
    return qobject_cast<QMdiSubWindow *>(form()->parentWidget()) != nullptr;
}

QList<Control> Window::controls() const
{
    QList<Control> out;
    auto add = [&](QObject *o) {
        out.append(Control(o));
        return false;
    };
    walk(form(), add);
    return out;
}

Control Window::control(const QString &name) const
{
    QObject *found = nullptr;
    bool array = false;
    auto match = [&](QObject *o) {
        if (!hasName(o, name))
            return false;
        if (!isArrayMember(o)) {
            found = o;
            return true;
        }
        array = true;
        return false;
    };
    if (walk(form(), match))
        return Control(found);
    throw array ? errors::indexRequired() : errors::controlNotFound(name);
}

Control Window::control(const QString &name, int index) const
{
    QObject *found = nullptr;
    bool named = false;
    bool single = false;
    auto match = [&](QObject *o) {
        if (!hasName(o, name))
            return false;
        named = true;
        const QVariant i = o->property(kIndexProperty);
        if (!i.isValid()) {
            single = true;
            return false;
        }
        if (i.toInt() != index)
            return false;
        found = o;
        return true;
    };
    if (walk(form(), match))
        return Control(found);
    if (!named)
        throw errors::controlNotFound(name);
    throw single ? errors::notAnArray() : errors::arrayElementMissing(index);
}

bool Window::hasControl(const QString &name) const
{
    return trapSilently([&] { control(name); });
}

bool Window::hasControl(const QString &name, int index) const
{
    return trapSilently([&] { control(name, index); });
}

ControlIndex::ControlIndex(const Window &window)
{
    const QList<Control> all = window.controls();
    m_entries.reserve(all.size());
    for (const Control &c : all) {
        QObject *o = c.object();
        Entry &e = m_entries[o->objectName().toCaseFolded()];
        const QVariant i = o->property(kIndexProperty);
        if (!i.isValid()) {
            if (!e.hasSingle) {
                e.single = c;
                e.hasSingle = true;
            }
        } else if (!e.elements.contains(i.toInt())) {
            e.elements.insert(i.toInt(), c);
        }
    }
}

Control ControlIndex::control(const QString &name) const
{
    auto it = m_entries.find(name.toCaseFolded());
    if (it == m_entries.end())
        throw errors::controlNotFound(name);
    if (!it->hasSingle)
        throw errors::indexRequired();
    return it->single;
}

Control ControlIndex::control(const QString &name, int index) const
{
    auto it = m_entries.find(name.toCaseFolded());
    if (it == m_entries.end())
        throw errors::controlNotFound(name);
    auto element = it->elements.find(index);
    if (element != it->elements.end())
        return element.value();
    throw it->hasSingle ? errors::notAnArray() : errors::arrayElementMissing(index);
}

} // namespace qv::ui
