/*
 * Both creation methods first ask strGetTempPath for the folder and, when there is none, give an
 * empty path without trying to make a file. An empty result therefore covers a missing folder and
 * a failed creation alike.
 */
#include "printmodule/gesdllext/clsfictemporal.h"

#include <QFileInfo>

#include "platform/core/paths.h"
#include "platform/core/system.h"

namespace gesdllext {

QString clsFicTemporal::strGetTempPath() const
{
    const QString strCarpeta = qv::sys::tempFolder();
    if (strCarpeta.isEmpty() || !QFileInfo(strCarpeta).isDir())
        return {};
    // back() needs a text that is not empty, which the check above ensures; "/tmp" becomes
    // "/tmp/".
    return qv::paths::isSeparator(strCarpeta.back()) ? strCarpeta : strCarpeta + u'/';
}

QString clsFicTemporal::strCrear() const
{
    const QString strCarpeta = strGetTempPath();
    return strCarpeta.isEmpty() ? QString() : qv::sys::createTempFile(QStringLiteral("KWE"), strCarpeta);
}

QString clsFicTemporal::strCrearCon(const QByteArray &p_bytDatos) const
{
    const QString strCarpeta = strGetTempPath();
    return strCarpeta.isEmpty() ? QString()
                                : qv::sys::createTempFileWith(QStringLiteral("KWE"), p_bytDatos, strCarpeta);
}

} // namespace gesdllext
