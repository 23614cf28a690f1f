// The system's temporary folder and new, empty temporary files in it, each
// named "KWE" and a part nobody can guess, made exclusively and readable by
// its owner alone. It holds no state and shows nothing; every file it makes
// belongs to the caller, which deletes it.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace gesdllext {

class QV_EXPORT clsFicTemporal
{
public:
    // The temporary folder, ending with its separator; empty when there is
    // none.
    QString strGetTempPath() const;
    // The full path of a new empty file; empty when none could be made.
    QString strCrear() const;
    // The full path of a new file holding the bytes; empty, and nothing
    // left, when it could not be made or written.
    QString strCrearCon(const QByteArray &p_bytDatos) const;
};

} // namespace gesdllext
