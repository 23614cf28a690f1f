// Reading a whole file that outside input names (a picture a print file
// points at, a page image looked up in a folder others may write to): the
// name is opened without following a link and without blocking, so a link
// or a FIFO planted there is refused instead of followed or waited on, and
// the data is read only when the opened descriptor is a regular file of at
// most the size the caller states.
#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace qv
