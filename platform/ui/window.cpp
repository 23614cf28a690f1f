// Walking a form's object tree into the list of its controls, and looking
// controls up in it.
#include "platform/ui/window.h"

#include <QAbstractScrollArea>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include "platform/core/trap.h"
#include "platform/core/vberror.h"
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
    case ControlKind::Menu: return true;
    case ControlKind::Other:
        if (qobject_cast<const QMdiArea *>(o))
            return false;
        return qobject_cast<const QMenuBar *>(o) || qobject_cast<const QTabWidget *>(o) ||
               qobject_cast<const QStackedWidget *>(o) || qobject_cast<const QSplitter *>(o) ||
               qobject_cast<const QToolBar *>(o) || qobject_cast<const QStatusBar *>(o) ||
               qobject_cast<const QDockWidget *>(o) ||
               // A scroll area's contents sit in its viewport.
               QByteArray(o->metaObject()->className()) == "QScrollArea";
    default: return false;
    }
}

void collect(const QObject *parent, QList<Control> &out)
{
    for (QObject *child : parent->children()) {
        const ControlKind kind = controlKind(child);
        // Dialogs and other forms parented to this one are windows of their own.
        if (kind == ControlKind::None || kind == ControlKind::Form)
            continue;
        if (isControlName(child->objectName()))
            out.append(Control(child));
        if (descendInto(child, kind))
            collect(child, out);
    }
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
    collect(form(), out);
    return out;
}

Control Window::control(const QString &name) const
{
    bool array = false;
    for (const Control &c : controls()) {
        if (c.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!c.isArrayMember())
            return c;
        array = true;
    }
    throw array ? errors::indexRequired() : errors::controlNotFound(name);
}

Control Window::control(const QString &name, int index) const
{
    bool found = false;
    bool single = false;
    for (const Control &c : controls()) {
        if (c.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        if (!c.isArrayMember())
            single = true;
        else if (c.index() == index)
            return c;
    }
    if (!found)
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

} // namespace qv::ui
