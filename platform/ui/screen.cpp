// The primary screen's size; one application override cursor stands for the
// screen's pointer, and only the one pushed here is ever popped here, so
// other overrides stay balanced.
#include "platform/ui/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <iterator>

#include "platform/ui/geometry.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

int g_pointer = vbDefault;
// True while an override cursor pushed by setScreenMousePointer is on Qt's stack. It is kept apart
// from g_pointer because a nonzero pointer can be held with nothing pushed, when the process has
// no QGuiApplication.
bool g_pushed = false;

printer::Picture &iconOfScreen()
{
    static printer::Picture icon;
    return icon;
}

// Indexed by the pointer number, 0 to 15, so the order of the entries is the mapping: 11 gives
// Qt::WaitCursor. vbCustom (99) lies outside the table and is handled before it is read.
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

QCursor pointerCursor(int pointer, const printer::Picture &icon)
{
    if (pointer == vbCustom) {
        if (icon.isNull())
            return QCursor(Qt::ArrowCursor);
        const QSizeF twips = icon.size();
        // At 15 twips to a pixel, a picture of 480 by 480 twips makes a cursor of 32 by 32; the
        // lower bound of 1 keeps a tiny picture from rounding to an empty image.
        const QSize pixels(qMax(1, qRound(twips.width() / kTwipsPerPixel)),
                           qMax(1, qRound(twips.height() / kTwipsPerPixel)));
        QImage image = icon.kind() == printer::Picture::Kind::Raster && icon.image().size() == pixels
                           ? icon.image()
                           : icon.toImage(pixels);
        return QCursor(QPixmap::fromImage(image));
    }
    if (pointer < 0 || pointer >= int(std::size(kShapes)))
        throw VbError::invalidPropertyValue();
    return QCursor(kShapes[pointer]);
}

void setScreenMousePointer(int pointer)
{
    // Checked before the pushed cursor is popped, so a bad number throws with the pointer
    // unchanged.
    if (pointer != vbCustom && (pointer < 0 || pointer >= int(std::size(kShapes))))
        throw VbError::invalidPropertyValue();
    if (g_pushed) {
        QGuiApplication::restoreOverrideCursor();
        g_pushed = false;
    }
    if (pointer != vbDefault && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(pointerCursor(pointer, iconOfScreen()));
        g_pushed = true;
    }
    g_pointer = pointer;
}

printer::Picture screenMouseIcon()
{
    return iconOfScreen();
}

void setScreenMouseIcon(const printer::Picture &icon)
{
    iconOfScreen() = icon;
    // The pushed cursor was made from the previous icon, so setting 99 again pops it and pushes
    // one made from the new icon.
    if (g_pointer == vbCustom)
        setScreenMousePointer(vbCustom);
}

} // namespace qv::ui
