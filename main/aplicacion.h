// The application folder: the folder of the program's own binary, where its
// INI files and shipped data bases lie, never the current folder.
#pragma once

#include <QString>

namespace tolve {

QString strCarpetaAplicacion();
// The program's INI file name: the binary's name with ".INI".
QString strFicheroINIPrograma();
// The program's title, the caption of its message boxes.
QString strTituloPrograma();

} // namespace tolve
