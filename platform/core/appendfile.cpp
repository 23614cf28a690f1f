#include "platform/core/appendfile.h"

#include "platform/core/writeall.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::appendfile {

FileAppender::FileAppender(const QString &path) : m_path(QFile::encodeName(path)) {}

FileAppender::~FileAppender()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileAppender::fail()
{
    if (m_error == 0)
        m_error = errno ? errno : EIO;
    return false;
}

bool FileAppender::open()
{
    if (m_fd >= 0)
        return true;
    // No O_CREAT: the run made the file; O_NOFOLLOW: a link put in its place
    // fails with ELOOP instead of sending the lines elsewhere.
    m_fd = ::open(m_path.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    return m_fd >= 0 || fail();
}

bool FileAppender::openCreating(bool emptied)
{
    if (m_fd >= 0)
        return true;
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting;
    // one with a reader opens and is refused by the check below.
    const int fd =
        ::open(m_path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail();
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        if (known)
            errno = EINVAL;
        fail();
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (emptied && ::ftruncate(fd, 0) != 0)) {
        fail();
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool FileAppender::write(std::span<const char> bytes)
{
    if (m_fd < 0) {
        errno = EBADF;
        return fail();
    }
    // What went on of a write that failed (a full disk) is taken off again,
    // so the file never ends in half a line.
    struct stat st;
    const bool known = ::fstat(m_fd, &st) == 0;
    if (detail::writeAll(m_fd, bytes))
        return true;
    fail();
    if (known && ::ftruncate(m_fd, st.st_size) != 0 && m_error == 0)
        fail();
    return false;
}

bool FileAppender::close()
{
    if (m_fd < 0)
        return m_error == 0;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail();
    return m_error == 0;
}

} // namespace qv::appendfile
