// The lock file beside a data base's real file (VEDIZE06.MDB -> VEDIZE06.ldb)
// that keeps shared and exclusive users of the file apart between processes:
// a shared open-file-description lock for shared use, an exclusive one for
// exclusive use, never waited for. The last user to let go deletes it; a
// user who comes meanwhile waits for that instead of finding the file in
// use. The lock file takes the data base's permission bits.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "platform/store/openmode.h"

namespace qv::store {

class CompanionLock
{
public:
    // The lock for a data base file; fails with 3045 when another user holds
    // it in a conflicting way, with 3051 when a writer cannot open the lock
    // file. Gives nullptr when no lock can be had at all: a read-only open in
    // a folder that cannot take a lock file, or a file system without locks.
    static std::unique_ptr<CompanionLock> acquire(const QString &databasePath, OpenMode mode);
    // Beside the file the path names in the end, links followed.
    static QString pathFor(const QString &databasePath);

    // Turns the lock held into the other kind in place, never letting go of
    // it, so nobody can come in between: to exclusive only while no other
    // user holds the file (false, and the lock stays shared, otherwise); back
    // to shared always. A lock on a file opened for reading stays shared.
    bool convert(bool exclusive);
    bool isExclusive() const { return m_exclusive; }

    ~CompanionLock();
    CompanionLock(const CompanionLock &) = delete;
    CompanionLock &operator=(const CompanionLock &) = delete;

private:
    CompanionLock(int fd, QByteArray path, bool writable, bool exclusive)
        : m_fd(fd), m_path(std::move(path)), m_writable(writable), m_exclusive(exclusive)
    {
    }
    int m_fd;
    QByteArray m_path;
    bool m_writable;
    bool m_exclusive;
};

} // namespace qv::store
