// The common procedures of the program's windows and business objects, over
// the global managers. Each traps its own failures with its title and goes
// on as its rules say.
#include <QHash>

#include <utility>
#include <vector>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsdeferror.h"
#include "data/geserr/clsdefobjeto.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/geserr/clsregerror.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gessql/clsgestorconexsql.h"
#include "data/gessql/recuperardatos.h"
#include "main/clsinstalacion.h"
#include "main/tolve_main.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve {

namespace {

// One row of the load table below. The text columns are named per row because they differ between
// tables: LISTA_PERIODOS has TXTCAS and TXTEUS, the other four have the underscore.
struct ListaCodigo
{
    const char *clave, *tabla, *textoCas, *textoEus;
    // Goes to booAgregarLista beside the key column CODIGO; of the five lists PROVINCIAS alone
    // sets it.
    bool numerico;
};

// The five code lists, in the order they are loaded.
constexpr ListaCodigo kListas[] = {
    {"SIGLAS", "LISTA_SIGLAS", "TXT_CAS", "TXT_EUS", false},
    {"PROVINCIAS", "LISTA_PROVINCIAS", "TXT_CAS", "TXT_EUS", true},
    {"ERRORES", "LISTA_ERRORES", "TXT_CAS", "TXT_EUS", false},
    {"PERIODOS", "LISTA_PERIODOS", "TXTCAS", "TXTEUS", false},
    {"MESES", "LISTA_MESES", "TXT_CAS", "TXT_EUS", false},
};

// An exact comparison with the capital letter: "e" or " E" counts as Castilian here, so callers
// pass the language already normalised.
bool booEuskera(const QString &p_strIdioma)
{
    return p_strIdioma == u"E";
}

} // namespace

// Loads the rows of kListas into gcolListas one after the other and stops at the first that does
// not load. Both globals must exist before the call. The order of kListas is the load order, so a
// failure leaves the later lists unloaded.
bool booCargarListas()
{
    return qv::resultOrFalse([] {
        if (!goInterfazAlmacLectura || !gcolListas)
            throw qv::VbError::objectNotSet();
        for (const ListaCodigo &lista : kListas)
            if (!goInterfazAlmacLectura->booAgregarLista(QLatin1String(lista.clave), QStringLiteral("CODIGO"),
                                                         lista.numerico, QLatin1String(lista.textoCas),
                                                         QLatin1String(lista.textoEus), QStringLiteral("CODIGO"),
                                                         QLatin1String(lista.tabla), *gcolListas, false))
                return false;
        return true;
    });
}

// The result starts as false and is set only when booCompletarInstalacion returns, so a failure
// caught by the trap reads as an installation that was not completed.
bool booEjecutarInstalacion()
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Completar Instalación"), [&] {
        clsInstalacion objInstalacion;
        booResultado = objInstalacion.booCompletarInstalacion();
    });
    return booResultado;
}

// Completes what the user typed with the first description of the list that begins with it,
// ignoring case. With "gip" typed and "Gipuzkoa" in the list, the control ends with "GIPUZKOA".
// The result tells whether the search ran without a failure, not whether it found a match.
bool booBuscarCampo(const qv::ui::Control &p_ctlTexto, const QString &p_strLista, const QString &p_strIdioma)
{
    return qv::trap(QStringLiteral("booBuscarCampo"), [&] {
        const QString strCampo = booEuskera(p_strIdioma) ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
        const QString strTexto = qv::trimmedUpper(p_ctlTexto.get(QStringLiteral("Text")).toString());
        // Written back before the search, so a text without a match still ends trimmed and in
        // capitals.
        p_ctlTexto.set(QStringLiteral("Text"), strTexto);
        // An empty text would match the first description, since its first zero characters are
        // empty too.
        if (strTexto.isEmpty())
            return;
        if (!gcolListas)
            throw qv::VbError::objectNotSet();
        const gesbas::ListaCodigos &colLista = gcolListas->item(p_strLista);
        // Positions in these collections run from 1 to count, both included.
        for (qsizetype i = 1; i <= colLista.count(); ++i) {
            const QString strDescripcion = qv::vb::Trim(colLista.item(i).item(strCampo));
            // Only as many characters as were typed are compared. A description shorter than the
            // text gives a shorter left part and so cannot match.
            if (strDescripcion.left(strTexto.size()).toUpper() == strTexto) {
                p_ctlTexto.set(QStringLiteral("Text"), strDescripcion.toUpper());
                return;
            }
        }
    });
}

namespace {

// The bodies of the procedures the business classes also reach through
// ProcedimientosComunes, over the managers they are given (the connection
// load is gessql's, shared with the attached documents).
QString strMensaje(gesmen::clsGestorMensajes *p_GestorMensajes, const QString &p_strObjeto, qint32 p_lngCodigo,
                   const QString &p_strIdioma)
{
    // Stays empty when there is no manager or the look-up throws: the caller gets an empty text
    // after the trap, not an exception.
    QString strMensaje;
    qv::trap(QStringLiteral("Obtener Mensaje"), [&] {
        if (!p_GestorMensajes)
            throw qv::VbError::objectNotSet();
        strMensaje = p_GestorMensajes->strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma);
    });
    return strMensaje;
}

// Takes the first error of the list, lets it compose its text and shows that under the caller's
// title. A list that gives no first error returns before any box, with p_strCampo as the caller
// left it.
void MostrarPrimerError(const std::shared_ptr<geserr::clsGestorErrores> &p_GestorErrores,
                        geserr::clsListaErrores &p_ListaErrores, const QString &p_strIdioma, const QString &p_strTitulo,
                        QString &p_strCampo)
{
    qv::trap(QStringLiteral("Mostrar Error"), [&] {
        const std::shared_ptr<geserr::clsRegError> objError = p_ListaErrores.objPrimerError();
        if (!objError)
            return;
        const QString strTexto = objError->strMsgBox(p_GestorErrores, p_strIdioma, p_strCampo);
        qv::MsgBox(strTexto, qv::vbExclamation, p_strTitulo);
    });
}

} // namespace

// The caller may name the data interface to load through; a null p_Interfaz stands for the
// program's global write interface.
bool booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                               gessql::clsGestorConexSQL &p_GestorConexSQL, gesodao::clsgestorObjetos &p_GestorObjetos,
                               gesbas::clsInterfazAlmacDAO36 *p_Interfaz)
{
    return gessql::booRecuperarDatosConexion(p_strConexion, p_Datos, p_GestorConexSQL, p_GestorObjetos,
                                             p_Interfaz ? p_Interfaz : goInterfazAlmacEscritura.get());
}

QString strObtenerMensaje(const QString &p_strObjeto, qint32 p_lngCodigo, const QString &p_strIdioma)
{
    return strMensaje(goGestorMensajes.get(), p_strObjeto, p_lngCodigo, p_strIdioma);
}

// The result is the trap's: true means that nothing was thrown on the way, the missing screen
// manager being one of the failures that give false.
bool DesHabilitarControl(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                         const QString &p_strInterfaz)
{
    return qv::trap(QStringLiteral("DesHabilitar Control"), [&] {
        if (!goGestorPantallas)
            throw qv::VbError::objectNotSet();
        goGestorPantallas->DesHabilitar(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz);
    });
}

// Turns the grave errors of the list into rows of texts and then takes them out of the list,
// leaving the rest. The rows are appended, so p_colTextos may already hold some. The list is
// changed only after all the texts are made: a failure while they are looked up leaves it whole,
// though the rows added so far stay.
bool booObtenerColeccion(geserr::clsListaErrores &p_ListaErrores, const QString &p_strIdioma,
                         qv::KeyedCollection<gesbas::ListaNombres> &p_colTextos)
{
    return qv::trap(QStringLiteral("booObtenerColeccion"), [&] {
        if (!goGestorErrores)
            throw qv::VbError::objectNotSet();
        const bool booEus = booEuskera(p_strIdioma);
        // Every grave error in the order the first error is taken one after
        // the other, at the cost of one sort; a list without one (or with
        // warnings only left) ends here without the list's box. Positions,
        // not records: taking them out is then a mark per position, and
        // the texts of the few codes and fields are looked up once each.
        auto &colErrores = p_ListaErrores.colErrores;
        const std::vector<qsizetype> colGraves = p_ListaErrores.colPosicionesEnOrden(QStringLiteral("GRAVE"));
        // One place more than there are errors, so the positions, which start at 1, index it
        // directly and place 0 is unused. Three errors give four places.
        std::vector<char> colTomados(size_t(colErrores.count()) + 1, 0);
        QHash<qint32, QString> colTextosError;
        QHash<std::pair<QString, QString>, QString> colTextosCampo;
        p_colTextos.reserve(p_colTextos.count() + qsizetype(colGraves.size()));
        for (const qsizetype i : colGraves) {
            const geserr::clsRegError &objError = *colErrores.item(i);
            // The catalogue is asked once per error code. A code it does not know is stored with
            // an empty text, so it is not asked for again either.
            auto itError = colTextosError.constFind(objError.lngCodigo);
            if (itError == colTextosError.cend()) {
                QString strError;
                if (auto objDef = goGestorErrores->objDefError(objError.lngCodigo))
                    strError = booEus ? objDef->strDesEus : objDef->strDesCas;
                itError = colTextosError.insert(objError.lngCodigo, strError);
            }
            // An error of no field ("$GENERAL", "$AVISO") has no field to
            // describe, and asking the catalogue for one would show a box.
            QString strCampo;
            const QString &strNombre = objError.objCampo->strNombre;
            if (!strNombre.startsWith(u'$')) {
                // The key holds the object as well as the field because the catalogue is asked
                // with both; two objects may each have a field of the same name.
                const std::pair<QString, QString> clave{objError.strObjeto, strNombre};
                auto itCampo = colTextosCampo.constFind(clave);
                if (itCampo == colTextosCampo.cend()) {
                    QString strTexto;
                    if (auto objDef = goGestorErrores->objDefCampo(objError.strObjeto, strNombre))
                        strTexto = booEus ? objDef->strDesEus : objDef->strDesCas;
                    itCampo = colTextosCampo.insert(clave, strTexto);
                }
                strCampo = *itCampo;
            }
            gesbas::ListaNombres colTexto;
            // The row is the error's text, the field's description and the field's value, in that
            // order, without the empty ones. It can therefore hold fewer than three, and a text's
            // place in the row does not tell which of them it is.
            for (const QString &strTexto : {*itError, strCampo, objError.objCampo->strValor})
                if (!strTexto.isEmpty())
                    colTexto.add(strTexto);
            p_colTextos.add(std::move(colTexto));
            // Marked only after its row is in p_colTextos. The error itself must stay in place
            // until the loop ends, since the remaining positions refer to the list as it was.
            colTomados[size_t(i)] = 1;
        }
        // Taken out in one pass, the others keeping their order.
        geserr::ListaRegErrores colQuedan;
        colQuedan.reserve(colErrores.count() - qsizetype(colGraves.size()));
        // With five errors and the grave ones taken in the order 4, 2, the rows come out as 4, 2
        // and the list keeps 1, 3, 5. The records are moved out of the old list, so it must not be
        // read between this loop and the assignment that replaces it.
        for (qsizetype i = 1; i <= colErrores.count(); ++i)
            if (!colTomados[size_t(i)])
                colQuedan.add(std::move(colErrores.item(i)));
        p_ListaErrores.colErrores = std::move(colQuedan);
    });
}

// Gives the position, from 1, of the first error that has the same code, field and object, or -1
// when there is none. A failure inside the trap also ends as -1. The position holds only while the
// list is unchanged: booObtenerColeccion, for one, renumbers what it leaves.
qint32 intClaveError(const geserr::clsListaErrores &p_ListaErrores, const QString &p_strObjeto,
                     const QString &p_strCampo, qint32 p_lngCodigo)
{
    qint32 intPosicion = -1;
    qv::trap(QStringLiteral("Clave Error"), [&] {
        const auto &colErrores = p_ListaErrores.colErrores;
        for (qsizetype i = 1; i <= colErrores.count(); ++i) {
            const auto &objError = colErrores.item(i);
            if (objError->lngCodigo == p_lngCodigo && objError->objCampo->strNombre == p_strCampo &&
                objError->strObjeto == p_strObjeto) {
                intPosicion = qint32(i);
                return;
            }
        }
    });
    return intPosicion;
}

// The program's own form of the procedure, over the global error manager;
// ProcedimientosPrograma::MostrarError runs the same body over the manager it was given.
void MostrarError(geserr::clsListaErrores &p_ListaErrores, const QString &p_strIdioma, const QString &p_strTitulo,
                  QString &p_strCampo)
{
    MostrarPrimerError(goGestorErrores, p_ListaErrores, p_strIdioma, p_strTitulo, p_strCampo);
}

// Takes the managers from its maker instead of reading the globals, so the business classes that
// call through this object do not depend on them. The error manager comes as a shared pointer and
// is held as one.
ProcedimientosPrograma::ProcedimientosPrograma(gesmen::clsGestorMensajes &p_GestorMensajes,
                                               std::shared_ptr<geserr::clsGestorErrores> p_GestorErrores,
                                               gesbas::clsInterfazAlmacDAO36 &p_InterfazAlmacEscritura)
    : m_GestorMensajes(p_GestorMensajes), m_GestorErrores(std::move(p_GestorErrores)),
      m_InterfazAlmacEscritura(p_InterfazAlmacEscritura)
{
}

// The same body as the free function of this name, so a failure here too gives an empty text after
// its box.
QString ProcedimientosPrograma::strObtenerMensaje(const QString &p_strGrupo, qint32 p_lngNumero,
                                                  const QString &p_strIdioma)
{
    return strMensaje(&m_GestorMensajes, p_strGrupo, p_lngNumero, p_strIdioma);
}

void ProcedimientosPrograma::MostrarError(geserr::clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                                          const QString &p_strTitulo, QString &p_strProp)
{
    MostrarPrimerError(m_GestorErrores, p_objListaErrores, p_strIdioma, p_strTitulo, p_strProp);
}

// As in the free function a null p_Interfaz means a default, but here it is the write interface
// this object was made with, not the global one.
bool ProcedimientosPrograma::booRecuperarDatosConexion(const QString &p_strConexion, gesodao::colObjetosMEM &p_Datos,
                                                       gessql::clsGestorConexSQL &p_GestorConexSQL,
                                                       gesodao::clsgestorObjetos &p_GestorObjetos,
                                                       gesbas::clsInterfazAlmacDAO36 *p_Interfaz)
{
    return gessql::booRecuperarDatosConexion(p_strConexion, p_Datos, p_GestorConexSQL, p_GestorObjetos,
                                             p_Interfaz ? p_Interfaz : &m_InterfazAlmacEscritura);
}

} // namespace tolve
