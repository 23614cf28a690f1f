// The small pictures of the print processor's windows, drawn as SVG of our
// own: the navigation and draft-print buttons, the package viewer's toolbar,
// the move pad's arrows (grey, and blue while the mouse is over one), the
// two hand pointers of the page picture (pointing, and grabbing while the
// page is dragged) and the FTP window's two pictures (idle and at work).
#pragma once

#include <QIcon>

#include "platform/printer/picture.h"

namespace gesiimg::iconos {

enum class Boton { Primera, Anterior, Siguiente, Ultima, Lista, Imprimir, Abrir, Guardar, Salir };
QIcon icono(Boton p_Boton);

// By the move pad's tags: "IZ", "AR", "DE", "AB", "CE".
qv::printer::Picture picFlecha(const QString &p_strTag, bool p_booAzul);

qv::printer::Picture picMano(bool p_booAgarrando);

qv::printer::Picture picFTP(bool p_booTrabajando);

} // namespace gesiimg::iconos
