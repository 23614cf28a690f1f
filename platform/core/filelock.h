// The one kind of inter-process lock of the system: an open-file-description
// lock (F_OFD_SETLK) on the whole of a lock file. It works between processes
// on one machine and, where the file system keeps POSIX locks, between
// machines. A lock file may be deleted by its last holder; every taker checks,
// once its lock is granted, that the path still names the file it locked, and
// starts over when it does not, so deleting is race-free.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/export.h"

namespace qv::filelock {

enum class Kind { Shared, Exclusive };

// Locks the whole file open on fd; false (errno set) when not granted. With
// wait, blocks until it is granted or fails.
QV_EXPORT bool set(int fd, Kind kind, bool wait);

// Whether the path still names the file open on fd.
QV_EXPORT bool stillNamed(int fd, const QByteArray &path);

// Holds an exclusive lock on a lock file for the length of a scope, waiting
// for other holders. A companion lock file is made when missing and deleted by
// the last holder; an existing file (a file locked for itself, where no
// companion can be made) is neither made nor deleted, and must be writable.
// isHeld() is false when the file cannot be made, opened or locked (a folder
// that cannot be written, a file system without locks): the caller decides
// whether to go on unserialised.
class QV_EXPORT ScopedExclusive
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
