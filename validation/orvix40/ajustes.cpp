/*
 * Looks up the province code in the options file and falls back to the built-in default when the
 * read fails or the text is unfit.
 */
#include "validation/orvix40/ajustes.h"

#include "platform/core/profile.h"
#include "platform/core/trap.h"
#include "validation/orvix40/detalle.h"

namespace orvix40::ajustes {

QString strCodigoProvinciaNumFijo()
{
    const QString strDefecto = QString::fromUtf16(kCodigoProvinciaNumFijoDefecto);
    QString strCodigo;
    qv::trapSilently([&] {
        strCodigo = qv::profile::readString(QStringLiteral("KWE.INI"), QStringLiteral("Orvix40"),
                                            QStringLiteral("CodigoProvinciaNumeroFijo"), strDefecto);
    });
    // After a failed read strCodigo is still empty, so the size test covers that case and also
    // keeps both indexes in range.
    if (strCodigo.size() == 2 && detalle::esDigito(strCodigo[0]) && detalle::esDigito(strCodigo[1]))
        return strCodigo;
    return strDefecto;
}

} // namespace orvix40::ajustes
