// Reading a whole file that outside input names (a picture a print file
// points at, a page image looked up in a folder others may write to): the
// name is opened without following a link and without blocking, so a link
// or a FIFO planted there is refused instead of followed or waited on, and
// the data is read only when the opened descriptor is a regular file of at
// most the size the caller states.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include "platform/core/export.h"

namespace qv {

enum class ReadFileResult {
    Read,
    Missing,    // no such file (or a folder on the way is missing)
    NotRegular, // a link, a folder, a device or a FIFO
    TooLarge,   // above the stated size
    Failed,     // no permission, or a read failed
};

// Reads the file into *data (left empty unless Read); *error, when given,
// takes the errno of a failure (EFBIG for a file above maxBytes).
QV_EXPORT ReadFileResult readRegularFile(const QString &path, qint64 maxBytes, QByteArray *data, int *error = nullptr);

// Whether the name itself is a regular file (a link to one is not).
QV_EXPORT bool isRegularFile(const QString &path);

// The same checks for a file read in parts from any position (a print file,
// whose pages are reached by their byte positions), with the identity of
// the file read, so two readers can tell one file from another.
class QV_EXPORT RegularFileReader
{
public:
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity &) const = default;
    };

    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader &) = delete;
    RegularFileReader &operator=(const RegularFileReader &) = delete;

    ReadFileResult open(const QString &path, qint64 maxBytes);
    bool isOpen() const { return m_fd >= 0; }
    // The size when opened: a file that grows meanwhile is read no further.
    qint64 size() const { return m_size; }
    Identity identity() const { return m_identity; }
    // Up to `max` bytes from the position, which moves past them; 0 at the
    // end, -1 on a failure.
    qint64 read(char *buffer, qint64 max);
    // False for a position outside 0..size().
    bool seek(qint64 position);
    void close();
    // The errno of the last failure.
    int error() const { return m_error; }

private:
    int m_fd = -1;
    qint64 m_size = 0;
    Identity m_identity;
    int m_error = 0;
};

} // namespace qv
