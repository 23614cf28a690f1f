/*
 * Appends one line to the log in ANSI bytes, and simply returns when the file cannot be opened.
 */
#include "printmodule/gesdllext/kwelog.h"

#include <QFile>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/trap.h"

namespace gesdllext {

void EscribirLineaLog(const QString &p_strTexto)
{
    qv::trapSilently([&] {
        QFile log(QLM_FIC::strComponerRuta(QLM_FIC::strDirectorioWindows(), QStringLiteral("Kwe.log")));
        // Unbuffered sends the text and its CR LF straight to the system.
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        log.write(qv::codec::toAnsi(p_strTexto) + QByteArray("\r\n"));
    });
}

} // namespace gesdllext
