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

ReadFileResult readRegularFile(const QString &path, qint64 maxBytes, QByteArray *data, int *error)
{
    data->clear();
    int ignored = 0;
    int &err = error ? *error : ignored;
    err = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return ReadFileResult::Missing;
        return err == ELOOP || err == ENXIO ? ReadFileResult::NotRegular : ReadFileResult::Failed;
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        err = errno;
        return ReadFileResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        err = EINVAL;
        return ReadFileResult::NotRegular;
    }
    if (st.st_size > maxBytes) {
        err = EFBIG;
        return ReadFileResult::TooLarge;
    }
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

} // namespace qv
