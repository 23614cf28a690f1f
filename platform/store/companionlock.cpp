// Deleting the lock file on close is race-free because every taker checks,
// after its lock is granted, that the path still names the file it locked,
// and starts over when it does not (the file was deleted meanwhile).
//
// Two bytes of the file are locked. Every user holds byte 0, shared or, for
// exclusive use, exclusively; an exclusive user holds byte 1 as well, taken
// before byte 0 and given up before it leaves. The last user to leave holds
// byte 0 exclusively for the moment it takes to delete the file. So a
// newcomer that finds byte 0 held exclusively and byte 1 free has met a user
// who is leaving, and waits for it, however long a loaded machine stretches
// that moment; any other conflict is looked at again for some 20 ms, never
// waited on.
#include "platform/store/companionlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/filelock.h"
#include "platform/store/errors.h"
#include "platform/store/testhooks.h"

namespace qv::store {
namespace {

using filelock::Kind;
using filelock::Range;
using filelock::stillNamed;

constexpr Range kUse{0, 1};
constexpr Range kExclusiveUse{1, 1};
// A user leaving holds the file for a few system calls; past this it is
// taken for a user who holds it.
constexpr std::chrono::seconds kLeavingWait{10};
constexpr int kConflictRetries = 20;
// Rounds that find the file deleted or replaced before their lock held it.
constexpr int kReplacements = 100;

std::function<void()> g_beforeLock;
std::function<void()> g_beforeRemoval;

bool take(int fd, bool exclusive)
{
    if (!exclusive)
        return filelock::set(fd, Kind::Shared, false, kUse);
    return filelock::set(fd, Kind::Exclusive, false, kExclusiveUse) && filelock::set(fd, Kind::Exclusive, false, kUse);
}

// Whether what keeps the lock from being granted is the last user deleting
// the file.
bool meetsAUserLeaving(int fd, bool exclusive)
{
    return filelock::conflicting(fd, exclusive ? Kind::Exclusive : Kind::Shared, kUse) == Kind::Exclusive &&
           !filelock::conflicting(fd, Kind::Exclusive, kExclusiveUse);
}

} // namespace

void testhooks::setBeforeCompanionLock(std::function<void()> hook)
{
    g_beforeLock = std::move(hook);
}

void testhooks::setBeforeCompanionRemoval(std::function<void()> hook)
{
    g_beforeRemoval = std::move(hook);
}

QString CompanionLock::pathFor(const QString &databasePath)
{
    // By the real file, so a second path to it (a link in another folder)
    // meets the same lock.
    QFileInfo info(databasePath);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        info.setFile(real);
    QString name = info.fileName();
    qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return info.dir().filePath(name + QStringLiteral(".ldb"));
}

std::unique_ptr<CompanionLock> CompanionLock::acquire(const QString &databasePath, OpenMode mode)
{
    const QByteArray path = QFile::encodeName(pathFor(databasePath));
    const std::optional<mode_t> permissions = filelock::permissionsOf(databasePath);
    int conflicts = 0, replacements = 0;
    std::optional<std::chrono::steady_clock::time_point> leavingSince;
    for (;;) {
        bool writable = true;
        int fd = filelock::openLockFile(path, permissions);
        if (fd < 0) {
            const int err = errno;
            if (!mode.testFlag(OpenFlag::ReadOnly))
                throw errors::cannotOpen(databasePath, QString::fromLocal8Bit(std::strerror(err)));
            writable = false;
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return nullptr;
        }
        if (g_beforeLock)
            g_beforeLock();
        // A descriptor opened for reading can only take a shared lock.
        const bool exclusive = mode.testFlag(OpenFlag::Exclusive) && writable;
        const bool granted = take(fd, exclusive);
        const int err = errno;
        if (!stillNamed(fd, path)) {
            ::close(fd);
            if (++replacements > kReplacements)
                throw errors::fileInUse(databasePath);
            continue;
        }
        if (granted)
            return std::unique_ptr<CompanionLock>(new CompanionLock(fd, path, writable, exclusive));
        if (err != EAGAIN && err != EACCES) {
            // The file system keeps no locks: go on as the only user we can know of.
            ::close(fd);
            return nullptr;
        }
        const bool leaving = meetsAUserLeaving(fd, exclusive);
        ::close(fd);
        if (leaving) {
            const auto now = std::chrono::steady_clock::now();
            if (!leavingSince)
                leavingSince = now;
            if (now - *leavingSince < kLeavingWait) {
                ::usleep(1000);
                continue;
            }
        } else if (++conflicts <= kConflictRetries) {
            ::usleep(1000);
            continue;
        }
        throw errors::fileInUse(databasePath);
    }
}

bool CompanionLock::convert(bool exclusive)
{
    if (exclusive == m_exclusive)
        return true;
    if (exclusive) {
        // Taken as an exclusive open takes them: byte 1 first, so a newcomer
        // refused meanwhile is never told that a user is leaving. Byte 0 is
        // changed from shared to exclusive in one step, or not at all.
        if (!m_writable || !filelock::set(m_fd, Kind::Exclusive, false, kExclusiveUse))
            return false;
        if (!filelock::set(m_fd, Kind::Exclusive, false, kUse)) {
            filelock::unset(m_fd, kExclusiveUse);
            return false;
        }
        m_exclusive = true;
        return true;
    }
    // Shared again in one step, then byte 1 goes, as an exclusive user leaves.
    if (!filelock::set(m_fd, Kind::Shared, false, kUse))
        return false;
    filelock::unset(m_fd, kExclusiveUse);
    m_exclusive = false;
    return true;
}

CompanionLock::~CompanionLock()
{
    // From here on a newcomer sees a user leaving, not one who holds the file.
    if (m_exclusive)
        filelock::unset(m_fd, kExclusiveUse);
    // An exclusive lock granted now means nobody else uses the file.
    if (m_writable && filelock::set(m_fd, Kind::Exclusive, false, kUse) && stillNamed(m_fd, m_path)) {
        if (g_beforeRemoval)
            g_beforeRemoval();
        ::unlink(m_path.constData());
    }
    ::close(m_fd);
}

} // namespace qv::store
