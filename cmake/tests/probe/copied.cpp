#include "cmake/tests/probe/copied.h"

namespace probecopied {

QString build()
{
#ifdef QV_PROBE_OTHER_BUILD
    return QStringLiteral("other");
#else
    return QStringLiteral("plain");
#endif
}

} // namespace probecopied
