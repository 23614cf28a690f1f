// How the rows of a record format definition table are read: the numbers of
// LONGITUD, CONTADOR and a group's number of rows, each with its range, so
// that a length, counter or row count beyond it fails its row instead of
// wrapping around and moving every later field.
#pragma once

#include <QString>

#include "platform/core/vberror.h"

namespace gesficdao {

// A field's declared length and a group's rows and fields are 16-bit counts
// and a counter a 32-bit one, none of them negative; a record is at most
// this long.
inline constexpr qint32 kMaximoLongitud = 32767;
inline constexpr qint32 kMaximoFilas = 32767;
inline constexpr qint32 kMaximoContador = 2147483647;
inline constexpr qint64 kMaximoRegistro = 2147483647;

enum class LecturaNumero { NoNumerico, Valido, FueraDeIntervalo };

// A number as the definitions write it: blanks around it, an optional sign,
// digits with at most one "." among them; rounded to the whole number,
// halves to even. Anything else (letters, an exponent, a second point) is
// no number. A number below 0 or above p_lngMaximo is out of range; only
// a valid one is written to p_lngValor.
LecturaNumero leerNumeroDefinicion(const QString &p_strTexto, qint32 p_lngMaximo, qint32 &p_lngValor);

// The failure of a row whose number is out of its range.
qv::VbError errorIntervalo(const QString &p_strColumna, const QString &p_strTexto, qint32 p_lngMaximo);

// The failure of a row whose LONGITUD is below what its type code needs.
qv::VbError errorLongitudMinima(const QString &p_strTipo, const QString &p_strLongitud, qint32 p_lngMinima);

// The overflow of a length or position of a record beyond its range.
qv::VbError errorLongitudRegistro();

} // namespace gesficdao
