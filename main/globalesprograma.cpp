// The global managers handed to the taxpayer and return classes.
#include "main/globalesprograma.h"

#include "data/geserr/clsgestorerrores.h"
#include "main/tolve_main.h"
#include "platform/core/vberror.h"

namespace tolve {
namespace {

class ProcedimientosPrograma : public ProcedimientosComunes
{
public:
    QString strObtenerMensaje(const QString &p_strGrupo, qint32 p_lngNumero, const QString &p_strIdioma) override
    {
        return tolve::strObtenerMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
    }
    void MostrarError(geserr::clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                      const QString &p_strTitulo, QString &p_strProp) override
    {
        tolve::MostrarError(p_objListaErrores, p_strIdioma, p_strTitulo, p_strProp);
    }
    bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                                   gessql::clsGestorConexSQL &p_GestorConexSQL,
                                   gesodao::clsgestorObjetos &p_GestorObjetos,
                                   gesbas::clsInterfazAlmacDAO36 *p_Interfaz) override
    {
        return tolve::booRecuperarDatosConexion(p_strConexion, p_Datos, p_GestorConexSQL, p_GestorObjetos, p_Interfaz);
    }
};

} // namespace

std::unique_ptr<Globales> crearGlobales()
{
    if (!goGestorObjetos || !goGestorConexSQL || !goInterfazAlmacEscritura || !goGestorValidaciones ||
        !goGestorErrores || !goProcesadorFicheros || !gcolListas)
        throw qv::VbError::objectNotSet();
    static ProcedimientosPrograma procedimientos;
    return std::unique_ptr<Globales>(new Globales{*goGestorObjetos, *goGestorConexSQL, *goInterfazAlmacEscritura,
                                                  *goGestorValidaciones, *goGestorErrores, *goProcesadorFicheros,
                                                  *gcolListas, procedimientos});
}

} // namespace tolve
