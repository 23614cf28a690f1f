#include "platform/core/writeall.h"

#include <cerrno>
#include <unistd.h>

namespace qv::detail {

bool writeAll(int fd, std::span<const char> bytes)
{
    const char *data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool writeAllAt(int fd, std::span<const char> bytes, off_t offset)
{
    const char *data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

} // namespace qv::detail
