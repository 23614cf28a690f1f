// Single keys of INI files through the profile layer: a read gives the value
// or the default, trimmed and at most 255 characters; a write reports whether
// it took place. A trapped failure shows its description in an untitled box.
#pragma once

#include <QString>

namespace QLM_FINI {

QString INI_LeerString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                       const QString &p_strDefecto);

// The value is written untrimmed. False when the file could not be written;
// callers that do not care may ignore it.
bool INI_EscribirString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                        const QString &p_strValor);

} // namespace QLM_FINI
