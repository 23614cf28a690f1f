// The MDI frame: a child's menus in place of the frame's while it is active,
// and the waits for children that behave modally inside the frame: nested,
// each ended only by its own child, menus live meanwhile, and the frame
// refusing to close while any of them runs.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/testing/widgets.h"
#include "platform/ui/mdiframe.h"
#include "platform/ui/window.h"

namespace {

using qv::testing::named;
using qv::ui::MdiFrame;

QStringList titles(QMenuBar *bar)
{
    QStringList out;
    for (QAction *a : bar->actions())
        out << a->text();
    return out;
}

QMenu *menu(QWidget *form, const char *name, const char *title)
{
    QMenuBar *bar = form->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = new QMenuBar(form);
    QMenu *m = named<QMenu>(bar, name);
    m->setTitle(QString::fromLatin1(title));
    bar->addMenu(m);
    return m;
}

// A frame that counts its close requests and can be told to refuse them.
class Frame : public MdiFrame
{
public:
    Frame()
    {
        QMenu *file = named<QMenu>(menuBar(), "MnuDeclarante", 0);
        file->setTitle(QStringLiteral("Declarante"));
        menuBar()->addMenu(file);
        open = named<QAction>(file, "MnuDec", 1);
        file->addAction(open);
        resize(800, 600);
        show();
    }
    bool refuse = false;
    int unloads = 0;
    QAction *open;

protected:
    bool queryUnload() override { return !refuse; }
    void unload() override { ++unloads; }
};

QWidget *childWithMenus(const char *menuTitle)
{
    auto form = new QWidget;
    form->setObjectName(QStringLiteral("F_HIJO"));
    if (menuTitle)
        menu(form, "mnuHijo", menuTitle);
    return form;
}

TEST(MdiFrame, TheActiveChildsMenusTakeTheFramesPlace)
{
    Frame frame;
    QWidget *withMenus = childWithMenus("Lista");
    QWidget *without = childWithMenus(nullptr);
    frame.addChild(withMenus, true);
    EXPECT_EQ(titles(frame.menuBar()), QStringList{QStringLiteral("Lista")});
    EXPECT_FALSE(withMenus->findChild<QMenuBar *>()->isVisible()) << "the child's own bar stays hidden";

    frame.addChild(without);
    EXPECT_EQ(frame.activeChild(), without);
    EXPECT_EQ(titles(frame.menuBar()), QStringList{QStringLiteral("Declarante")});
    frame.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(withMenus->parentWidget()));
    EXPECT_EQ(titles(frame.menuBar()), QStringList{QStringLiteral("Lista")});

    // Each menu stays a control of the form that made it.
    EXPECT_TRUE(qv::ui::Window(&frame).hasControl(QStringLiteral("mnuDec"), 1));
    EXPECT_FALSE(qv::ui::Window(&frame).hasControl(QStringLiteral("mnuHijo")));
    EXPECT_TRUE(qv::ui::Window(withMenus).hasControl(QStringLiteral("MNUHIJO")));

    withMenus->parentWidget()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(frame.childForms(), QList<QWidget *>{without});
    EXPECT_EQ(titles(frame.menuBar()), QStringList{QStringLiteral("Declarante")});
    without->parentWidget()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(frame.childForms().isEmpty());
    EXPECT_EQ(titles(frame.menuBar()), QStringList{QStringLiteral("Declarante")});
}

// The taxpayer list opens the return list, which waits in its turn: the
// outer child ends its wait first, yet its wait returns only after the inner
// one; the frame's menus run commands inside both; the frame stays open
// until no wait runs.
TEST(MdiFrame, NestedWaitsEachEndOnlyByTheirOwnChild)
{
    Frame frame;
    QStringList steps;
    QWidget *outer = childWithMenus(nullptr);
    QWidget *inner = childWithMenus(nullptr);
    int commands = 0;
    QObject::connect(frame.open, &QAction::triggered, [&] { ++commands; });

    QTimer::singleShot(0, [&] {
        steps << QStringLiteral("outer waits");
        EXPECT_EQ(frame.waitsRunning(), 1);
        frame.addChild(inner);
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(frame.waitsRunning(), 2);
            frame.open->trigger();
            QMetaObject::invokeMethod(frame.open, &QAction::trigger, Qt::QueuedConnection);
            frame.close();
            EXPECT_TRUE(frame.isVisible()) << "refused while waits run";
            frame.endWait(outer);
            QTimer::singleShot(20, [&] {
                steps << QStringLiteral("inner still waits");
                EXPECT_EQ(frame.waitsRunning(), 2);
                frame.endWait(inner);
            });
        });
        frame.waitFor(inner);
        steps << QStringLiteral("inner returned");
    });
    frame.addChild(outer, true);
    frame.waitFor(outer);
    steps << QStringLiteral("outer returned");

    EXPECT_EQ(steps, (QStringList{QStringLiteral("outer waits"), QStringLiteral("inner still waits"),
                                  QStringLiteral("inner returned"), QStringLiteral("outer returned")}));
    EXPECT_EQ(commands, 2) << "the menus stayed live during the waits";
    EXPECT_EQ(frame.waitsRunning(), 0);
    EXPECT_EQ(frame.unloads, 0);

    frame.refuse = true;
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    frame.refuse = false;
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.unloads, 1);
}

TEST(MdiFrame, AWaitEndsWhenItsChildClosesOrIsDeleted)
{
    Frame frame;
    QWidget *closing = childWithMenus(nullptr);
    frame.addChild(closing);
    QTimer::singleShot(0, [&] {
        frame.endWait(nullptr);
        frame.endWait(&frame);
        QTimer::singleShot(10, [&] { closing->parentWidget()->close(); });
    });
    frame.waitFor(closing);
    EXPECT_EQ(frame.waitsRunning(), 0);

    QWidget *deleted = childWithMenus(nullptr);
    frame.addChild(deleted);
    QTimer::singleShot(0, [&] { delete deleted->parentWidget(); });
    frame.waitFor(deleted);
    EXPECT_EQ(frame.waitsRunning(), 0);

    auto hidden = std::make_unique<QWidget>();
    frame.waitFor(hidden.get()); // never shown: no wait
    frame.waitFor(nullptr);
}

} // namespace
