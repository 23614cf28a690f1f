// Twips written are kept in dynamic properties beside the pixels Qt holds. A
// top-level window's frame margins are known only once the window system has
// framed it; before that its outer size is its client size.
#include "platform/ui/geometry.h"

#include <algorithm>
#include <cmath>

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace qv::ui {

namespace {

constexpr const char *kTwipsProperty[] = {"vbTwipsLeft", "vbTwipsTop", "vbTwipsWidth", "vbTwipsHeight"};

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

} // namespace

QWidget *frameOf(QWidget *form)
{
    if (auto sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return form;
}

int readTwips(QWidget *w, Axis axis)
{
    const int pixels = pixelsOf(w, axis);
    const QVariant kept = w->property(kTwipsProperty[int(axis)]);
    // Twips written earlier hold while Qt has not moved the widget since.
    if (kept.isValid() && twipsToPixels(kept.toInt()) == pixels)
        return kept.toInt();
    return pixels * kTwipsPerPixel;
}

void writeTwips(QWidget *w, Axis axis, int twips)
{
    w->setProperty(kTwipsProperty[int(axis)], twips);
    const int px = twipsToPixels(twips);
    switch (axis) {
    case Axis::Left: w->move(px, w->y()); break;
    case Axis::Top: w->move(w->x(), px); break;
    case Axis::Width: w->resize(std::max(px - frameExtra(w, axis), 0), w->height()); break;
    case Axis::Height: w->resize(w->width(), std::max(px - frameExtra(w, axis), 0)); break;
    }
}

} // namespace qv::ui
