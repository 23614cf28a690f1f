// What the window tests of the common classes share: widgets made under a
// parent with a name (and an index in a control array, platform/testing),
// the window model's names, and the boxes as lines.
#pragma once

#include <QWidget>

#include "common/testing/boxlines.h"
#include "platform/testing/widgets.h"
#include "platform/ui/window.h"

namespace common_testing {

using qv::testing::named;
using qv::ui::Control;
using qv::ui::Window;

} // namespace common_testing
