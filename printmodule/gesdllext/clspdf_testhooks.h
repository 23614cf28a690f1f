// What the tests of clsPDF may set: a function called before each step of a
// run with the step's name ("registro", "compresion", "codificacion",
// "imagen"); one that throws there makes the step fail as a run-time failure
// would, so every way out of a run can be tried. Another is given the
// compressed data as it goes to the symbols.
#pragma once

#include <QByteArray>

namespace gesdllext::pruebas {

extern void (*g_antesDePaso)(const char *paso);
extern void (*g_datosCodificados)(const QByteArray &comprimidos);

} // namespace gesdllext::pruebas
