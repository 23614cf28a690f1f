// The text-fitting procedures of the record processor's summaries and
// report lines, and the sequence check that decides which records of a data
// file enter its dump (INI, then one record, then FIR or a new INI).
#pragma once

#include <QString>

namespace gesficdao {

// The text padded with blanks to the width, or, when longer, cut to its
// first characters when p_booCortar is set and given whole otherwise. A
// negative width to cut to is a failure: shown, and the empty text.
QString strAjustarTexto(qint16 p_intAncho, const QString &p_strTexto, bool p_booCortar);

// The number's digits (0 gives none) right-aligned in the width with blanks
// on the left, or cut to the first characters of the width.
QString strAjustarNumero(qint32 p_lngValor, qint32 p_intAncho);

// Advances the one-character state (" ", "I", "D") for a record whose first
// value is p_strTipo, compared exactly; false, the state unchanged, for a
// record out of sequence.
bool booSecuenciaRegistro(const QString &p_strTipo, QString &p_strEstado);

} // namespace gesficdao
