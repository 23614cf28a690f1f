// Appending to a file that exists: the lines of a run's data file, which the
// run made itself before it writes the first return. The file is never
// created here and never reached through a symbolic link, so a name that
// someone else put in its place cannot redirect the lines; every write and
// the close are checked, so a full disk is a failure, never lost lines.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/export.h"

#include <span>

namespace qv::appendfile {

class QV_EXPORT FileAppender
{
public:
    explicit FileAppender(const QString &path);
    // Closes a file still open, without telling how that went.
    ~FileAppender();
    FileAppender(const FileAppender &) = delete;
    FileAppender &operator=(const FileAppender &) = delete;

    // False when the file is missing, is a link, or cannot be written.
    bool open();
    // All the bytes, or false with none of them left in the file.
    bool write(std::span<const char> bytes);
    // False when a write still pending failed as the file closed.
    bool close();

    // The errno of the first failure, 0 without one.
    int error() const { return m_error; }

private:
    bool fail();

    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace qv::appendfile
