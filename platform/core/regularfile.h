// The readers of outside files (a marks file, a compressed stream, any name
// a setting or a caller gives) open regular files only, at most a stated
// size: a FIFO would block the reader for good and a device such as
// /dev/zero never ends, so anything but a regular file is refused at once
// (opened without blocking, then checked on the descriptor), and so is a
// file above the size.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

#include "platform/core/export.h"

namespace qv::regularfile {

// What a link at the name is: followed, or refused (ELOOP) where the name
// comes from data that others may write (a page image, a print file's
// values), so a link planted there never reads the file it points at.
enum class Link {
    Follow,
    Refuse,
};

// Opens the file for reading into `file` (which owns the descriptor), or
// fails with the errno in *error: EINVAL for anything but a regular file,
// EFBIG for one above `limit` bytes, ELOOP for a link refused. A file that
// grows afterwards is the reader's to stop at the limit (see Bounded).
QV_EXPORT bool open(QFile &file, const QString &path, qint64 limit, int *error = nullptr, Link link = Link::Follow);

// The whole file, refused as open() refuses it and when it holds more than
// `limit` bytes by the time it is read.
QV_EXPORT std::optional<QByteArray> read(const QString &path, qint64 limit, int *error = nullptr,
                                         Link link = Link::Follow);

// Reads of an opened file that stop at the limit: below 0 once the file
// holds more than it (the file grew after it was opened).
class QV_EXPORT Bounded
{
public:
    Bounded(QFile &file, qint64 limit) : m_file(file), m_left(limit) {}
    qint64 read(char *buffer, qint64 capacity);

private:
    QFile &m_file;
    qint64 m_left;
};

} // namespace qv::regularfile
