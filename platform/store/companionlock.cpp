// Deleting the lock file on close is race-free because every taker checks,
// after its lock is granted, that the path still names the file it locked,
// and starts over when it does not (the file was deleted meanwhile). A
// conflict is looked at again for at most some 20 ms, never waited on.
#include "platform/store/companionlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/filelock.h"
#include "platform/store/errors.h"
#include "platform/store/testhooks.h"

namespace qv::store {
namespace {

using filelock::Kind;
using filelock::stillNamed;

std::function<void()> g_beforeLock;

bool setLock(int fd, Kind kind)
{
    return filelock::set(fd, kind, false);
}

} // namespace

void testhooks::setBeforeCompanionLock(std::function<void()> hook)
{
    g_beforeLock = std::move(hook);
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

std::unique_ptr<CompanionLock> CompanionLock::acquire(const QString &databasePath, bool exclusive, bool readOnly)
{
    const QByteArray path = QFile::encodeName(pathFor(databasePath));
    constexpr int kConflictRetries = 20;
    int conflicts = 0;
    for (int attempt = 0; attempt < 100 + kConflictRetries; ++attempt) {
        bool writable = true;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            int err = errno;
            if (!readOnly) {
                throw errors::cannotOpen(databasePath, QString::fromLocal8Bit(std::strerror(err)));
            }
            writable = false;
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return nullptr;
        }
        if (g_beforeLock)
            g_beforeLock();
        // A descriptor opened for reading can only take a shared lock.
        if (!setLock(fd, exclusive && writable ? Kind::Exclusive : Kind::Shared)) {
            int err = errno;
            bool replaced = !stillNamed(fd, path);
            ::close(fd);
            if (replaced)
                continue;
            if (err == EAGAIN || err == EACCES) {
                // The last user deleting the file holds it exclusively for a
                // moment: look again briefly before calling it in use.
                if (++conflicts <= kConflictRetries) {
                    ::usleep(1000);
                    continue;
                }
                throw errors::fileInUse(databasePath);
            }
            // The file system keeps no locks: go on as the only user we can know of.
            return nullptr;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        return std::unique_ptr<CompanionLock>(new CompanionLock(fd, path, writable));
    }
    throw errors::fileInUse(databasePath);
}

CompanionLock::~CompanionLock()
{
    // An exclusive lock granted now means nobody else uses the file.
    if (m_writable && setLock(m_fd, Kind::Exclusive) && stillNamed(m_fd, m_path))
        ::unlink(m_path.constData());
    ::close(m_fd);
}

} // namespace qv::store
