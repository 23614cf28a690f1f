#include "platform/core/ownedfolder.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"

namespace qv::ownedfolder {

namespace {

const char kLockFile[] = ".reserva";

// Opens a folder of the parent open on `parent` without following a link.
int openFolderAt(int parent, const QByteArray &name)
{
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Deletes what the folder open on fd holds but its own lock file, the
// folders in it too (the libraries of a process whose temporary folder it
// is make theirs there), each opened without following a link; a link is
// deleted, never followed.
void emptyFolder(int fd, int depth = 0)
{
    const int listing = ::dup(fd);
    if (listing < 0)
        return;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    QList<QByteArray> folders;
    while (struct dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
            (depth == 0 && std::strcmp(name, kLockFile) == 0))
            continue;
        struct stat st;
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            folders << QByteArray(name);
        else
            (void)::unlinkat(fd, name, 0);
    }
    ::closedir(dir);
    // Deep enough for the folders any library makes; a deeper tree is left.
    if (depth >= 8)
        return;
    for (const QByteArray &name : std::as_const(folders)) {
        const int sub = openFolderAt(fd, name);
        if (sub < 0)
            continue;
        emptyFolder(sub, depth + 1);
        ::close(sub);
        (void)::unlinkat(fd, name.constData(), AT_REMOVEDIR);
    }
}

// Empties and removes the folder `name` of the base open on `base`, while its
// lock is held: the lock file goes last, then the folder.
bool removeHeld(int base, const QByteArray &name, int folder, filelock::Reservation &lock)
{
    emptyFolder(folder);
    lock.deleteAndClose();
    return ::unlinkat(base, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace

std::optional<QString> privateBase(const QString &parent, const QString &prefix, int *error)
{
    const QString path = paths::join(parent, prefix + u'-' + QString::number(::geteuid()));
    const QByteArray native = QFile::encodeName(path);
    const auto fail = [&](int e) -> std::optional<QString> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(errno);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOTDIR ? ELOOP : errno);
    struct stat st;
    int refused = 0;
    if (::fstat(fd, &st) != 0)
        refused = errno;
    else if (st.st_uid != ::geteuid())
        refused = EPERM;
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        refused = errno;
    ::close(fd);
    if (refused)
        return fail(refused);
    if (error)
        *error = 0;
    return path;
}

OwnedFolder::OwnedFolder() = default;

OwnedFolder::~OwnedFolder()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

QString OwnedFolder::lockFileName()
{
    return QString::fromLatin1(kLockFile);
}

OwnedFolder::Outcome OwnedFolder::make(const QString &base, const QString &name)
{
    m_error = 0;
    const QByteArray nativeBase = QFile::encodeName(base);
    const QByteArray nativeName = QFile::encodeName(name);
    const int baseFd = ::open(nativeBase.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (baseFd < 0) {
        m_error = errno;
        return Outcome::Failed;
    }
    const auto done = [&](Outcome outcome, int error) {
        m_error = error;
        ::close(baseFd);
        return outcome;
    };
    if (::mkdirat(baseFd, nativeName.constData(), 0700) != 0)
        return done(errno == EEXIST ? Outcome::Exists : Outcome::Failed, errno);
    const int folder = openFolderAt(baseFd, nativeName);
    if (folder < 0)
        return done(Outcome::Failed, errno);
    const QString path = paths::join(base, name);
    // A process removing abandoned folders that reserved the lock first owns
    // the folder now: it is left to that process.
    if (m_lock.reserve(paths::join(path, lockFileName()), 0600) != filelock::Reservation::Outcome::Reserved) {
        ::close(folder);
        return done(Outcome::Exists, m_lock.error());
    }
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = folder;
    m_path = path;
    m_base = base;
    m_name = name;
    return done(Outcome::Made, 0);
}

bool OwnedFolder::remove()
{
    if (m_folder < 0)
        return false;
    const int baseFd = ::open(QFile::encodeName(m_base).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool gone = false;
    if (baseFd >= 0) {
        gone = removeHeld(baseFd, QFile::encodeName(m_name), m_folder, m_lock);
        ::close(baseFd);
    } else {
        emptyFolder(m_folder);
        m_lock.deleteAndClose();
    }
    ::close(m_folder);
    m_folder = -1;
    return gone;
}

int OwnedFolder::removeAbandoned(const QString &base)
{
    const int baseFd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (baseFd < 0)
        return 0;
    const int listing = ::dup(baseFd);
    DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        ::close(baseFd);
        return 0;
    }
    QList<QByteArray> names;
    while (struct dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        names << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray &name : names) {
        const int folder = openFolderAt(baseFd, name);
        if (folder < 0)
            continue;
        filelock::Reservation lock;
        const QString lockPath = paths::join(paths::join(base, QFile::decodeName(name)), lockFileName());
        // Reserved: its maker ended (or never took it); anything else is a
        // live maker's, or not ours to judge.
        if (lock.reserve(lockPath, 0600) == filelock::Reservation::Outcome::Reserved &&
            removeHeld(baseFd, name, folder, lock))
            ++removed;
        ::close(folder);
    }
    ::close(baseFd);
    return removed;
}

} // namespace qv::ownedfolder
