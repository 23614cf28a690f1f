// Internal to the core layer: every byte of a span to an open descriptor,
// going on after a short write or an interrupted one. The writers of whole
// files and of appended lines share it.
#pragma once

#include <span>
#include <sys/types.h>

namespace qv::detail {

// False (errno set) at the first write that fails.
bool writeAll(int fd, std::span<const char> bytes);
// The same from a place of the file, leaving the descriptor's offset alone.
bool writeAllAt(int fd, std::span<const char> bytes, off_t offset);

} // namespace qv::detail
