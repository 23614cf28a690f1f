// One open, one fstat, one bounded read: the checks are made on the
// descriptor that is read, never on a name that can change in between.
#include "platform/core/readfile.h"

#include <QFile>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// Opens the name without following a link or blocking and checks the
// descriptor: a regular file of at most maxBytes.
ReadFileResult openRegular(const QString &path, qint64 maxBytes, int &fd, struct stat &st, int &err)
{
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return ReadFileResult::Missing;
        return err == ELOOP || err == ENXIO ? ReadFileResult::NotRegular : ReadFileResult::Failed;
    }
    ReadFileResult result = ReadFileResult::Read;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        result = ReadFileResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        err = EINVAL;
        result = ReadFileResult::NotRegular;
    } else if (st.st_size > maxBytes) {
        err = EFBIG;
        result = ReadFileResult::TooLarge;
    }
    if (result != ReadFileResult::Read) {
        ::close(fd);
        fd = -1;
    }
    return result;
}

} // namespace

ReadFileResult readRegularFile(const QString &path, qint64 maxBytes, QByteArray *data, int *error)
{
    data->clear();
    int ignored = 0;
    int &err = error ? *error : ignored;
    err = 0;
    int fd = -1;
    struct stat st
    {
    };
    if (const ReadFileResult opened = openRegular(path, maxBytes, fd, st, err); opened != ReadFileResult::Read)
        return opened;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // One byte past the limit tells a file that grew while it was read.
    const qint64 cap = qMin<qint64>(maxBytes, std::numeric_limits<qsizetype>::max() / 2) + 1;
    QByteArray bytes(qsizetype(qMin<qint64>(cap, st.st_size + 1)), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return ReadFileResult::Failed;
        }
        if (n == 0)
            break;
        done += n;
        if (done == bytes.size() && done < cap)
            bytes.resize(qsizetype(qMin<qint64>(cap, qint64(done) * 2)));
    }
    if (done > maxBytes) {
        err = EFBIG;
        return ReadFileResult::TooLarge;
    }
    bytes.truncate(done);
    *data = std::move(bytes);
    return ReadFileResult::Read;
}

bool isRegularFile(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

RegularFileReader::~RegularFileReader()
{
    close();
}

ReadFileResult RegularFileReader::open(const QString &path, qint64 maxBytes)
{
    close();
    m_error = 0;
    struct stat st
    {
    };
    const ReadFileResult result = openRegular(path, maxBytes, m_fd, st, m_error);
    if (result != ReadFileResult::Read)
        return result;
    // Reads of a regular file never block; the flag only kept the open
    // from waiting on a FIFO.
    (void)::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_size = st.st_size;
    m_identity = {st.st_dev, st.st_ino};
    return result;
}

qint64 RegularFileReader::read(char *buffer, qint64 max)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size_t(max));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            m_error = errno;
            return -1;
        }
    }
}

bool RegularFileReader::seek(qint64 position)
{
    if (m_fd < 0 || position < 0 || position > m_size) {
        m_error = m_fd < 0 ? EBADF : EINVAL;
        return false;
    }
    if (::lseek(m_fd, off_t(position), SEEK_SET) < 0) {
        m_error = errno;
        return false;
    }
    return true;
}

void RegularFileReader::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

} // namespace qv
