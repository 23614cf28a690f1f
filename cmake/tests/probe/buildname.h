// The build a source of the probe libraries is compiled in: "other" with
// QV_PROBE_OTHER_BUILD, "plain" without. Hidden, like every inline function
// of ours, so each library answers from its own build.
#pragma once

#include <QString>

inline QString buildName()
{
#ifdef QV_PROBE_OTHER_BUILD
    return QStringLiteral("other");
#else
    return QStringLiteral("plain");
#endif
}
