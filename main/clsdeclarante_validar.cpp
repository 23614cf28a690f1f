// The checks of a taxpayer against the rules of the form, and the province
// code of a taxpayer read from another data base.
#include "main/clsdeclarante.h"

#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/aplicacion.h"
#include "platform/core/trap.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");

} // namespace

bool clsDeclarante::booIMPORTACION_CompletarDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strIdioma)
{
    return qv::trap(QString(), [&] {
        gesodao::ObjetoMEM &objeto = *p_Datos.item(kDeclarante);
        QString strProvincia;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("PROVINCIA"), strProvincia, objeto);
        qint32 lngCodigo = 0;
        bool booCorrecta = false;
        if (!g.goGestorValidaciones.booValidarProvincia(g.gcolListas.item(QStringLiteral("PROVINCIAS")), strProvincia,
                                                        booCorrecta, p_strIdioma, lngCodigo))
            lngCodigo = 0;
        g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("PRO_COD"), lngCodigo, objeto);
    });
}

bool clsDeclarante::booVALIDAR(gesodao::colObjetosMEM &p_Datos, QString &p_strProp, const QString &p_strIdioma)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(Declarante) VALIDAR"), [&] {
        const std::shared_ptr<geserr::clsListaErrores> lista = g.goGestorErrores.objCrearListaErrores();
        if (!lista)
            return;
        g.goGestorValidaciones.strIdioma = p_strIdioma;
        if (g.goGestorValidaciones.booValidarDeclarante(*p_Datos.item(kDeclarante), *lista)) {
            booResultado = true;
            return;
        }
        g.procedimientos.MostrarError(*lista, p_strIdioma, strTituloPrograma(), p_strProp);
    });
    return booResultado;
}

} // namespace tolve
