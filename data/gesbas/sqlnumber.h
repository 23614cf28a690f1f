// The text of a value written unquoted into a condition: a number in the
// statement's own form ("." as decimal mark, no grouping), whatever the
// value's type. Anything that is not a number is refused, so a value can
// never carry SQL of its own.
#pragma once

#include <QString>

#include <optional>

#include "platform/core/variant.h"

namespace gesbas {

// Integers as digits, Currency and Double in the shortest text that reads back
// the same, Booleans as the number they stand for (True -1, False 0), a text
// when it is one plain SQL number once trimmed of blanks ("-5", "5.5", ".5",
// "1e3"). Null for any other value, a Double that is not finite, or a text
// that is no such number (regional forms such as "5,5" included).
std::optional<QString> sqlNumber(const qv::Variant &value);

} // namespace gesbas
