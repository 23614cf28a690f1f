/*
 * Opens files by name for reading, but accepts only regular files up to a byte limit, judging the
 * opened descriptor rather than the name. The free open() makes these checks; read() and
 * Reader::open() both go through it. A whole-file read then passes through Bounded, which catches
 * growth past the limit after the check, while Reader clamps reads to the size recorded at
 * opening.
 */
#include "platform/core/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::regularfile {

namespace {

bool failed(int *error, int code)
{
    if (error)
        *error = code;
    return false;
}

} // namespace

bool open(QFile &file, const QString &path, qint64 limit, int *error, Link link)
{
    if (path.isEmpty())
        return failed(error, ENOENT);
    // Without blocking: opening a FIFO for reading waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link == Link::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        return failed(error, errno);
    struct stat st;
    int code = 0;
    // The limit is inclusive. O_NONBLOCK matters only while opening, so it is cleared once the
    // file has passed the checks.
    if (::fstat(fd, &st) != 0)
        code = errno;
    else if (!S_ISREG(st.st_mode))
        code = EINVAL;
    else if (st.st_size > limit)
        code = EFBIG;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        code = errno;
    if (code != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(error, code ? code : EIO);
    }
    return true;
}

qint64 Bounded::read(char *buffer, qint64 capacity)
{
    // One byte past the limit tells a file that grew from one that ends.
    const qint64 got = m_file.read(buffer, std::min(capacity, m_left + 1));
    if (got < 0)
        return -1;
    if (got > m_left) {
        // The failure sticks: a later read asks for 0 bytes, and 0 is still above -1.
        m_left = -1;
        return -1;
    }
    m_left -= got;
    return got;
}

std::optional<QByteArray> read(const QString &path, qint64 limit, int *error, Link link)
{
    QFile file;
    if (!open(file, path, limit, error, link))
        return std::nullopt;
    return readAll(file, limit, error);
}

std::optional<QByteArray> readAll(QFile &file, qint64 limit, int *error)
{
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    Bounded reader(file, limit);
    qsizetype at = 0;
    for (;;) {
        // A full buffer does not prove the end: 100 bytes fill a 100-byte buffer, which grows to
        // at most 4096 so the next read can return 0.
        if (at == bytes.size())
            bytes.resize(std::min<qint64>(limit + 1, std::max<qint64>(bytes.size() * 2, 4096)));
        const qint64 got = reader.read(bytes.data() + at, bytes.size() - at);
        if (got < 0) {
            // Bounded returns -1 for both causes; a file without an error of its own means the
            // limit was passed.
            failed(error, file.error() == QFileDevice::NoError ? EFBIG : EIO);
            return std::nullopt;
        }
        if (got == 0)
            break;
        at += qsizetype(got);
    }
    bytes.truncate(at);
    return bytes;
}

bool isRegular(const QString &path)
{
    struct stat st;
    // A failed lstat also gives false, whatever the reason.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Reader::open(const QString &path, qint64 limit, Link link)
{
    close();
    m_error = 0;
    if (!regularfile::open(m_file, path, limit, &m_error, link))
        return false;
    // Size and identity of the descriptor read, never of a name that can
    // change in between.
    struct stat st;
    if (::fstat(m_file.handle(), &st) != 0) {
        // Saved before close(), which can change errno but leaves m_error alone.
        m_error = errno;
        close();
        return false;
    }
    m_size = st.st_size;
    m_identity = {st.st_dev, st.st_ino};
    return true;
}

qint64 Reader::read(char *buffer, qint64 capacity)
{
    if (!m_file.isOpen()) {
        m_error = EBADF;
        return -1;
    }
    // With size 100 and position 90, a request for 64 bytes becomes 10; at 100 it becomes 0.
    const qint64 got = m_file.read(buffer, std::min(capacity, m_size - m_position));
    if (got < 0) {
        m_error = EIO;
        return -1;
    }
    m_position += got;
    return got;
}

bool Reader::seek(qint64 position)
{
    if (!m_file.isOpen() || position < 0 || position > m_size) {
        m_error = m_file.isOpen() ? EINVAL : EBADF;
        return false;
    }
    if (!m_file.seek(position)) {
        m_error = EIO;
        return false;
    }
    m_position = position;
    return true;
}

void Reader::close()
{
    m_file.close();
    m_size = 0;
    m_position = 0;
    m_identity = {};
}

} // namespace qv::regularfile
