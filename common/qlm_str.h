// Text helpers shared by every library: splitting at a one-character
// separator, fitting to a width, finding the last occurrence of a character,
// extracting delimited text and stripping quotes. Positions are 1-based and
// texts compare case-sensitively; each helper with a trap reports a failure
// in a box and carries on with what it has.
#pragma once

#include <QString>
#include <QStringList>

#include "common/registrobas.h"

namespace QLM_STR {

using registrobas::ListaNombres;

// Alignment and type codes of strJustificar.
enum : qint16 {
    kTipoTexto = 31,
    kTipoNumero = 33,
    kAlineacionDerecha = 10,
    kAlineacionIzquierda = 11,
    kAlineacionCentrada = 12,
};

// Splits at the first separator (its first character; "|" when empty). False
// only for the empty text.
bool DividirCadena(const QString &p_strCadena, const QString &p_strSeparador, QString &p_strCabeza, QString &p_strResto,
                   bool p_booRecortar = false);

// Splits the whole text into the parts (emptied first). A separator at the
// end adds no empty part; the maximum only fills up with empty parts, never
// limits. Keyed parts are keyed by themselves, so a repeated part fails, is
// reported, and stops the filling-up.
void DescomponerCadena(const QString &p_strCadena, const QString &p_strSeparador, ListaNombres &p_colPartes,
                       qint16 p_intMaximo, bool p_booRecortar, bool p_booIndexar);

// The value trimmed and fitted to the length: a number (type 33) loses its
// sign, keeps its rightmost digits and is filled with "0"; any other type
// keeps its leftmost characters and is filled with blanks.
QString strJustificar(const QString &p_strValor, qint16 p_intTipo, qint16 p_intAlineacion, qint32 p_lngLongitud);
QString strJustificarTexto(const QString &p_strValor, qint16 p_intAlineacion, qint32 p_lngLongitud);
// The same fitting after only the trailing blanks go, so a text that fits
// keeps its leading blanks; a failure is told under the caller's title.
QString strJustificarSinFinales(const QString &p_strValor, qint32 p_intTipo, qint32 p_intAlineacion,
                                qint32 p_lngLongitud, const QString &p_strTitulo);

// Position of the last occurrence of the first character of p_strCaracter,
// 0 when absent or when p_strCaracter is empty.
qint32 strBurcarCaracterDesdeElFinal(const QString &p_strCadena, const QString &p_strCaracter);

// The text between the first opening delimiter and the next closing one;
// empty when either is missing or nothing lies between them.
QString strExtraerTextoDelimitado(const QString &p_strCadena, const QString &p_strApertura, const QString &p_strCierre);

// The text without the double quotes around it; quotes inside stay.
QString strQuitarComillas(const QString &p_strCadena);

// The path fitted into a field of the length: the path itself when shorter;
// "#" times the length when its file name alone is longer; the file name
// when the part before the first separator, the separator and "..." leave
// it no room; otherwise that part, the separator, "..." and as much of the
// path's end as fills the length exactly. Both "\" and "/" split. Traps
// nothing: an empty path or a negative length fails to the caller.
QString strAbreviarRuta(const QString &p_strRuta, qint32 p_lngLongitud);

// Every character one of the digits 0 to 9 (true for the empty text).
bool booTodoDigitos(const QString &p_strCadena);

// The lines of a file's text: CR LF, CR or LF end a line; a last line
// without an end counts.
QStringList lstLineas(const QString &p_strTexto);

} // namespace QLM_STR
