// The library's own version, handed to the print processor at start-up.
#pragma once

#include "platform/core/export.h"

namespace daqv06 {

struct Version
{
    int major;
    int minor;
    int revision;
};

QV_EXPORT Version version();

} // namespace daqv06
