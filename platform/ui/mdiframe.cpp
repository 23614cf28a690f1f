// The frame's menu swap and its waits. Menu entries are only moved between
// menu bars (an entry is an action, shown by any number of widgets), never
// re-parented, so each stays a control of the form that made it. A wait is
// a QEventLoop of its own, entered on top of whatever loop runs: it returns
// when its child ends it and every wait begun inside it has returned.
#include "platform/ui/mdiframe.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

namespace qv::ui {
namespace {

// A form's own menu bar: a direct child, where a form's designer puts it.
QMenuBar *menuBarOf(QWidget *form)
{
    return form ? form->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool hasMenus(QWidget *form)
{
    const QMenuBar *bar = menuBarOf(form);
    return bar && !bar->actions().isEmpty();
}

} // namespace

MdiFrame::MdiFrame(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setCentralWidget(m_area);
    menuBar();
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { updateMenus(); });
}

MdiFrame::~MdiFrame()
{
    for (Wait *wait : std::as_const(m_waits))
        wait->loop->quit();
}

QMdiSubWindow *MdiFrame::addChild(QWidget *form, bool maximised)
{
    if (QMenuBar *bar = menuBarOf(form))
        bar->hide();
    QMdiSubWindow *sub = m_area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    form->installEventFilter(this);
    // The next child becomes active once this one is gone, or none does.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { updateMenus(); }); });
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
    m_area->setActiveSubWindow(sub);
    updateMenus();
    return sub;
}

QList<QWidget *> MdiFrame::childForms() const
{
    QList<QWidget *> forms;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            forms << sub->widget();
    return forms;
}

QWidget *MdiFrame::activeChild() const
{
    QMdiSubWindow *sub = m_area->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void MdiFrame::updateMenus()
{
    QWidget *form = activeChild();
    showMenusOf(hasMenus(form) ? form : nullptr);
}

void MdiFrame::showMenusOf(QWidget *form)
{
    const bool showingChild = !m_menusShown.isNull() || !m_ownMenus.isEmpty();
    if (form ? form == m_menusShown : !showingChild)
        return;
    QMenuBar *bar = menuBar();
    const QList<QAction *> shown = bar->actions();
    if (!showingChild)
        m_ownMenus = shown;
    for (QAction *entry : shown)
        bar->removeAction(entry);
    if (form) {
        bar->addActions(menuBarOf(form)->actions());
        m_menusShown = form;
        return;
    }
    for (QAction *entry : std::as_const(m_ownMenus))
        bar->addAction(entry);
    m_ownMenus.clear();
    m_menusShown = nullptr;
}

void MdiFrame::waitFor(QWidget *child)
{
    if (!child || !child->isVisible())
        return;
    QEventLoop loop;
    Wait wait{child, &loop, false};
    m_waits.append(&wait);
    connect(child, &QObject::destroyed, &loop, &QEventLoop::quit);
    const QPointer<MdiFrame> self(this);
    loop.exec();
    if (self)
        m_waits.removeOne(&wait);
}

void MdiFrame::endWait(QWidget *child)
{
    for (Wait *wait : std::as_const(m_waits)) {
        if (wait->child == child && !wait->ended) {
            wait->ended = true;
            wait->loop->quit();
        }
    }
}

bool MdiFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A close may still be refused by the form: only one that hid it ends
    // the form's wait.
    if (event->type() == QEvent::Close) {
        const QPointer<QWidget> form = qobject_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, form] {
            if (form && !form->isVisible())
                endWait(form);
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MdiFrame::closeEvent(QCloseEvent *event)
{
    if (!m_waits.isEmpty() || !queryUnload()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

} // namespace qv::ui
