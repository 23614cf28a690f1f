// The one kind of inter-process lock of the system: an open-file-description
// lock (F_OFD_SETLK) on a lock file, the whole of it or bytes of it. It works
// between processes on one machine and, where the file system keeps POSIX
// locks, between machines. A lock file may be deleted by its last holder;
// every taker checks, once its lock is granted, that the path still names the
// file it locked, and starts over when it does not, so deleting is race-free.
// A lock file takes the permission bits of the file it protects, whatever the
// umask, so every user who may write that file may take its lock.
#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <optional>
#include <sys/types.h>

#include "platform/core/export.h"

namespace qv::filelock {

enum class Kind { Shared, Exclusive };

// Bytes of a lock file; a length of 0 reaches to its end, so the default is
// the whole file. Protocols that keep several locks on one file lock bytes.
struct Range
{
    off_t start = 0;
    off_t length = 0;
};

// Locks the range of the file open on fd; false (errno set) when not
// granted. With wait, blocks until it is granted or fails.
QV_EXPORT bool set(int fd, Kind kind, bool wait, Range range = {});
// Whether a failure of set() says the file system keeps no locks at all,
// so there is nobody to keep out.
QV_EXPORT bool unsupported(int error);
// Gives up what fd holds of the range.
QV_EXPORT void unset(int fd, Range range);
// The kind of lock that another holder has on the range and that keeps one
// of `kind` from being granted now; none when nothing does.
QV_EXPORT std::optional<Kind> conflicting(int fd, Kind kind, Range range = {});

// Whether the path (relative to the folder open on `folder`, or to the
// current folder) still names the file open on fd.
QV_EXPORT bool stillNamed(int fd, const QByteArray &path, int folder = AT_FDCWD);

// The permission bits of a file, none when it cannot be looked at.
QV_EXPORT std::optional<mode_t> permissionsOf(const QString &path);

// Opens a lock file for reading and writing, making it when missing with the
// permission bits given (none: those any new file gets). The file another
// user has just made is not open to others until it has its bits; that is
// looked at again for a moment. -1 (errno set) when it can be neither opened
// nor made; with errno EACCES, EPERM or EROFS and `refusedByFolder` set, it
// was missing and the folder cannot take it.
QV_EXPORT int openLockFile(const QByteArray &path, std::optional<mode_t> permissions, bool *refusedByFolder = nullptr);

// A file reserved for one holder's use, as a file kept open with every kind
// of sharing refused is on Windows: opened (close-on-exec, created when
// missing) without emptying it, locked exclusively without waiting, checked
// to be still named by its path (starting over when a holder deleted it
// meanwhile), and only then emptied, so a file that another holder keeps is
// never touched; a symbolic link under the name counts as taken. Ending it
// keeps the file or deletes it while the lock is still held; a kill ends
// it too, leaving the file for the next taker. A file it makes takes the
// permission bits given (those any new file gets when none), whatever the
// umask, so the users of a shared folder can take it over from one another.
class QV_EXPORT Reservation
{
public:
    enum class Outcome {
        Reserved,
        // Another holder has it, or it exists and cannot be opened for
        // writing: the caller may try another name.
        Taken,
        // The name cannot be made at all (a missing or unwritable folder, a
        // name too long): another name would fail the same way.
        Failed,
    };

    Reservation() = default;
    ~Reservation() { close(); }
    Reservation(const Reservation &) = delete;
    Reservation &operator=(const Reservation &) = delete;

    Outcome reserve(const QString &path, std::optional<mode_t> permissions = std::nullopt);
    bool isHeld() const { return m_fd >= 0; }
    // The reason (errno) of the last reserve that did not give Reserved.
    int error() const { return m_error; }
    // Ends the reservation and keeps the file.
    void close();
    // Deletes the file, then ends the reservation.
    void deleteAndClose();

    // Deletes a file that nobody has reserved (as a file kept for its
    // holder's use cannot be deleted); true when it is gone.
    static bool deleteUnlessReserved(const QString &path);

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
};

// Holds an exclusive lock on a lock file for the length of a scope, waiting
// for other holders. A companion lock file is made when missing, with the
// permission bits of the file it protects (of a folder: without execute),
// and deleted by the last holder;
// an existing file (a file locked for itself, where no companion can be
// made) is neither made nor deleted, and must be writable. isHeld() is false
// when the file cannot be made, opened or locked: the caller then does not
// write. On a file system that keeps no locks it holds the file unlocked,
// as every other writer there must.
class QV_EXPORT ScopedExclusive
{
public:
    enum class Mode { Companion, Existing };
    // `protectedFile`: the file a companion guards (it may not exist yet).
    explicit ScopedExclusive(const QString &lockPath, Mode mode = Mode::Companion, const QString &protectedFile = {});
    ~ScopedExclusive();
    ScopedExclusive(const ScopedExclusive &) = delete;
    ScopedExclusive &operator=(const ScopedExclusive &) = delete;

    bool isHeld() const { return m_fd >= 0; }
    // A companion that was missing and that its folder cannot take (a folder
    // that cannot be written): the protected file, written in place there,
    // is the one thing left to lock.
    bool refusedByFolder() const { return m_refusedByFolder; }

private:
    QByteArray m_path;
    Mode m_mode;
    int m_fd = -1;
    bool m_refusedByFolder = false;
};

} // namespace qv::filelock
