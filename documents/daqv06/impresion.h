// The printing of a document's pages: long texts go into the "DETALLE" field
// of a list, one row per line of the field's width, folded to the host
// characters; rows beyond the list's room on its normal page are held back
// in the caller's overflow collection (annex page code -> list id -> rows)
// and printed afterwards on the list's annex page, while the list's other
// fields show how many annex sheets follow. Failures show a box titled by
// the operation and the page is still printed with what was gathered.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/variant.h"

namespace gesiimg {
class ClsProcesadorImpresion;
class clsPaginaImpresion;
} // namespace gesiimg

namespace daqv06 {

// Appends to the list the lines of the text, each at most p_lngAncho
// characters and folded in place to host characters (same length): a line
// ends at a carriage return (its line feed dropped), else after the last
// blank of the width, else a word is cut at the width. Always ends; a width
// below 1 adds nothing.
void TextoAColeccion(QStringList &p_colLineas, const QString &p_strTexto, qint32 p_lngAncho);

// Whole sheets of p_lngFilasPorHoja rows that p_lngFilas need; 0 for no rows
// and, reported, for sheets of less than one row.
void CalcularNumHojas(qint32 p_lngFilas, qint32 p_lngFilasPorHoja, qint32 &p_lngHojas);

// Prints a normal page through the mode processor with the document's print
// values ("K_" + counter); the lines of its lists that do not fit are added
// to p_colDesbordes under the list's annex page code and list id.
void ImprimirPaginaNormal(gesiimg::ClsProcesadorImpresion &p_objProcesador,
                          const gesiimg::clsPaginaImpresion &p_objPagina, const qv::Collection &p_colDatos,
                          const QString &p_strTitulo, qv::Collection &p_colDesbordes);

// Prints an annex page, and as many further sheets of it as the rows need,
// with the rows in its first list.
void ImprimirPaginaAnexo(gesiimg::ClsProcesadorImpresion &p_objProcesador,
                         const gesiimg::clsPaginaImpresion &p_objPagina, const qv::Collection &p_colDatos,
                         const qv::Collection &p_colFilas);

} // namespace daqv06
