// The one kind of inter-process lock of the system: an open-file-description
// lock (F_OFD_SETLK) on the whole of a lock file. It works between processes
// on one machine and, where the file system keeps POSIX locks, between
// machines. A lock file may be deleted by its last holder; every taker checks,
// once its lock is granted, that the path still names the file it locked, and
// starts over when it does not, so deleting is race-free.
#pragma once

#include <QByteArray>
#include <QString>

namespace qv::filelock {

enum class Kind { Shared, Exclusive };

// Locks the whole file open on fd; false (errno set) when not granted. With
// wait, blocks until it is granted or fails.
bool set(int fd, Kind kind, bool wait);

// Whether the path still names the file open on fd.
bool stillNamed(int fd, const QByteArray &path);

// A file reserved for one holder's use, as a file kept open with every kind
// of sharing refused is on Windows: opened (close-on-exec, created when
// missing) without emptying it, locked exclusively without waiting, checked
// to be still named by its path (starting over when a holder deleted it
// meanwhile), and only then emptied, so a file that another holder keeps is
// never touched; a symbolic link under the name counts as taken. Ending it
// keeps the file or deletes it while the lock is still held; a kill ends
// it too, leaving the file for the next taker.
class Reservation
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

    Outcome reserve(const QString &path);
    bool isHeld() const { return m_fd >= 0; }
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
};

// Holds an exclusive lock on a lock file for the length of a scope, waiting
// for other holders. A companion lock file is made when missing and deleted by
// the last holder; an existing file (a file locked for itself, where no
// companion can be made) is neither made nor deleted, and must be writable.
// isHeld() is false when the file cannot be made, opened or locked (a folder
// that cannot be written, a file system without locks): the caller decides
// whether to go on unserialised.
class ScopedExclusive
{
public:
    enum class Mode { Companion, Existing };
    explicit ScopedExclusive(const QString &lockPath, Mode mode = Mode::Companion);
    ~ScopedExclusive();
    ScopedExclusive(const ScopedExclusive &) = delete;
    ScopedExclusive &operator=(const ScopedExclusive &) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    QByteArray m_path;
    Mode m_mode;
    int m_fd = -1;
};

} // namespace qv::filelock
