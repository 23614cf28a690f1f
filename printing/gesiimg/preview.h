// The preview window of a print file (F_PREVIEW): made, given its fields,
// shown modeless and waited for while the caller's other windows stay live,
// then released. Whether the user closed it with its first button (a print
// asked for).
#pragma once

#include <QString>

namespace gesiimg {

class ClsProcesadorImpresion;

bool MostrarPreview(ClsProcesadorImpresion &p_objPi, const QString &p_strImpresora, const QString &p_strReferencia,
                    bool p_booMostrarEjemplarNoValido, const QString &p_strFichero, qint32 p_lngTipoPreview);

} // namespace gesiimg
