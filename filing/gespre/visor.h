// The text viewer of the library: a text file shown, modal, until the user
// closes it (the print module's error file, among others).
#pragma once

#include <QString>

namespace gespre {

// Shows the file; an empty path or a file that cannot be read shows an
// empty viewer.
void MostrarFicheroTexto(const QString &p_strFichero);

} // namespace gespre
