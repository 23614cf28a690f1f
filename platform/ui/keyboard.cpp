/*
 * Queues a Tab press through Qt for the widget in focus; the queue owns the heap-made event and
 * deletes it.
 */
#include "platform/ui/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qv::ui {

bool pressTabKey()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

} // namespace qv::ui
