#include "cmake/tests/probe/probe.h"

namespace probe {

QString ownBuild()
{
#ifdef QV_PROBE_OTHER_BUILD
    return QStringLiteral("other");
#else
    return QStringLiteral("plain");
#endif
}

} // namespace probe
