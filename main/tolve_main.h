// The main program's global managers: set once each by the start-up, read
// by every window, business object and common procedure, and released only
// by DescargarGestores, in one fixed order, however the program ends (the
// start fails, the main window closes, or the process exits). The common
// procedures of the program's windows work on them.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

// The managers' declarations and the data types of the business classes.
#include "main/globales.h"
#include "platform/ui/control.h"

namespace gesmen {
class clsGestorMensajes;
}
namespace gespan {
class clsGestorPantallas;
}

namespace tolve {

class clsGestorRed;

// In declaration order. A global the start-up did not reach stays empty.
extern std::shared_ptr<gesodao::clsgestorObjetos> goGestorObjetos;
extern std::unique_ptr<gespan::clsGestorPantallas> goGestorPantallas;
extern std::unique_ptr<gessql::clsGestorConexSQL> goGestorConexSQL;
extern std::unique_ptr<gesval::clsGesVal847> goGestorValidaciones;
extern std::unique_ptr<gesmen::clsGestorMensajes> goGestorMensajes;
// VEDIZE06.MDB of the application folder, shared and read-only.
extern std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmacLectura;
// DUZODA06.MDB of the working folder, shared and writable.
extern std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmacEscritura;
extern std::unique_ptr<clsGestorRed> goGestorRed;
extern std::unique_ptr<gesficdao::clsProcesadorFicheros> goProcesadorFicheros;
// "SIGLAS", "PROVINCIAS", "ERRORES", "PERIODOS" and "MESES".
extern std::shared_ptr<gesbas::ListaListas> gcolListas;
extern QString gstrCarpetaTrabajo;
// Owned by a shared_ptr, as every error list keeps its catalogue.
extern std::shared_ptr<geserr::clsGestorErrores> goGestorErrores;

// Releases every manager global in the order screens, objects, SQL
// connections, read store, write store, network manager, lists,
// validations, messages, record processor, errors: the two data bases are
// closed before the network manager gives up its locks and its slot. A
// failure while releasing one is ignored and the next is released; a second
// call finds nothing to release.
void DescargarGestores();

// The five code lists into gcolListas from the read store, in the order
// SIGLAS, PROVINCIAS, ERRORES, PERIODOS, MESES, stopping at the first that
// fails.
bool booCargarListas();
// The installation files (clsInstalacion).
bool booEjecutarInstalacion();
// Completes the box's text (trimmed, in capitals) with the first description
// of the list that begins with it, in the language ("C" or "E").
bool booBuscarCampo(const qv::ui::Control &p_ctlTexto, const QString &p_strLista, const QString &p_strIdioma);
// Loads one object set through a named connection: its SELECT by key, run on
// the store given (the write store when null), the first row moved into
// p_Datos; no row is a failure without a box.
bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                               gessql::clsGestorConexSQL &p_GestorConexSQL, gesodao::clsgestorObjetos &p_GestorObjetos,
                               gesbas::clsInterfazAlmacDAO36 *p_Interfaz);
// A numbered message of the group in the language; empty after a failure.
QString strObtenerMensaje(const QString &p_strObjeto, qint32 p_lngCodigo, const QString &p_strIdioma);
// Disables the control bound to the object's property on the window's screen.
bool DesHabilitarControl(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                         const QString &p_strInterfaz);
// Turns the list's grave errors into texts, first error first, each one
// collection of its error text, field description and field value (those
// not empty), and takes them out of the list; ends when no grave error is
// left, without a box.
bool booObtenerColeccion(geserr::clsListaErrores &p_ListaErrores, const QString &p_strIdioma,
                         qv::KeyedCollection<gesbas::ListaNombres> &p_colTextos);
// The position of the first entry of that code, field and object (exact);
// -1 when there is none.
qint32 intClaveError(const geserr::clsListaErrores &p_ListaErrores, const QString &p_strObjeto,
                     const QString &p_strCampo, qint32 p_lngCodigo);
// Shows the list's first grave error (exclamation icon, the title given) and
// puts its field's name into p_strCampo when it belongs to a field.
void MostrarError(geserr::clsListaErrores &p_ListaErrores, const QString &p_strIdioma, const QString &p_strTitulo,
                  QString &p_strCampo);

// The common procedures above as the taxpayer and return classes take them
// (Globales::procedimientos), over the managers given instead of the
// globals: the shell hands its own managers once they are made, a test or a
// helper program managers of its own. One body serves both forms.
class ProcedimientosPrograma final : public ProcedimientosComunes
{
public:
    // The error catalogue is kept as every error list keeps it.
    ProcedimientosPrograma(gesmen::clsGestorMensajes &p_GestorMensajes,
                           std::shared_ptr<geserr::clsGestorErrores> p_GestorErrores,
                           gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacEscritura);

    QString strObtenerMensaje(const QString &p_strGrupo, qint32 p_lngNumero, const QString &p_strIdioma) override;
    void MostrarError(geserr::clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                      const QString &p_strTitulo, QString &p_strProp) override;
    bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                                   gessql::clsGestorConexSQL &p_GestorConexSQL,
                                   gesodao::clsgestorObjetos &p_GestorObjetos,
                                   gesbas::clsInterfazAlmacDAO36 *p_Interfaz) override;

private:
    gesmen::clsGestorMensajes &m_GestorMensajes;
    std::shared_ptr<geserr::clsGestorErrores> m_GestorErrores;
    gesbas::clsInterfazAlmacDAO36 &m_InterfazAlmacEscritura;
};

} // namespace tolve
