/*
 * Makes temporary file names and remembers the latest, so that it can be emptied or deleted.
 * Borrar and booReCrear do nothing until strCrear has succeeded. Once a folder is set, by
 * setStrPath or by the first strCrear, later calls ignore their path argument.
 */
#include "validation/orvix40/clsficherotemporal.h"

#include <QFile>

#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/general.h"

namespace orvix40 {

void clsFicheroTemporal::Borrar()
{
    if (!m_booCreado)
        return;
    // A failed deletion is not reported, and the name is forgotten all the same.
    qv::trapSilently([&] { QFile::remove(m_strNF_Temporal); });
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

bool clsFicheroTemporal::booReCrear()
{
    if (!m_booCreado)
        return false;
    return qv::resultOrFalse([&] {
        QFile fichero(m_strNF_Temporal);
        // Opening for writing also creates a missing file, so this can make the file for a name
        // that was only formed from an index.
        return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate);
    });
}

QString clsFicheroTemporal::strCrear(const QString &p_strPath, const qv::Variant &p_strPrefijo,
                                     const qv::Variant &p_intIndice)
{
    // The earlier name is dropped even if this call fails; its file stays on disk, out of Borrar's
    // reach.
    m_strNF_Temporal.clear();
    m_booCreado = false;
    qv::trapSilently([&] {
        const QString strPrefijo = p_strPrefijo.isEmpty() ? QStringLiteral("_$$") : qv::vb::CStr(p_strPrefijo);
        const qint16 intIndice = p_intIndice.isEmpty() ? qint16(0) : qv::vb::CInt(p_intIndice);
        if (General::booStrVacio(m_strPath))
            m_strPath = General::booStrVacio(p_strPath) ? qv::sys::tempFolder() : p_strPath;
        const QString strCarpeta = qv::paths::resolve(qv::vb::Trim(m_strPath));
        const QString strTres = strPrefijo.left(3);
        QString strNombre;
        // Index 26 with prefix "_$$" gives "_$$1A.TMP", and -1 counts as 65535, giving
        // "_$$FFFF.TMP". On this path a prefix with a slash would lead out of the folder, so it
        // yields no name.
        if (intIndice == 0) {
            strNombre = qv::sys::createTempFile(strTres, strCarpeta, qv::sys::TempName::Hexadecimal);
        } else if (!strTres.contains(u'/') && !strTres.contains(u'\\') && !strTres.contains(QChar(0))) {
            // The name of the index's low 16 bits; nothing is made.
            strNombre = qv::paths::join(strCarpeta, strTres + QString::number(quint16(intIndice), 16).toUpper() +
                                                        QStringLiteral(".TMP"));
        }
        if (strNombre.isEmpty())
            return;
        m_strNF_Temporal = strNombre;
        m_booCreado = true;
    });
    return strNF_Temporal();
}

} // namespace orvix40
