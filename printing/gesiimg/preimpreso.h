// Finding the preprinted image of a stored page. A name that comes from a
// print file, a row or a package is never opened where it points: only its
// last component is looked up, without regard to case, in the image
// folders (the processor's folder of page images, or the preprint library:
// <library>/<application code>/<version>/<name>), and only a regular file
// there is taken.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/printer/picture.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {

// The largest page image or picture read.
inline constexpr qint64 kTamanoMaximoImagen = qv::printer::Picture::kMaxFileBytes;

// The regular file of the name's last component in the folder; "" when the
// name is not a safe one or no such file is there.
QV_EXPORT QString strImagenEnCarpeta(const QString &p_strCarpeta, const QString &p_strNombre);

// CODIGO_APLICACION, VERSION_APLICACION and the file name of PREIMPRESO_WMF,
// trimmed, upper-cased and joined by "\".
QV_EXPORT QString strSubRutaFicheroImagen(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina);
// The page's own image (PREIMPRESO_WMF, by its name in the folder of page
// images) unless only the library is wanted, else the image in the library.
QV_EXPORT bool booObtenerPreimpreso(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina,
                                    const QString &p_strCarpetaBiblioteca, QString &p_strRuta, bool p_booSoloBiblioteca,
                                    const QString &p_strCarpetaImagenes = QString());
// The preprint found, or (after "No se pudo localizar el preimpreso ...")
// the fallback image with the missing flag set.
QV_EXPORT bool booEstablecerPreimpreso(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina,
                                       const QString &p_strCarpetaBiblioteca, const QString &p_strImagenDefecto,
                                       QString &p_strRuta, bool &p_booPreimpresoNoLocalizado, bool p_booSoloBiblioteca,
                                       const QString &p_strCarpetaImagenes = QString());

} // namespace gesiimg
