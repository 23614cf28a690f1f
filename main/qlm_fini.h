// The main program's functions over the options file shared with the other
// help programs (KWE.INI in the Windows folder).
#pragma once

#include <QString>

namespace tolve::QLM_FINI {

// A path read from an INI file (trimmed, the empty text when missing), whole:
// the general reader's 255 characters would cut a long one.
QString strLeerRutaINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave);

// The data folder of another help program of this computer: its INI file's
// "CarpetaRed" when that file says "TipoInstalacion" = "RED", else the
// program's own folder, ending with a separator. Empty when KWE.INI does not
// know the program.
QString strCarpetaRedPrograma(const QString &p_strCodigo, const QString &p_strFicheroINI);
// The origin mark: "Opciones"/"TIPO_ORIGEN" of Instal.ini in the
// application folder, "I" by default.
QString strMarcaOrigenPrograma();
// Copies the origin mark into the parameters file given ("Parametros").
void GrabarMarcaOrigenPrograma(const QString &p_strFichero);

} // namespace tolve::QLM_FINI
