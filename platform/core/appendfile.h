// Appending to a file: the lines of a run's data file, which the run made
// itself before it writes the first return, or the entries of an error file
// that another program named. The file is never reached through a symbolic
// link, so a name that someone else put in its place cannot redirect the
// lines; every write and the close are checked, so a full disk is a failure,
// never lost lines.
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
    // Opens the file, made when missing, for the appender's whole life: only
    // a regular file is taken (a link fails with ELOOP, a FIFO or a device
    // with EINVAL, without waiting for a reader), and with `emptied` it is
    // emptied through the same descriptor, so what is emptied is what the
    // later lines go to, whatever happens to the name meanwhile.
    bool openCreating(bool emptied);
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
