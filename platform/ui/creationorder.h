// The order in which a widget's children were made. Qt keeps children in
// stacking order (raise() moves a widget to the end), while the language
// lists a window's controls in the order they were created.
#pragma once

#include <QObjectList>

namespace qv::ui {

// The children of `parent` in the order they joined it; children that joined
// before the application started keep Qt's order, ahead of the others.
QObjectList childrenInCreationOrder(const QObject *parent);

} // namespace qv::ui
