// One filing job: the configurable list of returns from which the user
// chooses what to print or to file, the user's own list settings (sort
// order, filter values) in an INI file, the SQL of the list over a stored
// query of the working data base, and the dialogs, error tree, print-module
// start and filing-file name that a filing run of the main program uses.
//
// The main program creates a job, sets its fields, calls
// booCargarConfiguracion, then booMostrarPantallaSeleccion, and Cerrar.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/registrobas.h"
#include "filing/gespre/presentacion.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/store/database.h"

class QWidget;

namespace gespre {

inline namespace completo {
class clsCampoConsulta;
}
class clsComboConsulta;
class F_SELECCION;
// The dialogs and the error tree of a filing run.
class F_IMPRESORA;
class F_AVANCE;
class F_AVISOFORMAPAGO;
class F_CAMBIARFP;
class clsArbolErrores;

// The list fields and drop-downs, shared by the job, its sort order and the
// drop-downs that name them.
using colCamposConsulta = qv::KeyedCollection<std::shared_ptr<clsCampoConsulta>>;
using colCombosConsulta = qv::KeyedCollection<std::shared_ptr<clsComboConsulta>>;

// The dialogs are made and released where their classes are known.
struct QV_EXPORT LiberarDialogo
{
    void operator()(F_IMPRESORA *p) const;
    void operator()(F_AVANCE *p) const;
    void operator()(F_AVISOFORMAPAGO *p) const;
    void operator()(F_CAMBIARFP *p) const;
    void operator()(clsArbolErrores *p) const;
};

class QV_EXPORT clsGesPresentacion
{
public:
    clsGesPresentacion();
    ~clsGesPresentacion();
    clsGesPresentacion(const clsGesPresentacion &) = delete;
    clsGesPresentacion &operator=(const clsGesPresentacion &) = delete;

    // Prefix of the configuration tables and of the settings sections.
    QString strNombre = QStringLiteral("PRESENTACION");
    // "C" Spanish, anything else Basque.
    QString strIdioma = QStringLiteral("C");
    QString strCaption;
    // The working data base, which holds strConsulta.
    QString strBD;
    qv::store::DatabaseRef dtbW;
    QString strConsulta;
    bool booExclusivo = false;
    // The user's list settings and the online-office prompt's.
    QString strFicConfiguracion;
    // The main program's filing object; not owned.
    ClsPresentacion *objPresentacion = nullptr;
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    // The main program's bank-data writer, handed over for the payment-form
    // dialogs.
    std::shared_ptr<ClsObjGrabarDatosBanco> objGrabDatosBanco;
    QString strModelo;
    colCamposConsulta colCampos;
    colCombosConsulta colCombos;
    // The rows of the list as last loaded, amounts in screen form.
    registrobas::ListaRegistros colDeclaraciones;
    // The sort fields in order: objects of colCampos.
    colCamposConsulta colOrden;
    std::unique_ptr<F_IMPRESORA, LiberarDialogo> frmImpresora;
    std::unique_ptr<F_AVANCE, LiberarDialogo> frmAvance;
    // Only ever emptied by the job.
    QPointer<QWidget> frmSeleccion;
    std::unique_ptr<F_AVISOFORMAPAGO, LiberarDialogo> frmAvisoCartaPago;
    std::unique_ptr<F_CAMBIARFP, LiberarDialogo> frmCambiarFP;
    std::shared_ptr<gesmsg::clsGesMSG> objGestorMensajes;
    std::unique_ptr<clsArbolErrores, LiberarDialogo> objArbolErrores;

    // Saves the user's list settings (when this job read them) and releases
    // everything; the job cannot be used afterwards.
    void Cerrar();
    // Reads the configuration from the reference data base p_strBDL, the
    // user's settings, and opens strBD as dtbW.
    bool booCargarConfiguracion(const QString &p_strBDL);
    // The SQL of the list as the fields, filter values and sort order stand;
    // empty after a failure.
    QString strSQL_SELECT();
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // Reloads colDeclaraciones from dtbW.
    bool booCargarDeclaraciones();
    // Shows the selection screen and waits until it closes.
    bool booMostrarPantallaSeleccion();
    // The descriptions of the sort fields joined by ", ".
    QString strListaOrdenacion() const;
    // Whether every row has one value under p_strCampo (trimmed, any case).
    bool booComprobarCampoComun(const QString &p_strCampo, const registrobas::ListaRegistros &p_colDeclaraciones);
    void MostrarFormularioAvance();
    void MostrarFormularioImpresion();
    // Hides the caller's window while the notice is shown.
    void MostrarFormularioAvisoCartaPago(QWidget *p_Formulario);
    void MostrarFormularioCambiarFP();
    void MostrarMensajeDomiciliacionCartaPago(qint16 p_intDomi, qint16 p_intCP, bool &p_booCancelado,
                                              QWidget *p_Formulario);
    void MostrarMensajeSinOpcionCambioFP(const QString &p_strMensaje);
    // Starts the print module (a program and its arguments, no shell) and
    // waits for it without processing events. False when it did not start,
    // did not end normally or ended with a status other than 0; the status
    // (-1 for the first two) and the reason go to the optional outputs.
    // A time limit in seconds (0 none) stops a print module still running
    // then, and that is a failure too.
    bool booLlamarModuloImpresion(const QString &p_strPrograma, const QStringList &p_Argumentos,
                                  int *p_intEstado = nullptr, QString *p_strError = nullptr,
                                  qint32 p_lngLimiteSegundos = 0);
    // Shows a text file in the viewer until the user closes it.
    void booMostrarFichero(const QString &p_strFichero);
    // Nothing to show: the job never holds frmSeleccion.
    void booActivarFormularioSeleccion();
    // The path of the electronic filing file (it names, it makes nothing);
    // with several returns the first counter whose name is free. Empty when
    // every counter is taken.
    QString strNombreFicheroInternet(qint16 p_intEjercicio, const QString &p_strPeriodicidad, qint16 p_intNumeroPeriodo,
                                     qint32 p_lngNumDeclaraciones, const QString &p_strNif, const QString &p_strModelo,
                                     const QString &p_strRuta);
    // Reserves a filing-file name by making it, empty and owner-only, with
    // exclusive creation, so another copy filing at once cannot take it (the
    // print module later renames its file over it). False, with the cause in
    // *p_strCausa, when the name is taken or cannot be made.
    static bool booReservarFicheroInternet(const QString &p_strFichero, QString *p_strCausa = nullptr);
    // Brings the held selection screen to the front; nothing without one.
    void ActivarFormularioSeleccion();
    // The online tax office prompt; True when the user answered yes.
    bool booMostrarConexionVelmorBai();

    // Made at creation, by the dialogs' own code.
    void CrearDialogos();

private:
    bool booCargarCampos(const qv::store::DatabaseRef &p_Dtb);
    bool booCargarCombos(const qv::store::DatabaseRef &p_Dtb);
    void CargarOrdenacionInicial();
    QString strListaCampos(const colCamposConsulta &p_col);
    QString strClausulaWhere();
    // Gives the error tree the model code.
    void AsignarModeloArbol();

    F_SELECCION *m_frmPantalla = nullptr;
    bool m_booConfiguracionLeida = false;
    bool m_booCerrado = false;
    QString m_strVelmorBaiPregunta;
    QString m_strVelmorBaiCheck;
    QString m_strVelmorBaiAviso;
};

// The job's language, for its list fields.
QString strIdiomaPresentacion(const clsGesPresentacion &p_objPresentacion);

} // namespace gespre
