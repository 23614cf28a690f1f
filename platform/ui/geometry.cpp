// Twips written are kept in dynamic properties beside the pixels Qt holds. A
// top-level window's frame margins are known only once the window system has
// framed it (when it is shown, on some desktops later still); before that its
// outer size is its client size. The outer size the model wrote, or first
// read, is kept with the frame's share of it at that time, so that when the
// frame arrives the client area gives up the frame's share and the window's
// Width and Height read the same before and after it is shown.
#include "platform/ui/geometry.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace qv::ui {

namespace {

constexpr const char *kTwipsProperty[] = {"vbTwipsLeft", "vbTwipsTop", "vbTwipsWidth", "vbTwipsHeight"};
// The frame's share of a top-level window's kept width and height, in pixels.
constexpr const char *kFrameProperty[] = {nullptr, nullptr, "vbFrameWidth", "vbFrameHeight"};

constexpr bool isSize(Axis axis)
{
    return axis == Axis::Width || axis == Axis::Height;
}

int twipsToPixels(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

// What the frame adds to the client size of a top-level window.
int frameExtra(const QWidget *w, Axis axis)
{
    if (!w->isWindow())
        return 0;
    const QRect frame = w->frameGeometry();
    return axis == Axis::Width ? frame.width() - w->width() : frame.height() - w->height();
}

int clientPixels(const QWidget *w, Axis axis)
{
    return axis == Axis::Width ? w->width() : w->height();
}

int pixelsOf(const QWidget *w, Axis axis)
{
    // pos() of a window is already its frame's.
    switch (axis) {
    case Axis::Left: return w->x();
    case Axis::Top: return w->y();
    case Axis::Width: return w->width() + frameExtra(w, axis);
    case Axis::Height: return w->height() + frameExtra(w, axis);
    }
    return 0;
}

void resizeClient(QWidget *w, Axis axis, int pixels)
{
    if (axis == Axis::Width)
        w->resize(std::max(pixels, 0), w->height());
    else
        w->resize(w->width(), std::max(pixels, 0));
}

// Takes a frame that came after the outer size was kept out of the client
// area, while the client is as the kept size left it: a window resized since
// (by its user or by code) is measured afresh instead.
void keepOuterSize(QWidget *w)
{
    for (Axis axis : {Axis::Width, Axis::Height}) {
        const QVariant twips = w->property(kTwipsProperty[int(axis)]);
        const QVariant keptFrame = w->property(kFrameProperty[int(axis)]);
        if (!twips.isValid() || !keptFrame.isValid())
            continue;
        const int frame = frameExtra(w, axis);
        if (frame == keptFrame.toInt())
            continue;
        const int outer = twipsToPixels(twips.toInt());
        if (clientPixels(w, axis) != std::max(outer - keptFrame.toInt(), 0))
            continue;
        w->setProperty(kFrameProperty[int(axis)], frame);
        resizeClient(w, axis, outer - frame);
    }
}

// Watches a window whose outer size is kept for the frame's arrival.
class FrameWatcher : public QObject
{
public:
    explicit FrameWatcher(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: keepOuterSize(static_cast<QWidget *>(watched)); break;
        default: break;
        }
        return false;
    }
};

void keepSize(QWidget *w, Axis axis, int twips)
{
    const bool watched = w->property(kFrameProperty[int(Axis::Width)]).isValid() ||
                         w->property(kFrameProperty[int(Axis::Height)]).isValid();
    w->setProperty(kTwipsProperty[int(axis)], twips);
    w->setProperty(kFrameProperty[int(axis)], frameExtra(w, axis));
    if (!watched)
        new FrameWatcher(w);
}

} // namespace

QWidget *frameOf(QWidget *form)
{
    if (auto sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return form;
}

int readTwips(QWidget *w, Axis axis)
{
    const bool keptWindowSize = isSize(axis) && w->isWindow();
    if (keptWindowSize)
        keepOuterSize(w);
    const int pixels = pixelsOf(w, axis);
    const QVariant kept = w->property(kTwipsProperty[int(axis)]);
    // Twips written earlier hold while Qt has not moved the widget since.
    if (kept.isValid() && twipsToPixels(kept.toInt()) == pixels)
        return kept.toInt();
    if (keptWindowSize)
        keepSize(w, axis, pixels * kTwipsPerPixel);
    return pixels * kTwipsPerPixel;
}

void writeTwips(QWidget *w, Axis axis, int twips)
{
    if (isSize(axis) && w->isWindow())
        keepSize(w, axis, twips);
    else
        w->setProperty(kTwipsProperty[int(axis)], twips);
    const int px = twipsToPixels(twips);
    switch (axis) {
    case Axis::Left: w->move(px, w->y()); break;
    case Axis::Top: w->move(w->x(), px); break;
    case Axis::Width:
    case Axis::Height: resizeClient(w, axis, px - frameExtra(w, axis)); break;
    }
}

void fitToLayout(QWidget *window, int widthTwips, int heightTwips, Sizing sizing, bool centre)
{
    QLayout *layout = window->layout();
    if (!layout)
        return;
    layout->activate();
    const QSize least = layout->totalMinimumSize();
    const int width = std::max(twipsToPixels(widthTwips), least.width());
    int height = std::max(twipsToPixels(heightTwips), least.height());
    if (layout->hasHeightForWidth())
        height = std::max(height, layout->totalHeightForWidth(width));
    if (sizing == Sizing::Fixed)
        window->setFixedSize(width, height);
    else
        window->resize(width, height);
    if (centre) {
        if (const QScreen *screen = window->screen())
            window->move(screen->availableGeometry().center() - window->frameGeometry().center() + window->pos());
    }
}

} // namespace qv::ui
