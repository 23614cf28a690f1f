// Small fixture helpers: a temporary folder per test and data bases made from
// SQL text.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace qv::testing {

class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes bytes to a file of the folder and gives its path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

// Makes a data base file from SQL text and gives its path.
QString makeDatabase(const QString &path, const QString &script);

// The contents of a file, or an empty array.
QByteArray readFile(const QString &path);

// Bytes that do not shrink, the same for the same seed.
QByteArray randomBytes(qsizetype size, quint32 seed);

// Writes past the limit fail (EFBIG) while it is set: a write error at a
// chosen size.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_old;
    void (*m_signal)(int);
};

} // namespace qv::testing
