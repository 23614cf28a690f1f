// The public functions of the two libraries of the load test, one source set
// built twice (plain, and with QV_PROBE_OTHER_BUILD), as a deliverable that
// ships under two names in two builds would be.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace probe {

// The build of this library's own set: "plain" or "other".
QV_EXPORT QString ownBuild();

// "<own build>/<build of the copied set>", each found by a call from inside
// the library, which must reach the library's own copy whatever else is
// loaded.
QV_EXPORT QString whoseCopy();

} // namespace probe
