#include "filing/gespre/clsgespresentacion.h"

#include "filing/gespre/clscampoconsulta.h"

namespace gespre {

clsGesPresentacion::clsGesPresentacion() : objGestorMensajes(std::make_shared<gesmsg::clsGesMSG>())
{
    CrearDialogos();
}

clsGesPresentacion::~clsGesPresentacion() = default;

void clsGesPresentacion::Cerrar() {}
bool clsGesPresentacion::booCargarConfiguracion(const QString &)
{
    return false;
}
QString clsGesPresentacion::strSQL_SELECT()
{
    return {};
}
void clsGesPresentacion::CargarConfiguracionPersonal() {}
void clsGesPresentacion::GuardarConfiguracionPersonal() {}
bool clsGesPresentacion::booCargarDeclaraciones()
{
    return false;
}
bool clsGesPresentacion::booMostrarPantallaSeleccion()
{
    return false;
}
QString clsGesPresentacion::strListaOrdenacion() const
{
    return {};
}
bool clsGesPresentacion::booComprobarCampoComun(const QString &, const registrobas::ListaRegistros &)
{
    return true;
}
void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(qint16, qint16, bool &p_booCancelado, QWidget *)
{
    p_booCancelado = false;
}
void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const QString &) {}
bool clsGesPresentacion::booLlamarModuloImpresion(const QString &, const QStringList &, int *, QString *)
{
    return false;
}
void clsGesPresentacion::booMostrarFichero(const QString &) {}
void clsGesPresentacion::booActivarFormularioSeleccion() {}
QString clsGesPresentacion::strNombreFicheroInternet(qint16, const QString &, qint16, qint32, const QString &,
                                                     const QString &, const QString &)
{
    return {};
}
bool clsGesPresentacion::booReservarFicheroInternet(const QString &, QString *)
{
    return false;
}
void clsGesPresentacion::ActivarFormularioSeleccion() {}
bool clsGesPresentacion::booMostrarConexionVelmorBai()
{
    return false;
}
bool clsGesPresentacion::booCargarCampos(const qv::store::DatabaseRef &)
{
    return false;
}
bool clsGesPresentacion::booCargarCombos(const qv::store::DatabaseRef &)
{
    return false;
}
void clsGesPresentacion::CargarOrdenacionInicial() {}
QString clsGesPresentacion::strListaCampos(const colCamposConsulta &)
{
    return {};
}
QString clsGesPresentacion::strClausulaWhere()
{
    return {};
}

QString strIdiomaPresentacion(const clsGesPresentacion &p_objPresentacion)
{
    return p_objPresentacion.strIdioma;
}

} // namespace gespre
