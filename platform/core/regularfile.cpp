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
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    Bounded reader(file, limit);
    qsizetype at = 0;
    for (;;) {
        if (at == bytes.size())
            bytes.resize(std::min<qint64>(limit + 1, std::max<qint64>(bytes.size() * 2, 4096)));
        const qint64 got = reader.read(bytes.data() + at, bytes.size() - at);
        if (got < 0) {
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

} // namespace qv::regularfile
