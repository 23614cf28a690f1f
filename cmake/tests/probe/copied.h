// A set that two libraries carry in different builds, as the object and
// connection libraries carry the value conversions: its public function is
// public in its own library, and a copy in every library that carries it.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace probecopied {

// "other" in the build made with QV_PROBE_OTHER_BUILD, "plain" in the other.
QV_EXPORT QString build();

} // namespace probecopied
