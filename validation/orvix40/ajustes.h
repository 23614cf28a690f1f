// The settings of the library that the system leaves to the implementer,
// each with one default shared by every build: read from the options file
// shared by the help programs (KWE.INI in the Windows folder), section
// "Orvix40", and taken only when well-formed.
#pragma once

#include <QString>

namespace orvix40::ajustes {

// The two-digit code of the province that issues fixed numbers: key
// "CodigoProvinciaNumeroFijo", default "48"; anything but two digits gives
// the default.
QString strCodigoProvinciaNumFijo();

inline constexpr char16_t kCodigoProvinciaNumFijoDefecto[] = u"48";

} // namespace orvix40::ajustes
