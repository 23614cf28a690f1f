/*
 * Stores trimmed texts by language, relying on tryAdd to leave an existing text alone and on a
 * null find result to signal a missing one.
 */
#include "validation/orvix40/clstextoidioma.h"

#include "platform/core/vb.h"

namespace orvix40 {

void clsTextoIdioma::Add(const QString &p_strIdioma, const QString &p_strTexto)
{
    m_colTextos.tryAdd(qv::vb::Trim(p_strTexto), p_strIdioma);
}

QString clsTextoIdioma::strTexto(const QString &p_strIdioma) const
{
    const QString *strTexto = m_colTextos.find(p_strIdioma);
    return strTexto ? *strTexto : QString();
}

} // namespace orvix40
