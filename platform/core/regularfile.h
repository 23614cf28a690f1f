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

#include <sys/types.h>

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

// The rest of a file open() opened, from where it stands (a caller that
// checked the descriptor first reads the very file it checked); refused as
// read() refuses it.
QV_EXPORT std::optional<QByteArray> readAll(QFile &file, qint64 limit, int *error = nullptr);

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

// Whether the name itself is a regular file (a link to one is not).
QV_EXPORT bool isRegular(const QString &path);

// What tells one file from another, whatever name reached it.
struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity &) const = default;
};

// A file read in parts from any position (a print file, whose pages are
// reached by their byte positions): opened as open() opens it, then read and
// positioned inside the size it had when opened, so a file that grows
// meanwhile is read no further.
class QV_EXPORT Reader
{
public:
    // False with error() set as open() sets it.
    bool open(const QString &path, qint64 limit, Link link = Link::Follow);
    bool isOpen() const { return m_file.isOpen(); }
    qint64 size() const { return m_size; }
    Identity identity() const { return m_identity; }
    // Up to `capacity` bytes from the position, which moves past them; 0 at
    // size(), -1 on a failure.
    qint64 read(char *buffer, qint64 capacity);
    // False for a position outside 0..size().
    bool seek(qint64 position);
    void close();
    // The errno of the last failure.
    int error() const { return m_error; }

private:
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_position = 0;
    Identity m_identity;
    int m_error = 0;
};

} // namespace qv::regularfile
