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

// Holds an exclusive lock on a lock file for the length of a scope, waiting
// for other holders; the last holder deletes the file. isHeld() is false when
// the file cannot be made or locked (a folder that cannot be written, a file
// system without locks): the caller decides whether to go on unserialised.
class ScopedExclusive
{
public:
    explicit ScopedExclusive(const QString &lockPath);
    ~ScopedExclusive();
    ScopedExclusive(const ScopedExclusive &) = delete;
    ScopedExclusive &operator=(const ScopedExclusive &) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    QByteArray m_path;
    int m_fd = -1;
};

} // namespace qv::filelock
