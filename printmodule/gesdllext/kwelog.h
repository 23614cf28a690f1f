// The barcode debug log "Kwe.log" in the Windows folder, shared by every
// program of the machine: each line, with its CR LF, is one write to the file
// opened for appending, so lines of several writers never mix. Failures are
// ignored.
#pragma once

#include <QString>

namespace gesdllext {

void EscribirLineaLog(const QString &p_strTexto);

} // namespace gesdllext
