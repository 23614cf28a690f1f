// The statistics mark of a return: one letter from whether it was made by
// the program's own filing, whether it came from the installation type "C"
// (trimmed, any case) and whether it was imported.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace gesmidao {

class QV_EXPORT clsMarcasEspeciales
{
public:
    // "M" without the KWE flag; otherwise "U"/"V" for origin "C" and "W"/"X"
    // for any other, the first of each pair when imported.
    QString strMarcaEstadistica(bool p_booKWE, const QString &p_strTipoOrigen, bool p_booImportado) const;
};

} // namespace gesmidao
