// The folding of a text to the characters the tax administration's host
// systems accept (upper-case letters without accents, digits, blank, a few
// signs and Ñ), one character for one, so a fixed-width record keeps its
// length: each character's Windows-1252 code is looked up in one table.
#pragma once

#include <QString>

namespace QLM_HOST {

// True when the whole text was folded; a failure inside the loop is shown
// titled "booConvertir_Cadena_HOST" and the loop goes on. With the flags, the
// asterisk becomes a blank and "<", ">" become "(", ")".
bool booConvertir_Cadena_HOST(QString &p_strCadena, bool p_booAsteriscos, bool p_booAngulos);
// Both substitutions on; shows nothing of its own.
bool booConvertir_Cadena_HOST_Estricta(QString &p_strCadena);
// Neither substitution; shows nothing of its own.
bool booConvertir_Cadena_HOST_Basica(QString &p_strCadena);

} // namespace QLM_HOST
