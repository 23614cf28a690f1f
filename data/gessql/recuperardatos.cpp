/*
 * Writes a SELECT from the keys held in the objects, runs it on the store and moves the first row
 * back into those same objects.
 */
#include "data/gessql/recuperardatos.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gessql/clsgestorconexsql.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gessql {

bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                               clsGestorConexSQL &p_GestorConexSQL, gesodao::clsgestorObjetos &p_GestorObjetos,
                               gesbas::clsInterfazAlmacDAO36 *p_Interfaz)
{
    // Turns true only at the last step, so an early return or an error caught by the trap leaves
    // it false.
    bool booResultado = false;
    qv::trap(QStringLiteral("Recuperar datos conexion"), [&] {
        SentenciasSQL colSQL;
        if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, p_GestorObjetos, colSQL) || colSQL.count() == 0)
            return;
        // Thrown inside the trap, so a null store ends in a box and False instead of a null
        // dereference below.
        if (!p_Interfaz)
            throw qv::VbError::objectNotSet();
        gesbas::ListaRegistros colFilas;
        if (!p_Interfaz->booRecuperarDatosSQL(colSQL.item(1), colFilas, false) || colFilas.count() == 0)
            return;
        p_GestorConexSQL.booBAS_MEM(p_strConexion, colFilas.item(1), p_Datos, p_GestorObjetos);
        booResultado = true;
    });
    return booResultado;
}

} // namespace gessql
