// The checks of a return against the rules of form 847.
#include "main/clsdeclaracion.h"

#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "main/aplicacion.h"
#include "platform/core/trap.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

bool clsDeclaracion::booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(Declarción) VALIDAR"), [&] {
        const std::shared_ptr<geserr::clsListaErrores> lista = g.goGestorErrores.objCrearListaErrores();
        if (!lista)
            return;
        g.goGestorValidaciones.strIdioma = p_strIdioma;
        if (g.goGestorValidaciones.booValidarDeclaracion(*p_Datos.item(QStringLiteral("DEC847")), *lista)) {
            booResultado = true;
            return;
        }
        g.procedimientos.MostrarError(*lista, p_strIdioma, strTituloPrograma(), p_strProp);
    });
    return booResultado;
}

} // namespace tolve
