// The checks of a return against the rules of form 847.
#include "main/clsdeclaracion.h"

#include "data/geserr/clslistaerrores.h"
#include "main/validacion.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

bool clsDeclaracion::booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma)
{
    return booValidarConReglas(g, QStringLiteral("(Declarción) VALIDAR"), p_strIdioma, p_strProp,
                               [&](gesval::clsGesVal847 &v, geserr::clsListaErrores &lista) {
                                   // The rule object and the error list come from
                                   // booValidarConReglas; this lambda only picks the rules of a
                                   // return and the object they run on, so the set must hold one
                                   // under "DEC847".
                                   return v.booValidarDeclaracion(*p_Datos.item(QStringLiteral("DEC847")), lista);
                               });
}

} // namespace tolve
