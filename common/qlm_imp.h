// The line printer of the system's listings: one line in Courier New at a
// size and boldness on the process's printer, in twips and transparent,
// falling back to Courier at the same size and boldness where the printer
// has no Courier New; the next line starts at the left edge below it. The
// application's title is the printer's job name. Nothing is shown: a
// listing tells a failing printer once, from the failure given back.
#pragma once

#include <QString>

#include <optional>

#include "platform/core/vberror.h"

namespace QLM_IMP {

// The failure of the line's printing, if it failed; the size is in points.
std::optional<qv::VbError> ImprimirCadena(bool p_booNegrita, const QString &p_strCadena, qint32 &p_lngTama);

} // namespace QLM_IMP
