// Keys put into the input as if the user had typed them.
#pragma once

#include "platform/core/export.h"

namespace qv::ui {

// A Tab key press for the widget that has the focus, queued behind the
// events already waiting, as a typed key is: once it is handled the focus
// moves on as Tab moves it. False when no widget has the focus.
QV_EXPORT bool pressTabKey();

} // namespace qv::ui
