#include "platform/core/filelock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::filelock {

bool set(int fd, Kind kind, bool wait)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = kind == Kind::Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held, named;
    if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

ScopedExclusive::ScopedExclusive(const QString &lockPath, Mode mode) : m_path(QFile::encodeName(lockPath)), m_mode(mode)
{
    // Each round that finds the file replaced by a newer one starts over; a
    // holder deletes (or a writer replaces) it at most once per round, so
    // this ends.
    const int flags = mode == Mode::Companion ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDWR | O_CLOEXEC;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = ::open(m_path.constData(), flags, 0666);
        if (fd < 0)
            return;
        if (!set(fd, Kind::Exclusive, true)) {
            ::close(fd);
            return;
        }
        if (stillNamed(fd, m_path)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

ScopedExclusive::~ScopedExclusive()
{
    if (m_fd < 0)
        return;
    // Waiters hold the same file open and find it gone once granted, then
    // take a new one: deleting it here never lets two holders in at once.
    if (m_mode == Mode::Companion)
        ::unlink(m_path.constData());
    ::close(m_fd);
}

Reservation::Outcome Reservation::reserve(const QString &path)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    // As in ScopedExclusive, each round that finds the file replaced starts
    // over; a holder deletes it at most once per round.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // A link planted under the name is never followed (and emptied).
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            // A name that exists but cannot be opened is someone else's; any
            // other failure would repeat for every name.
            const int error = errno;
            struct stat st;
            const bool refused =
                error == EACCES || error == EPERM || error == EISDIR || error == ETXTBSY || error == ELOOP;
            return refused && ::lstat(native.constData(), &st) == 0 ? Outcome::Taken : Outcome::Failed;
        }
        if (!set(fd, Kind::Exclusive, false)) {
            const bool held = errno == EAGAIN || errno == EACCES || errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Outcome::Taken : Outcome::Failed;
        }
        if (stillNamed(fd, native)) {
            if (::ftruncate(fd, 0) != 0) {
                ::close(fd);
                return Outcome::Failed;
            }
            m_fd = fd;
            m_path = native;
            return Outcome::Reserved;
        }
        ::close(fd);
    }
    return Outcome::Taken;
}

void Reservation::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

void Reservation::deleteAndClose()
{
    if (m_fd < 0)
        return;
    if (stillNamed(m_fd, m_path))
        ::unlink(m_path.constData());
    close();
}

bool Reservation::deleteUnlessReserved(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT;
    bool gone = false;
    if (set(fd, Kind::Exclusive, false) && stillNamed(fd, native))
        gone = ::unlink(native.constData()) == 0;
    ::close(fd);
    return gone;
}

} // namespace qv::filelock
