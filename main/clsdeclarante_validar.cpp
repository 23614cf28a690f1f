// The checks of a taxpayer against the rules of the form, and the province
// code of a taxpayer read from another data base.
#include "main/clsdeclarante.h"

#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/validacion.h"
#include "platform/core/trap.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");

} // namespace

bool clsDeclarante::booIMPORTACION_CompletarDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strIdioma)
{
    // The result tells only whether a step threw. A province that is not recognised still gives
    // true, so it does not make booIMPORTACION_BAS_MEM fail.
    return qv::trap(QString(), [&] {
        gesodao::ObjetoMEM &objeto = *p_Datos.item(kDeclarante);
        QString strProvincia;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("PROVINCIA"), strProvincia, objeto);
        qint32 lngCodigo = 0;
        bool booCorrecta = false;
        // The code is set back to 0 on failure, whatever the call may have left in it. booCorrecta
        // is there because the call asks for it; the outcome is taken from the return value.
        if (!g.goGestorValidaciones.booValidarProvincia(g.gcolListas.item(QStringLiteral("PROVINCIAS")), strProvincia,
                                                        booCorrecta, p_strIdioma, lngCodigo))
            lngCodigo = 0;
        // Written in both cases, so a code already in the object never outlives a province name
        // that was not recognised: it becomes 0.
        g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("PRO_COD"), lngCodigo, objeto);
    });
}

bool clsDeclarante::booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma)
{
    return booValidarConReglas(g, QStringLiteral("(Declarante) VALIDAR"), p_strIdioma, p_strProp,
                               [&](gesval::clsGesVal847 &v, geserr::clsListaErrores &lista) {
                                   return v.booValidarDeclarante(*p_Datos.item(kDeclarante), lista);
                               });
}

} // namespace tolve
