/*
 * Resolves sub-folders, lists entries and removes names relative to one descriptor that each
 * Folder owns and closes. openBeneath checks the relative path first, then has openat2 resolve it
 * whole, or walks it through openOne when folders are to be made or openat2 answers ENOSYS. The
 * process-wide flag g_openat2 is the only state objects share. Failures come back as a Folder that
 * is not open, as false or as nullopt.
 */
#include "platform/core/folder.h"

#include <QFile>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#include "platform/core/folder_testhooks.h"

namespace qv::folder {

namespace {

// O_NOFOLLOW covers only the last component of a path, so plain openat gets these flags with
// single names only.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Cleared once the kernel (or a filter in front of it) lacks openat2.
std::atomic<bool> g_openat2{true};

// The path beneath the folder without a link anywhere on the way; -1 with
// ENOSYS where openat2 cannot be used.
int openat2Beneath(int folder, const char *path)
{
    if (!g_openat2.load(std::memory_order_relaxed)) {
        errno = ENOSYS;
        return -1;
    }
    // Zeroed as a whole: the kernel refuses a non-zero mode when nothing is to be created.
    struct open_how how
    {
    };
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_BENEATH;
    int fd;
    do
        fd = int(::syscall(SYS_openat2, folder, path, &how, sizeof how));
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) {
        // EPERM: a seccomp filter that refuses unknown calls. Also the
        // answer of an ordinary refusal, which openat then gives again.
        if (errno == ENOSYS)
            g_openat2.store(false, std::memory_order_relaxed);
        errno = ENOSYS;
    }
    return fd;
}

bool safeComponent(const QString &part)
{
    return !part.isEmpty() && part != u"." && part != u".." && !part.contains(u'/');
}

} // namespace

void testhooks::setOpenat2(bool use)
{
    // Setting true also undoes an earlier ENOSYS, so the next open tries openat2 again.
    g_openat2.store(use, std::memory_order_relaxed);
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Folder::Folder(Folder &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

Folder &Folder::operator=(Folder &&other) noexcept
{
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Folder Folder::open(const QString &path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    return Folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Folder Folder::openOne(const QByteArray &name, bool make) const
{
    // EEXIST may also mean a file or a link of that name; the open below turns those down.
    if (make && ::mkdirat(m_fd, name.constData(), 0777) != 0 && errno != EEXIST)
        return {};
    int fd = openat2Beneath(m_fd, name.constData());
    if (fd < 0 && errno == ENOSYS)
        fd = ::openat(m_fd, name.constData(), kFolderFlags);
    return Folder(fd);
}

Folder Folder::openBeneath(const QString &relative, bool make) const
{
    if (m_fd < 0) {
        errno = EBADF;
        return {};
    }
    // Empty parts go, so "/a//b/" gives "a", "b" and a leading slash does not make the path
    // absolute.
    QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    // Every part is checked before one is made: "a/../b" fails without leaving "a" behind.
    for (const QString &part : parts)
        if (!safeComponent(part)) {
            errno = EINVAL;
            return {};
        }
    if (parts.isEmpty())
        return Folder(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    if (!make) {
        const int fd = openat2Beneath(m_fd, QFile::encodeName(parts.join(u'/')).constData());
        if (fd >= 0 || errno != ENOSYS)
            return Folder(fd);
    }
    // One component at a time: each is opened without following a link
    // from the one opened before, never again by name.
    Folder at = openOne(QFile::encodeName(parts.first()), make);
    // The child is opened from its parent before the move assignment closes that parent. The first
    // failure ends the walk, and folders already made stay.
    for (qsizetype i = 1; i < parts.size() && at.isOpen(); ++i)
        at = at.openOne(QFile::encodeName(parts[i]), make);
    return at;
}

bool Folder::isRoot() const
{
    struct stat held, root;
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::stat("/", &root) == 0 && held.st_dev == root.st_dev &&
           held.st_ino == root.st_ino;
}

std::optional<QList<Folder::Entry>> Folder::entries() const
{
    // closedir closes the descriptor it was given, so the stream gets a duplicate and m_fd stays
    // open.
    const int fd = m_fd < 0 ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    ::rewinddir(dir); // the position is shared with the descriptor held
    QList<Entry> out;
    errno = 0;
    while (const dirent *e = ::readdir(dir)) {
        const char *name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char type = e->d_type;
        // Some file systems give no type. If the lookup fails too, the entry is still listed, with
        // every flag false.
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISREG(st.st_mode)   ? DT_REG
                       : S_ISDIR(st.st_mode) ? DT_DIR
                       : S_ISLNK(st.st_mode) ? DT_LNK
                                             : DT_UNKNOWN;
        }
        struct stat st;
        // Flags 0 follow the link: a dangling one, or one to a folder, has link set but not
        // linkToFile.
        const bool linkToFile = type == DT_LNK && ::fstatat(m_fd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
        out.append(Entry{.name = QFile::decodeName(name),
                         .regular = type == DT_REG,
                         .folder = type == DT_DIR,
                         .linkToFile = linkToFile,
                         .link = type == DT_LNK});
        // readdir returns null both at the end and on an error, and only errno tells them apart; a
        // failed fstatat above must not pass for a read error.
        errno = 0;
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    return out;
}

bool Folder::remove(const QString &name) const
{
    if (m_fd < 0 || !safeComponent(name)) {
        errno = m_fd < 0 ? EBADF : EINVAL;
        return false;
    }
    // Without AT_REMOVEDIR a folder is refused.
    return ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0) == 0;
}

bool Folder::removeFolder(const QString &name) const
{
    if (m_fd < 0 || !safeComponent(name)) {
        errno = m_fd < 0 ? EBADF : EINVAL;
        return false;
    }
    const QByteArray bytes = QFile::encodeName(name);
    struct stat st;
    // unlinkat would take a link to a folder for the folder's name and fail
    // with ENOTDIR anyway; said before it is tried.
    if (::fstatat(m_fd, bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return ::unlinkat(m_fd, bytes.constData(), AT_REMOVEDIR) == 0;
}

bool Folder::has(const QString &name) const
{
    struct stat st;
    // False also covers a lookup that failed for another reason, such as a missing permission.
    return m_fd >= 0 && safeComponent(name) &&
           ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace qv::folder
