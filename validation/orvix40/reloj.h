// Today's date as the date validator reads it: the platform has no clock of
// its own, so the century rule asks this one function, which tests replace.
#pragma once

#include <QDate>

namespace orvix40::reloj {

using Fuente = QDate (*)();

QDate hoy();

// Makes hoy() ask `fuente` (the system's clock when null); gives the source
// it replaces.
Fuente sustituir(Fuente fuente);

} // namespace orvix40::reloj
