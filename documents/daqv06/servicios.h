// The small services the document classes and the library's windows share:
// whether a person is stored, the form number of a tax-concept caption, a
// period's description, and the text-to-number conversions of the windows.
// Each traps its own failures (a box under its own title) and gives its
// failure value.
#pragma once

#include <QString>

namespace daqv06 {

// Whether PERSONAS holds a row of that NIF (bound, never spliced).
bool booExistePersona(const QString &p_strNif);
// The decimal digits of the trimmed text, in order ("MODELO 847": "847").
QString strObtenerModelo(const QString &p_strTexto);
// The description in the language ("E" exactly: Basque, else Spanish) of the
// period whose ORDEN is the number the text starts with; "" when none.
QString strDescripcionPeriodo(const QString &p_strOrden, const QString &p_strIdioma);
// The trimmed text as a 32-bit whole number, halves to even; 0 when it is
// empty or no number, and, after the failure box, when out of range.
qint32 lngBAS_VAL(const QString &p_strTexto);
double lngPAN_VAL(const QString &p_strTexto);

} // namespace daqv06
