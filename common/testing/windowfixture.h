// What the window tests of the common classes share: widgets made under a
// parent with a name (and an index in a control array), the window model's
// names, and the boxes as lines.
#pragma once

#include <QWidget>

#include "common/testing/boxlines.h"
#include "platform/ui/window.h"

namespace common_testing {

using qv::ui::Control;
using qv::ui::Window;

template <class W, class P> W *named(P *parent, const char *name, int index = -1)
{
    auto w = new W(parent);
    w->setObjectName(name);
    if (index >= 0)
        w->setProperty(qv::ui::kIndexProperty, index);
    return w;
}

} // namespace common_testing
