/*
 * Returns the build name fixed when this source is compiled.
 */
#include "cmake/tests/probe/copied.h"

#include "cmake/tests/probe/buildname.h"

namespace probecopied {

QString build()
{
    return buildName();
}

} // namespace probecopied
