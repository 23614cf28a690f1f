// The temporary has one fixed name per target, so a killed writer's leftover
// is found without listing the folder: whoever holds the temporary's lock and
// finds the name still on the file it locked owns it. Nobody but its owner
// truncates, renames or deletes it.
#include "platform/core/safewrite.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/filelock.h"
#include "platform/core/paths.h"
#include "platform/core/writeall.h"

namespace qv::safewrite {

namespace {

bool cannotWriteFolder(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace

QString temporaryFor(const QString &target)
{
    return paths::join(paths::folderOf(target), u'.' + paths::fileName(target) + QStringLiteral(".qvtmp"));
}

bool moveInPlace(const QString &finished, const QString &target, int *error)
{
    if (::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}

FileWriter::FileWriter(const QString &path, Mode mode) : m_target(QFile::encodeName(path)), m_mode(mode) {}

FileWriter::FileWriter(int folder, const QString &name)
    : m_target(QFile::encodeName(name)), m_mode(Mode::NoFollow), m_folder(folder)
{
    // A name of the folder itself, never a path through another one.
    if (name.contains(u'/') || name == u"." || name == u"..")
        m_target.clear();
}

FileWriter::~FileWriter()
{
    abandon();
}

bool FileWriter::fail()
{
    if (m_error == 0)
        m_error = errno ? errno : EIO;
    return false;
}

void FileWriter::abandon()
{
    if (m_fd < 0)
        return;
    if (!m_inPlace)
        ::unlinkat(m_folder, m_temporary.constData(), 0); // still ours: we hold its lock
    ::close(m_fd);
    m_fd = -1;
}

bool FileWriter::openTemporary(bool targetExists, unsigned mode)
{
    m_temporary = QFile::encodeName(temporaryFor(QFile::decodeName(m_target)));
    const char *tmp = m_temporary.constData();
    // A file being made is another writer's to make: not waited for.
    const bool wait = m_mode != Mode::Create;
    // Never more open than the bits it ends with, not even while written.
    const unsigned createMode = targetExists ? mode & 0777 : m_newFileMode ? m_newFileMode : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::openat(m_folder, tmp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd < 0 && errno == EEXIST) {
            // A writer at work or a dead one's leftover: ours once we hold
            // its lock and the name is still on it (a link there is ELOOP).
            fd = ::openat(m_folder, tmp, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                continue;
        }
        if (fd < 0) {
            const int error = errno;
            struct stat st;
            if ((error == EACCES || error == EPERM) && ::fstatat(m_folder, tmp, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode)) {
                // Another user's temporary: once its writer, if any, has let
                // go, a leftover is deleted and the name made anew.
                int other = ::openat(m_folder, tmp, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                if (other >= 0) {
                    const bool locked = filelock::set(other, filelock::Kind::Shared, wait);
                    const bool left = locked && filelock::stillNamed(other, m_temporary, m_folder);
                    const bool removed = left && ::unlinkat(m_folder, tmp, 0) == 0;
                    ::close(other);
                    if (locked && (!left || removed))
                        continue;
                    if (!locked && !wait) {
                        errno = EEXIST;
                        return fail();
                    }
                }
            }
            errno = error;
            return fail();
        }
        if (filelock::set(fd, filelock::Kind::Exclusive, wait)) {
            if (!filelock::stillNamed(fd, m_temporary, m_folder)) {
                // Its owner renamed or deleted it while we waited.
                ::close(fd);
                continue;
            }
        } else if (!filelock::unsupported(errno)) {
            const int error = errno == EAGAIN && !wait ? EEXIST : errno;
            ::close(fd);
            errno = error;
            return fail();
        }
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_uid != ::geteuid()) {
            // Another user's file under the name: a leftover whose writer is
            // gone (we hold its lock), or one planted there in a shared
            // folder such as the temporary folder. Its owner could read what
            // we write, so it is never written into: it goes, and the name
            // is made anew (where it cannot go, the write fails).
            const bool removed = ::unlinkat(m_folder, tmp, 0) == 0;
            const int error = errno;
            ::close(fd);
            if (removed)
                continue;
            errno = error;
            return fail();
        }
        if (m_mode == Mode::Create && ::lstat(m_target.constData(), &st) == 0) {
            // Made meanwhile, by a writer that let go of the temporary.
            ::unlinkat(m_folder, tmp, 0);
            ::close(fd);
            errno = EEXIST;
            return fail();
        }
        // A leftover holds a dead writer's bytes and its mode.
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return fail();
        }
        if (targetExists)
            (void)::fchmod(fd, mode & 0777);
        else if (m_newFileMode)
            (void)::fchmod(fd, m_newFileMode); // a leftover of ours keeps its old bits otherwise
        m_fd = fd;
        return true;
    }
    errno = EBUSY;
    return fail();
}

bool FileWriter::openNoFollow(bool ownOnly)
{
    m_mode = Mode::NoFollow;
    // What is at the name itself: a link there is a name to replace.
    struct stat st;
    const bool present = ::fstatat(m_folder, m_target.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present && errno != ENOENT)
        return fail();
    const bool file = present && S_ISREG(st.st_mode);
    if (present && !file && !S_ISLNK(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return fail();
    }
    // A file replaced lends its bits to the new one: never another user's
    // or a second name of another file of ours.
    if (ownOnly && file && (st.st_uid != ::geteuid() || st.st_nlink != 1)) {
        errno = EPERM;
        return fail();
    }
    return openTemporary(file, file ? st.st_mode : 0);
}

namespace {

// The folder of a target, when stat can tell.
bool folderOf(const QByteArray &target, struct stat &folder)
{
    const QByteArray parent = QFile::encodeName(paths::folderOf(QFile::decodeName(target)));
    return ::stat(parent.isEmpty() ? "." : parent.constData(), &folder) == 0 && S_ISDIR(folder.st_mode);
}

// Nobody but its owner can plant or swap a name in the folder.
bool onlyMine(const struct stat &folder)
{
    return folder.st_uid == ::geteuid() && (folder.st_mode & 022) == 0;
}

} // namespace

bool FileWriter::openScratch()
{
    struct stat folder;
    const bool known = folderOf(m_target, folder);
    const bool mine = known && onlyMine(folder);
    // Others make names in a sticky folder of ours or root's (the temporary
    // folder) but never take one of ours away: a file of ours found at the
    // name stays the one there. A link there is replaced as a name; another
    // user's file or a hard link is refused, as NoFollow would keep its bits.
    const bool sticky =
        known && !mine && (folder.st_mode & S_ISVTX) != 0 && (folder.st_uid == ::geteuid() || folder.st_uid == 0);
    if (!mine && !sticky)
        return openNoFollow(false);
    // Made only where nobody else can make the name; non-blocking, so a FIFO
    // at the name is refused instead of waited on.
    const int fd =
        ::open(m_target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mine ? O_CREAT : 0),
               m_newFileMode ? m_newFileMode : 0666);
    struct stat st;
    int error = 0;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (st.st_uid != ::geteuid() || st.st_nlink != 1)
        error = EPERM; // another user's file, or one with a second name
    if (error != 0) {
        if (fd >= 0)
            ::close(fd);
        if (sticky)
            return openNoFollow(true);
        errno = error;
        return fail();
    }
    if (m_newFileMode && (st.st_mode & 0777) != m_newFileMode)
        (void)::fchmod(fd, m_newFileMode);
    m_fd = fd;
    m_inPlace = true;
    m_scratch = true;
    m_oldSize = st.st_size;
    m_keptDevice = st.st_dev;
    m_keptInode = st.st_ino;
    return true;
}

bool FileWriter::openRecycled()
{
    struct stat st;
    if (m_folder != AT_FDCWD || !folderOf(m_target, st) || !onlyMine(st))
        return openNoFollow(false);
    m_temporary = QFile::encodeName(temporaryFor(QFile::decodeName(m_target)));
    const char *tmp = m_temporary.constData();
    if (::lstat(m_target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return fail();
        }
        if (S_ISREG(st.st_mode) && (st.st_uid != ::geteuid() || st.st_nlink != 1)) {
            errno = EPERM;
            return fail();
        }
        // The file goes to the temporary's name to be written over; a link
        // stays at the name until the rename replaces it.
        if (S_ISREG(st.st_mode) && ::rename(m_target.constData(), tmp) != 0)
            return fail();
    } else if (errno != ENOENT) {
        return fail();
    }
    // What is at the temporary now: the file just moved there, a leftover of
    // ours, or nothing. Anything else goes and the name is made anew.
    const unsigned mode = m_newFileMode ? m_newFileMode : 0666;
    int fd = ::open(tmp, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)) {
        ::close(fd);
        fd = -1;
        errno = ELOOP;
    }
    if (fd < 0 && errno == ELOOP && ::unlink(tmp) == 0) {
        fd = ::open(tmp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 && ::fstat(fd, &st) != 0) {
            st.st_mode = 0;
            st.st_size = std::numeric_limits<off_t>::max(); // unknown: always cut
        }
    }
    if (fd < 0)
        return fail();
    // Keeps two writers off the temporary at one moment; it does not make
    // writers of one name at once take turns (the file goes back to its name
    // between them): a recycled name has one writer at a time.
    if (!filelock::set(fd, filelock::Kind::Exclusive, true) && !filelock::unsupported(errno)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return fail();
    }
    if (m_newFileMode && (st.st_mode & 0777) != m_newFileMode)
        (void)::fchmod(fd, m_newFileMode);
    m_fd = fd;
    m_recycled = true;
    m_oldSize = st.st_size;
    m_sync = false;
    return true;
}

// The kept descriptor serves again while the name is still on its file, of
// ours alone; else it goes, and the name is opened as the first time.
bool FileWriter::reopenKept()
{
    m_kept = false;
    struct stat st;
    if (::fstatat(m_folder, m_target.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_dev == m_keptDevice && st.st_ino == m_keptInode && st.st_nlink == 1 && st.st_uid == ::geteuid()) {
        m_oldSize = st.st_size;
        return true;
    }
    ::close(m_fd);
    m_fd = -1;
    return false;
}

bool FileWriter::open()
{
    if (m_kept && reopenKept()) {
        m_written = 0;
        m_error = 0;
        return true;
    }
    if (m_fd >= 0 || m_target.isEmpty()) {
        errno = m_target.isEmpty() ? ENOENT : EBUSY;
        return fail();
    }
    // A writer opened again starts afresh.
    m_written = 0;
    m_error = 0;
    m_inPlace = m_scratch = m_recycled = false;
    m_regular = true;
    if (m_mode == Mode::Scratch)
        return openScratch();
    if (m_mode == Mode::Recycle)
        return openRecycled();
    struct stat st;
    if (m_mode == Mode::Create) {
        if (::lstat(m_target.constData(), &st) == 0) {
            errno = EEXIST;
            return fail();
        }
        return openTemporary(false, 0);
    }
    if (m_mode == Mode::NoFollow)
        return openNoFollow(false);
    if (::lstat(m_target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *real = ::realpath(m_target.constData(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(m_target.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return fail();
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return fail();
    }
    m_regular = !exists || S_ISREG(st.st_mode);
    if (m_regular) {
        if (openTemporary(exists, st.st_mode))
            return true;
        // Only a file that exists can be written where it is.
        if (!exists || !cannotWriteFolder(m_error))
            return false;
    }
    m_fd = ::open(m_target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = 0;
        return fail();
    }
    m_inPlace = true;
    m_error = 0;
    return true;
}

bool FileWriter::write(std::span<const char> bytes)
{
    if (m_fd < 0 || m_kept) {
        errno = EBADF;
        return fail();
    }
    // A Scratch file is written by position: a kept descriptor's offset
    // stands where its last write ended.
    if (!(m_scratch ? detail::writeAllAt(m_fd, bytes, off_t(m_written)) : detail::writeAll(m_fd, bytes)))
        return fail();
    m_written += qint64(bytes.size());
    return true;
}

bool FileWriter::writeRest(QIODevice &source)
{
    constexpr qint64 kBlock = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(kBlock);
        if (block.isEmpty()) {
            errno = EIO;
            return fail();
        }
        if (!write(block))
            return false;
    }
    return true;
}

bool FileWriter::putInPlace()
{
    const char *tmp = m_temporary.constData(), *target = m_target.constData();
    if (m_mode != Mode::Create)
        return ::renameat(m_folder, tmp, m_folder, target) == 0; // a link at the name is replaced, not followed
    if (::renameat2(AT_FDCWD, tmp, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: a second name
    // never replaces one either.
    if (::link(tmp, target) != 0)
        return false;
    ::unlink(tmp);
    return true;
}

// A file written over keeps the tail of its longer old self until cut.
bool FileWriter::cutTail()
{
    return m_oldSize <= m_written || ::ftruncate(m_fd, m_written) == 0;
}

bool FileWriter::commit()
{
    if (m_fd < 0 || m_kept) {
        errno = EBADF;
        return fail();
    }
    if (m_error != 0) {
        abandon();
        return false;
    }
    if (!m_inPlace) {
        if ((m_recycled && !cutTail()) || (m_sync && ::fdatasync(m_fd) != 0) || !putInPlace()) {
            fail();
            abandon();
            return false;
        }
        ::close(m_fd); // after the rename: the lock goes with it
        m_fd = -1;
        return true;
    }
    bool ok = true;
    if (m_scratch)
        ok = cutTail();
    else if (m_regular)
        ok = ::ftruncate(m_fd, m_written) == 0 && (!m_sync || ::fdatasync(m_fd) == 0);
    if (!ok)
        fail();
    if (ok && m_scratch && m_keepOpen) {
        m_kept = true;
        return true;
    }
    if (::close(m_fd) != 0 && ok) {
        ok = false;
        fail();
    }
    m_fd = -1;
    return ok;
}

} // namespace qv::safewrite
