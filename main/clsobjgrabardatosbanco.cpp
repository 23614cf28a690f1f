#include "main/clsobjgrabardatosbanco.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gessql/clsgestorconexsql.h"
#include "platform/core/trap.h"

namespace tolve {

bool ClsObjGrabarDatosBanco::booMEM_BAS()
{
    bool booError = false;
    // A failure while the statement is made or counted keeps it from running.
    if (!qv::trap(QStringLiteral("MEM->BAS"), [&] {
            // A plain collection of the five texts, not an object of the
            // definitions: the manager takes each value by property name.
            auto valores = qv::newCollection();
            valores->add(strNif, QStringLiteral("NIF"));
            valores->add(strCuenta, QStringLiteral("CUENTA"));
            valores->add(strEntidad, QStringLiteral("ENTIDAD"));
            valores->add(strDC, QStringLiteral("DC"));
            valores->add(strSucursal, QStringLiteral("SUCURSAL"));
            gesodao::colObjetosMEM objetos;
            objetos.add(std::move(valores), QStringLiteral("DECLARANTE"));
            gessql::SentenciasSQL sentencias;
            if (!g.goGestorConexSQL.booGenerarUPDATE(QStringLiteral("DATOS_BANCARIOS"), objetos, g.goGestorObjetos,
                                                     sentencias))
                booError = true;
            if (sentencias.count() != 1)
                booError = true;
            if (!booError && !g.goInterfazAlmacEscritura.booEjecutarSQL(sentencias.item(1), true, false))
                booError = true;
        }))
        return false;
    return !booError;
}

} // namespace tolve
