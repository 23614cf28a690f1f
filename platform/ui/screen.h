// The screen as the language has it: its size in twips, and its mouse
// pointer, which the language sets over the whole program:
// 0 gives every window its own pointer back, any other shape (11 the
// hourglass, 99 the picture of MouseIcon) shows over all of them until it is
// changed again.
#pragma once

#include <QCursor>

#include "platform/core/export.h"
#include "platform/printer/picture.h"

namespace qv::ui {

enum MousePointer : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbIconPointer = 4,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99,
};

// The size of the screen in twips (Screen.Width, Screen.Height): the primary
// screen's, where windows are centred.
QV_EXPORT int screenWidth();
QV_EXPORT int screenHeight();

QV_EXPORT int screenMousePointer();
// 0 to 15 or 99; anything else fails with 380.
QV_EXPORT void setScreenMousePointer(int pointer);
// The picture of the custom pointer (Screen.MouseIcon); 99 without one
// shows the arrow.
QV_EXPORT printer::Picture screenMouseIcon();
QV_EXPORT void setScreenMouseIcon(const printer::Picture &icon);

// The cursor of a pointer number, the custom one made of `icon` (its
// centre the hot spot); 380 for a number the language does not have.
QCursor pointerCursor(int pointer, const printer::Picture &icon);

} // namespace qv::ui
