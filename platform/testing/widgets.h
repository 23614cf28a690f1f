// A widget made under a parent with a name, as a form's designer makes its
// controls, and with an index when it is an element of a control array.
#pragma once

#include "platform/ui/control.h"

namespace qv::testing {

template <class W, class P> W *named(P *parent, const char *name, int index = -1)
{
    auto w = new W(parent);
    w->setObjectName(name);
    if (index >= 0)
        w->setProperty(qv::ui::kIndexProperty, index);
    return w;
}

} // namespace qv::testing
