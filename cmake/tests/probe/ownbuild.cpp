/*
 * Returns the name of the build this source is compiled in.
 */
#include "cmake/tests/probe/probe.h"

#include "cmake/tests/probe/buildname.h"

namespace probe {

QString ownBuild()
{
    return buildName();
}

} // namespace probe
