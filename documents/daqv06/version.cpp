/*
 * Packs the three version macros of qv/qvversion.h into one Version value.
 */
#include "documents/daqv06/version.h"

#include "qv/qvversion.h"

namespace daqv06 {

Version version()
{
    return {QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_REVISION};
}

} // namespace daqv06
