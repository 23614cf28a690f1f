// A control of a window named and indexed as its screen binds it (an
// element of a control array by its index, -1 for a single control).
#pragma once

#include <QString>
#include <QVariant>

#include "platform/ui/control.h"

namespace tolve {

template <class W> W *nombrado(W *p_w, const char *p_strNombre, int p_intIndice)
{
    p_w->setObjectName(QString::fromLatin1(p_strNombre));
    if (p_intIndice >= 0)
        p_w->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return p_w;
}

} // namespace tolve
