/*
 * Writes whole spans with one loop behind both functions: a negative offset selects write at the
 * descriptor's own position, another selects pwrite and advances with the bytes taken. That is why
 * writeAllAt rejects a negative offset with EINVAL before the loop.
 */
#include "platform/core/writeall.h"

#include <cerrno>
#include <unistd.h>

namespace qv::detail {

namespace {

// From the descriptor's offset when `offset` is negative.
bool writeLoop(int fd, std::span<const char> bytes, off_t offset)
{
    const char *data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0) {
            // An interrupted call took no bytes, so the same ones go again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
        if (offset >= 0)
            offset += n;
    }
    return true;
}

} // namespace

bool writeAll(int fd, std::span<const char> bytes)
{
    return writeLoop(fd, bytes, -1);
}

bool writeAllAt(int fd, std::span<const char> bytes, off_t offset)
{
    return offset >= 0 ? writeLoop(fd, bytes, offset) : (errno = EINVAL, false);
}

} // namespace qv::detail
