// What the print processor's classes and windows share around the drawing:
// a new page in whichever mode the processor is in, fitting a value to a
// printed length, printing on the printer a page stored in a print file,
// marking a printed page as an invalid copy, and printing a whole print
// file. Keeps no state between calls.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {

class ClsProcesadorImpresion;

namespace b_impresion {

// The page is done: a new page of the print file or of the printer.
QV_EXPORT void NuevaPaginaSegunModo(ClsProcesadorImpresion &p_objPi);

// The text fitted to a length in characters: cut to its first (left,
// centre) or last (right) characters when longer, padded with blanks when
// shorter (centred: half the blanks after, halves to even, the rest
// before). A negative length gives the text unchanged.
QV_EXPORT QString strAlinearCentro(const QString &p_strTexto, qint16 p_intLongitud);
QV_EXPORT QString strAlinearDerecha(const QString &p_strTexto, qint16 p_intLongitud);
QV_EXPORT QString strAlinearIzquierda(const QString &p_strTexto, qint16 p_intLongitud);
// "D", "C" or "I" (trimmed, any case); any other code gives "". A length
// above 32767 shows the box "Alinear" and gives "".
QV_EXPORT QString strAlinear(const QString &p_strAlineacion, const QString &p_strTexto, qint32 p_lngLongitud);

// The mark picture at (0, 0), (4000, 2000) and (4000, 7000), then the text
// "Ejemplar no válido para su presentación." at (0, 0).
QV_EXPORT void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion &p_objPi, bool p_booDesarrollo);

// One stored page on the printer; with the whole-job flag a print job of
// its own on the named printer. False when nothing of the page could be
// printed (its image not found, the printer not ready).
QV_EXPORT bool ImprimirPaginaMemorizada(ClsProcesadorImpresion &p_objPi, const RegistroImpresion &p_RegistroDOC,
                                        const PaginaImpresion &p_Pagina, bool p_booTrabajoCompleto,
                                        bool p_booEjemplarNoValido, const QString &p_strImpresora,
                                        const QString &p_strCarpetaImagenes);
QV_EXPORT bool ImprimirPrimeraPaginaMemorizada(ClsProcesadorImpresion &p_objPi, const RegistroImpresion &p_RegistroDOC,
                                               const PaginaImpresion &p_Pagina, const QString &p_strImpresora,
                                               bool p_booEjemplarNoValido, const QString &p_strCarpetaImagenes);
QV_EXPORT bool ImprimirSiguientePaginaMemorizada(ClsProcesadorImpresion &p_objPi,
                                                 const RegistroImpresion &p_RegistroDOC,
                                                 const PaginaImpresion &p_Pagina);
// Every printable page of the print file, each followed by a new sheet; a
// page that fails is reported and the others still print. False when the
// file, the printer or any page failed.
QV_EXPORT bool booImprimirDocumentoFichero(ClsProcesadorImpresion &p_objPi, const QString &p_strFichero,
                                           const QString &p_strImpresora, bool p_booEndDoc);

} // namespace b_impresion
} // namespace gesiimg
