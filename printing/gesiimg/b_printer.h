// The print processor's drawing on the process's printer (printer mode):
// page images, field values, watermark pictures, new pages and the end of
// the document, all in twips from the printable area's top-left corner.
// Each procedure sets what it needs before it draws and traps its own
// failures; a missing page image or picture file is reported and skipped
// (and the procedure says so, so the document can be told failed).
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/printer/picture.h"

namespace gesiimg {

class ClsProcesadorImpresion;

namespace b_printer {

// Makes the printer of that device name (trimmed, any case) the current
// one. False without a message when no printer is installed; True with the
// current printer for an empty or unknown name.
QV_EXPORT bool booSeleccionarImpresora(const QString &p_strImpresora);
// Selects the printer, prepares it and sets the orientation.
QV_EXPORT bool booInicializarImpresora(const QString &p_strImpresora, qint32 p_lngOrientacion);
QV_EXPORT void Impresora_Preparar();
// 1 portrait, 2 landscape; other values change nothing.
QV_EXPORT void EstablecerOrientacion(qint32 p_lngOrientacion);
// The page image at the page's origin at its own size; false when it is
// missing.
QV_EXPORT bool Impresora_ImprimirPreimpreso(const QString &p_strRuta);
QV_EXPORT bool Impresora_ImprimirImagen(const QString &p_strRuta, qint32 p_lngX, qint32 p_lngY);
// One field value: its text cell's bottom 171 twips below Y whatever the
// font size; "MBO" values in grey 14-point Impact, "BMP" values the picture
// they name.
QV_EXPORT void Impresora_ImprimirValor(ClsProcesadorImpresion &p_objPi, qint32 p_lngX, qint32 p_lngY,
                                       const QString &p_strTipo, const QString &p_strValor);
// The picture at (X, Y) at its own size, darkening the page by AND: its white
// parts leave the page unchanged.
QV_EXPORT void Impresora_ImprimirPictureConTransparencia(const qv::printer::Picture &p_picImagen, qint32 p_lngX,
                                                         qint32 p_lngY);
// The processor's invalid-copy picture (or its development-build one) at
// (X, Y) at its own size, its white parts leaving the page as it was.
QV_EXPORT void Impresora_ImprimirMarca(ClsProcesadorImpresion &p_objPi, bool p_booDesarrollo, qint32 p_lngX,
                                       qint32 p_lngY);
QV_EXPORT void Impresora_NuevaPagina();
// Ends the job; false (after its box) when the system refused it.
QV_EXPORT bool Impresora_FinDocumento();

} // namespace b_printer
} // namespace gesiimg
