// Position and size of controls in twips, as the language keeps them. The
// model holds twips and converts to pixels only when it places a widget; a
// form measures its outer frame, as the language's Left, Top, Width and
// Height do.
#pragma once

#include "platform/core/export.h"

class QWidget;

namespace qv::ui {

// Twips per pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

enum class Axis { Left, Top, Width, Height };

// The widget whose geometry is the form's: the MDI sub-window around it, if any.
QWidget *frameOf(QWidget *form);

// Relative to the container; for a top-level window, its frame on the
// screen, title bar and borders included, whose size stays what was written
// or first read when the frame comes later. The twips written are kept while
// the widget stays where they put it, so 1001 reads back 1001 although the
// widget sits at the nearest whole pixel.
int readTwips(QWidget *w, Axis axis);
void writeTwips(QWidget *w, Axis axis, int twips);

// Sizes a window that a Qt layout lays out: its designed client size in
// twips, or more where its texts and pictures need it (a word-wrapped text
// the height it takes at that width), so that everything shows whole in any
// language and font. Fixed, the user cannot resize it. Centred on its screen
// when asked.
enum class Sizing { Resizable, Fixed };
QV_EXPORT void fitToLayout(QWidget *window, int widthTwips, int heightTwips, Sizing sizing, bool centre);

} // namespace qv::ui
