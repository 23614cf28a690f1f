/*
 * Turns three facts about a return into one letter by early returns, testing the KWE flag before
 * the origin.
 */
#include "services/gesmidao/clsmarcasestadisticas.h"

#include "platform/core/keyforms.h"

namespace gesmidao {

QString clsMarcasEspeciales::strMarcaEstadistica(bool p_booKWE, const QString &p_strTipoOrigen,
                                                 bool p_booImportado) const
{
    if (!p_booKWE)
        return QStringLiteral("M");
    // Origin " c " becomes "C" here, so imported gives "U".
    if (qv::trimmedUpper(p_strTipoOrigen) == QLatin1String("C"))
        return p_booImportado ? QStringLiteral("U") : QStringLiteral("V");
    return p_booImportado ? QStringLiteral("W") : QStringLiteral("X");
}

} // namespace gesmidao
