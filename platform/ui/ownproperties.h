// The members a control class of ours declares itself: the Q_PROPERTYs below
// the Qt class it is built on (a user control's, or those a subclass adds to a
// Qt control), found by name without regard to case, with their values
// carried as the language's values.
#pragma once

#include <optional>

#include <QAnyStringView>
#include <QMetaProperty>

#include "platform/core/variant.h"

namespace qv::ui {

// The most derived property of that name, so that a subclass shadows its base.
std::optional<QMetaProperty> ownProperty(const QObject *o, const QMetaObject *qtClass, QAnyStringView name);

// Fails with 13 for a value the language has no type for.
Variant readOwnProperty(const QObject *o, const QMetaProperty &p);
// Converts as the language does on assignment; 383 for a read-only property,
// 13 for a value that does not convert.
void writeOwnProperty(QObject *o, const QMetaProperty &p, const Variant &value);

} // namespace qv::ui
