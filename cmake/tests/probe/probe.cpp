#include "cmake/tests/probe/probe.h"

#include "cmake/tests/probe/copied.h"

namespace probe {

// In a source of its own apart from ownBuild, so that the call is one that
// the dynamic linker could bind to another library's function of that name.
QString whoseCopy()
{
    return ownBuild() + u'/' + probecopied::build();
}

} // namespace probe
