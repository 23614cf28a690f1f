// Loading one object set through a named connection, as the main program's
// business classes and the attached documents both do it.
#pragma once

#include <QString>

#include "data/gesodao/objetomem.h"

namespace gesbas {
class clsInterfazAlmacDAO36;
}
namespace gesodao {
class clsgestorObjetos;
}

namespace gessql {

class clsGestorConexSQL;

// The connection's SELECT by the key values in the objects, run on the
// store, its first row moved into the objects. No row, or a statement that
// cannot be written or run, is a failure without a box of its own; a
// failure raised inside shows its description titled "Recuperar datos
// conexion". A null store fails that way too.
bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                               clsGestorConexSQL &p_GestorConexSQL, gesodao::clsgestorObjetos &p_GestorObjetos,
                               gesbas::clsInterfazAlmacDAO36 *p_Interfaz);

} // namespace gessql
