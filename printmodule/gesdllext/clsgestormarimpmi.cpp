/*
 * Loads identifiers from a file into a keyed list and answers whether a given one is in it.
 * Loading passes each line through AgregarIdentificador, and booMarcado normalises its argument
 * the same way, so a line " ab1" matches "AB1". Identifiers added directly last until the next
 * load, which starts from an empty list.
 */
#include "printmodule/gesdllext/clsgestormarimpmi.h"

#include "common/qlm_fini.h"
#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace gesdllext {

bool clsGestorMarImpMI::booCargarFicheroMarcas(const QString &p_strFicheroParametros)
{
    const QString strFichero = qv::vb::Trim(QLM_FINI::INI_LeerString(
        p_strFicheroParametros, QStringLiteral("KWE"), QStringLiteral("FicheroMarcasImportacion"), QString()));
    // Emptied before the file is looked at, so one that cannot be read leaves no marks from an
    // earlier load.
    m_colMarcas = ListaNombres();
    if (strFichero.isEmpty())
        return true;
    // A regular file of at most the stated size: a FIFO would block the
    // run, a link to a device would be read until memory runs out.
    const auto contenido = qv::regularfile::read(qv::paths::resolve(strFichero), kLimiteFichero);
    if (!contenido) {
        qv::MsgBox(QStringLiteral("No se puede acceder al fichero '") + strFichero + QStringLiteral("'."),
                   qv::vbInformation);
        return false;
    }
    return qv::trap(QStringLiteral("booCargarFicheroMarcas"), [&] {
        for (const QString &strLinea : QLM_STR::lstLineas(qv::codec::fromAnsi(*contenido)))
            AgregarIdentificador(strLinea);
    });
}

bool clsGestorMarImpMI::booMarcado(const QString &p_strID) const
{
    const QString strID = qv::trimmedUpper(p_strID);
    // A blank identifier is never marked, as AgregarIdentificador does not store one.
    return !strID.isEmpty() && m_colMarcas.contains(strID);
}

void clsGestorMarImpMI::AgregarIdentificador(const QString &p_strID)
{
    const QString strID = qv::trimmedUpper(p_strID);
    // Repeats stop here, before add, because the identifier is also its own key.
    if (strID.isEmpty() || m_colMarcas.contains(strID))
        return;
    m_colMarcas.add(strID, strID);
}

} // namespace gesdllext
