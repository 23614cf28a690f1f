// The common forms the screen library works with: rows of the screen tables
// (texts by position, or keyed by column for a format's load), row lists and
// name lists, brought into the library's namespace.
#pragma once

#include "common/registrobas.h"

namespace gespan {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

} // namespace gespan
