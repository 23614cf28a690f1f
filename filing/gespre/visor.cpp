/*
 * Shows a file in the import library's dialog, set to text style, and blocks until closed.
 */
#include "filing/gespre/visor.h"

#include "import/gesimpordao/f_mostrar.h"

namespace gespre {

void MostrarFicheroTexto(const QString &p_strFichero)
{
    gesimpordao::F_MOSTRAR frmMostrar;
    frmMostrar.strFichero = p_strFichero;
    frmMostrar.EstiloTexto();
    frmMostrar.exec();
}

} // namespace gespre
