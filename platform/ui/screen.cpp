// The primary screen's size; one application override cursor stands for the
// screen's pointer, and only the one pushed here is ever popped here, so
// other overrides stay balanced.
#include "platform/ui/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <iterator>

#include "platform/ui/geometry.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

int g_pointer = vbDefault;
bool g_pushed = false;

constexpr Qt::CursorShape kShapes[] = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

QSize screenPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

int screenWidth()
{
    return screenPixels().width() * kTwipsPerPixel;
}

int screenHeight()
{
    return screenPixels().height() * kTwipsPerPixel;
}

int screenMousePointer()
{
    return g_pointer;
}

void setScreenMousePointer(int pointer)
{
    if (pointer < 0 || pointer >= int(std::size(kShapes)))
        throw VbError::invalidPropertyValue();
    if (g_pushed) {
        QGuiApplication::restoreOverrideCursor();
        g_pushed = false;
    }
    if (pointer != vbDefault && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(kShapes[pointer]));
        g_pushed = true;
    }
    g_pointer = pointer;
}

} // namespace qv::ui
