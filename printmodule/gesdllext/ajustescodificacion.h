// The two values the system builds into its marks and packages, each one
// setting with one default, read by every library that makes or checks
// them: the key of the keyed file mark and the system's own Base64
// alphabet. A workstation may set them in section "CODIFICACION" of the
// shared options file KWE.INI (keys "ClaveMarca" and "AlfabetoBase64"); a
// value that cannot serve (a key longer than 64 characters, an alphabet
// that is not an arrangement of the 64 standard characters) leaves the
// default in force. The writer and the reader of a mark or a package must
// agree on them, as the receiver of the filing file does.
#pragma once

#include <QString>

namespace gesdllext {

// The key every mark is made and checked with (22 characters by default).
QString strClaveMarca();
// The system's own order of the standard Base64 characters.
QString strAlfabetoBase64Propio();
// The standard alphabet of RFC 4648.
QString strAlfabetoBase64Estandar();

} // namespace gesdllext
