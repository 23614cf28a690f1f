// The yardstick for our implode coder: the coder as it was before it was
// made faster, kept unchanged here so the bench shows the gain and checks
// that both write the same bytes.
#pragma once

#include <QByteArray>

#include <span>

#include "printmodule/gesdllext/dcl.h"

namespace qv::bench {

QByteArray baselineImplode(std::span<const char> data, gesdllext::dcl::Literals literals, int dictionarySize);

} // namespace qv::bench
