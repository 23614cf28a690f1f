// A stored page drawn into a picture box: its preprinted image loaded as the
// box's picture (the box takes its size) and every CAM record drawn on it at
// its position, values in 8-point Courier New one character each 96 twips,
// draft marks in grey 14-point Impact, pictures at their own size. The
// preview window and the document-package viewer show pages this way.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/ui/control.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {

// One value with its top-left corner 40 twips above (x, y).
QV_EXPORT void EscribirValorEnPicBox(const qv::ui::Control &p_picImagen, qint32 p_lngX, qint32 p_lngY,
                                     const QString &p_strValor, const QString &p_strTipo);
// Every CAM record of the page; with the flag, the notice of a missing
// preprint at (10, 10).
QV_EXPORT void CargarCamposPic(const qv::ui::Control &p_picImagen, const RegistroImpresion &p_RegistroDOC,
                               const PaginaImpresion *p_Pagina, bool p_booPreimpresoNoLocalizado);
// Loads the page's image (the image given, by its name in the folder of page
// images; without one the preprint lookup) and draws the page's values.
QV_EXPORT bool booCargarImpresoEnPictureBox(const qv::ui::Control &p_picImagen, const RegistroImpresion &p_RegistroDOC,
                                            const QString &p_strImagen, const PaginaImpresion *p_Pagina,
                                            const QString &p_strCarpetaBiblioteca, const QString &p_strImagenDefecto,
                                            bool p_booSoloBiblioteca, const QString &p_strCarpetaImagenes = QString());

} // namespace gesiimg
