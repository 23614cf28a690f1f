#include "platform/core/filelock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::filelock {
namespace {

struct flock lockOf(short type, Range range)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = range.start;
    fl.l_len = range.length;
    return fl;
}

short typeOf(Kind kind)
{
    return kind == Kind::Exclusive ? F_WRLCK : F_RDLCK;
}

// A scoped holder holds byte 0; a taker holds byte 1 shared while it waits,
// so a holder that lets go sees whether anyone waits for the file it would
// delete. Waiters are then granted the same file in turn, never woken all
// at once to find it deleted and race for a new one (which starved some of
// sixteen writers).
constexpr Range kHeld{0, 1};
constexpr Range kWaiting{1, 1};

// How long a lock file that another user has just made may stay without its
// permission bits: the few instructions from its creation to its chmod,
// stretched on a loaded machine.
constexpr std::chrono::milliseconds kBitsWait{200};

} // namespace

bool set(int fd, Kind kind, bool wait, Range range)
{
    struct flock fl = lockOf(typeOf(kind), range);
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool unsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

void unset(int fd, Range range)
{
    struct flock fl = lockOf(F_UNLCK, range);
    (void)::fcntl(fd, F_OFD_SETLK, &fl);
}

std::optional<Kind> conflicting(int fd, Kind kind, Range range)
{
    struct flock fl = lockOf(typeOf(kind), range);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK)
        return std::nullopt;
    return fl.l_type == F_WRLCK ? Kind::Exclusive : Kind::Shared;
}

bool stillNamed(int fd, const QByteArray &path, int folder)
{
    struct stat held, named;
    if (::fstat(fd, &held) != 0 || ::fstatat(folder, path.constData(), &named, 0) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<mode_t> permissionsOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st.st_mode & 0777;
}

int openLockFile(const QByteArray &path, std::optional<mode_t> permissions, bool *refusedByFolder)
{
    if (refusedByFolder)
        *refusedByFolder = false;
    const char *name = path.constData();
    const auto deadline = std::chrono::steady_clock::now() + kBitsWait;
    // Each round that finds the file made or removed by another taker in
    // between starts over.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = ::open(name, O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT) {
            fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions ? *permissions : 0666);
            if (fd >= 0) {
                // The umask may have taken bits away; a file system without
                // permission bits refuses this, and has nothing to give back.
                if (permissions)
                    (void)::fchmod(fd, *permissions);
                return fd;
            }
            if (errno == EEXIST)
                continue;
            if (refusedByFolder)
                *refusedByFolder = errno == EACCES || errno == EPERM || errno == EROFS;
            return -1;
        }
        // Refused a file that another user has just made: gone since (its
        // last holder deleted it), still without its bits, or given them
        // since.
        const int error = errno;
        struct stat st;
        if (error == EACCES && permissions && std::chrono::steady_clock::now() < deadline) {
            if (::stat(name, &st) != 0) {
                if (errno == ENOENT)
                    continue;
            } else if ((st.st_mode & 0777) != *permissions ||
                       ::faccessat(AT_FDCWD, name, R_OK | W_OK, AT_EACCESS) == 0) {
                ::usleep(1000);
                continue;
            }
        }
        errno = error;
        return -1;
    }
    errno = EBUSY;
    return -1;
}

ScopedExclusive::ScopedExclusive(const QString &lockPath, Mode mode, const QString &protectedFile)
    : m_path(QFile::encodeName(lockPath)), m_mode(mode)
{
    std::optional<mode_t> permissions;
    if (mode == Mode::Companion && !protectedFile.isEmpty()) {
        permissions = permissionsOf(protectedFile);
        // The companion of a folder (a lock on making files in it) is a
        // plain file: the folder's bits without execute.
        if (permissions && QFileInfo(protectedFile).isDir())
            *permissions &= 0666;
    }
    // A round starts over only when the file was deleted between its open
    // and its lock, which a holder does at most once and only when nobody
    // waits, so this ends.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = mode == Mode::Companion ? openLockFile(m_path, permissions, &m_refusedByFolder)
                                         : ::open(m_path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return;
        (void)set(fd, Kind::Shared, false, kWaiting);
        if (!set(fd, Kind::Exclusive, true, kHeld) && !unsupported(errno)) {
            ::close(fd);
            return;
        }
        unset(fd, kWaiting);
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
    // The last holder deletes the file. One who comes after this look finds
    // it gone once granted, and takes a new one: deleting it here never lets
    // two holders in at once.
    if (m_mode == Mode::Companion && !conflicting(m_fd, Kind::Exclusive, kWaiting))
        ::unlink(m_path.constData());
    ::close(m_fd);
}

Reservation::Outcome Reservation::reserve(const QString &path, std::optional<mode_t> permissions)
{
    close();
    m_error = 0;
    const QByteArray native = QFile::encodeName(path);
    const auto failed = [this](int error, Outcome outcome) {
        m_error = error;
        return outcome;
    };
    // As in ScopedExclusive, each round that finds the file replaced starts
    // over; a holder deletes it at most once per round.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // A link planted under the name is never followed (and emptied).
        const int fd =
            ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, permissions ? *permissions : 0666);
        if (fd < 0) {
            // A name that exists but cannot be opened is someone else's; any
            // other failure would repeat for every name.
            const int error = errno;
            struct stat st;
            const bool refused =
                error == EACCES || error == EPERM || error == EISDIR || error == ETXTBSY || error == ELOOP;
            return failed(error, refused && ::lstat(native.constData(), &st) == 0 ? Outcome::Taken : Outcome::Failed);
        }
        if (!set(fd, Kind::Exclusive, false)) {
            const int error = errno;
            const bool held = error == EAGAIN || error == EACCES || error == EWOULDBLOCK;
            ::close(fd);
            return failed(error, held ? Outcome::Taken : Outcome::Failed);
        }
        if (stillNamed(fd, native)) {
            if (::ftruncate(fd, 0) != 0) {
                const int error = errno;
                ::close(fd);
                return failed(error, Outcome::Failed);
            }
            // The umask may have taken bits away from a file made here; one
            // made by another user keeps its own.
            struct stat st;
            if (permissions && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != *permissions)
                (void)::fchmod(fd, *permissions);
            m_fd = fd;
            m_path = native;
            return Outcome::Reserved;
        }
        ::close(fd);
    }
    return failed(EBUSY, Outcome::Taken);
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
