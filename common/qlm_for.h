// Format conversions of number texts: the split of a number typed in a
// screen field into its sign, integer digits and decimal digits, whichever
// decimal mark it was typed with (the typed text box cuts a number to its
// digit limits with it). A failure shows its description titled with the
// module's name and the procedure's, and the split goes on.
#pragma once

#include <QString>

namespace QLM_FOR {

// The text trimmed: the sign is its first character when that is "+" or
// "-"; the decimal mark is "," when the text has a comma, else "." when it
// has exactly one point (two or more points group thousands); the digits go
// to the integer part until the mark, then to the decimal part; every other
// character is skipped. An empty text gives three empty parts.
void voidTrocearNumero(const QString &p_strNumero, QString &p_strSigno, QString &p_strParteEntera,
                       QString &p_strParteDecimal);

} // namespace QLM_FOR
