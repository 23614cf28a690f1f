// The values the system builds into its marks, packages and backup copies,
// each one setting with one default, read by every program that makes or
// checks them: the key of the keyed file mark, the system's own Base64
// alphabet and the key of the backup copies. A workstation may set them in
// section "CODIFICACION" of the shared options file KWE.INI (keys
// "ClaveMarca", "AlfabetoBase64" and "ClaveCopiaSeguridad"); a value that
// cannot serve (a mark key longer than 64 characters, an alphabet that is not
// an arrangement of the 64 standard characters, a copy key longer than the
// 40 characters a copy has room for) leaves the default in force. The writer
// and the reader of a mark, a package or a copy must agree on them, as the
// receiver of the filing file does.
#pragma once

#include <QString>

namespace gesdllext {

// The key every mark is made and checked with (22 characters by default).
QString strClaveMarca();
// The system's own order of the standard Base64 characters.
QString strAlfabetoBase64Propio();
// The key written into every backup copy and required of one on restore
// ("COP_847_2007" by default: the form, its exercise).
QString strClaveCopiaSeguridad();
// The standard alphabet of RFC 4648.
QString strAlfabetoBase64Estandar();

} // namespace gesdllext
