// Compresses one file into another, and restores it, in the PKWARE Data
// Compression Library format with the system's settings (a 4096-byte
// dictionary, ASCII literals), by our own coder (dcl.h). The compressed form
// travels inside the barcode images and the backup copies, so what
// bPKWExtract restores is byte for byte what bPKWCompress was given. Each
// target is written beside itself and put in place only when the whole
// stream was written or read to its end, so a failure or a kill leaves the
// target absent or as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/export.h"

namespace gesdllext {

class QV_EXPORT clsCompresorPkware
{
public:
    bool bPKWExtract(const QString &sSource, const QString &sDestiny);
    bool bPKWCompress(const QString &sSource, const QString &sDestiny);
    // The compressed form of bytes in memory, as bPKWCompress writes it;
    // empty on failure.
    static QByteArray bytPKWCompress(const QByteArray &bytDatos);
};

} // namespace gesdllext
