// The names of a return's objects, as the print module's MI_OBJETOS gives
// them.
#pragma once

#include <QString>

namespace qvm84706 {

inline const QString kDeclarante = QStringLiteral("DECLARANTE");
inline const QString kDec847 = QStringLiteral("DEC847");
inline const QString kOtros = QStringLiteral("OTROS");
inline const QString kXmlimp = QStringLiteral("XMLIMP");

} // namespace qvm84706
