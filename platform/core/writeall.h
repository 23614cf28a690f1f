// Internal to the core layer: every byte of a span to an open descriptor,
// going on after a short write or an interrupted one. The writers of whole
// files and of appended lines share it.
#pragma once

#include <span>

namespace qv::detail {

// False (errno set) at the first write that fails.
bool writeAll(int fd, std::span<const char> bytes);

} // namespace qv::detail
