// The screen as the language has it: its size in twips, and its mouse
// pointer, which the language sets over the whole program:
// 0 gives every window its own pointer back, any other shape (11 the
// hourglass) shows over all of them until it is changed again.
#pragma once

#include "platform/core/export.h"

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
};

// The size of the screen in twips (Screen.Width, Screen.Height): the primary
// screen's, where windows are centred.
QV_EXPORT int screenWidth();
QV_EXPORT int screenHeight();

QV_EXPORT int screenMousePointer();
// 0 to 15; anything else fails with 380 (there is no custom pointer).
QV_EXPORT void setScreenMousePointer(int pointer);

} // namespace qv::ui
