// Placeholder until implemented.
#include "platform/core/vb.h"
namespace qv::vb {
QString CStr(const Variant &value) { return value.isString() ? value.asString() : QString(); }
} // namespace qv::vb
