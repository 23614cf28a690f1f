/*
 * Builds the library's shared managers one after another and takes them down again, keeping each
 * in a global pointer defined here. The data base interface comes first because the screen,
 * object, connection and print steps are handed it or its Dtb; the message manager is given the
 * file's path instead. A step stores its manager in the global before loading it, so a failed
 * start leaves the managers made so far, the failing one included, for DescargarGestores to
 * release.
 */
#include "documents/daqv06/principal.h"

#include <functional>

#include "common/qlm_fic.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "documents/daqv06/comprobacionimpresion.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/version.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace daqv06 {

// These are null before a start and after a shut-down; the services test them before use. A second
// start without a shut-down between replaces them one by one.
std::unique_ptr<gesbas::clsInterfazAlmacDAO36> goInterfazAlmac;
std::unique_ptr<gesmen::clsGestorMensajes> goGestorMensajes;
std::unique_ptr<gespan::clsGestorPantallas> goGestorPantallas;
// Shared, like the print processor below: releasing the global gives up this reference, and the
// object lives on while another holder keeps one.
std::shared_ptr<gesodao::clsgestorObjetos> goGestorObjetos;
std::unique_ptr<gessql::clsGestorConexSQL> goGestorConexSQL;
std::shared_ptr<gesiimg::ClsProcesadorImpresion> goProcesadorImpresion;

namespace {

// Outlasts a shut-down, so a test that sets it must also set it back to empty.
QString g_strCarpetaPrueba;

// Empties the global first, so it is empty whatever the release does.
template <class Puntero> void liberar(Puntero &p_objGestor)
{
    // Holding the object in a local lets its destructor run in the reset below, inside the trap,
    // when the global is already null.
    Puntero objLiberado = std::move(p_objGestor);
    p_objGestor = nullptr;
    qv::trapSilently([&] { objLiberado.reset(); });
}

} // namespace

QString strCarpetaBiblioteca()
{
    // Just its address matters: a static of this library lies in the library's own module, so the
    // folder is not that of the program that loaded it.
    static const int ancla = 0;
    return g_strCarpetaPrueba.isEmpty() ? qv::sys::moduleFolder(&ancla) : g_strCarpetaPrueba;
}

void testhooks::setCarpetaBiblioteca(const QString &p_strCarpeta)
{
    g_strCarpetaPrueba = p_strCarpeta;
}

bool booInicializarGestores(bool /*p_booPrueba*/, const QString &p_strDocumento, const QString &p_strIdioma)
{
    const QString kTitulo = QStringLiteral("Inicializar");
    const QString strCarpeta = strCarpetaBiblioteca();
    const QString strBD = QLM_FIC::strComponerRuta(strCarpeta, QStringLiteral("\\_DA\\VA06.MDB"));
    const QString strImagenes = QLM_FIC::strComponerRuta(strCarpeta, QStringLiteral("\\_DA\\_WMF"));
    // A step that returns False or raises stops the start-up.
    const auto paso = [&](const std::function<bool()> &accion) {
        // Starts as false so that a raise, which skips the assignment, counts as a failed step
        // just like a returned false.
        bool booHecho = false;
        return qv::trap(kTitulo, [&] { booHecho = accion(); }) && booHecho;
    };
    // The && chain fixes the order: if the screen manager's load gives false, the object,
    // connection and print managers are not even constructed.
    const bool booIniciado =
        paso([&] {
            goInterfazAlmac = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
            return goInterfazAlmac->booConectar(strBD, false, false);
        }) &&
        paso([&] {
            goGestorMensajes = std::make_unique<gesmen::clsGestorMensajes>();
            return goGestorMensajes->booInicializar(strBD, QStringLiteral("CON"), QStringLiteral("CON"));
        }) &&
        paso([&] {
            goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>();
            return goGestorPantallas->booCargarGestorPantallas(*goInterfazAlmac);
        }) &&
        paso([&] {
            goGestorObjetos = std::make_shared<gesodao::clsgestorObjetos>();
            return goGestorObjetos->booCargarGestorObjetos(goInterfazAlmac->Dtb, QStringLiteral("OBJETOS"));
        }) &&
        paso([&] {
            goGestorConexSQL = std::make_unique<gessql::clsGestorConexSQL>();
            return goGestorConexSQL->booCargarConexiones(*goInterfazAlmac);
        }) &&
        paso([&] {
            goProcesadorImpresion = std::make_shared<gesiimg::ClsProcesadorImpresion>();
            const Version v = version();
            return goProcesadorImpresion->booIniciar(
                goInterfazAlmac->Dtb, p_strIdioma, p_strDocumento, strImagenes, QStringLiteral("VA06"), v.major,
                v.minor, v.revision, QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"),
                QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
                QStringLiteral("MI_MENSAJES_PROIMP"));
        });
    // Print definitions that would lose rows are told now; the rest of the
    // library works and the print command refuses the document.
    if (booIniciado) {
        // Needs the loaded processor, hence after a full start. Two faults give one box with two
        // lines, and the result stays true.
        const QStringList colFallos = colFallosImpresion(*goProcesadorImpresion);
        if (!colFallos.isEmpty())
            qv::MsgBox(QStringLiteral("El documento '") + p_strDocumento +
                           QStringLiteral("' no se podrá imprimir:\r\n") + colFallos.join(QStringLiteral("\r\n")),
                       qv::vbExclamation, kTitulo);
    }
    return booIniciado;
}

void DescargarGestores()
{
    // The three managers loaded from the data base interface go before the interface itself.
    liberar(goGestorPantallas);
    liberar(goGestorObjetos);
    liberar(goGestorConexSQL);
    liberar(goInterfazAlmac);
    // A partial start may have no processor. The deletion has a trap of its own, so its failure
    // does not stop the two releases that follow.
    if (goProcesadorImpresion)
        qv::trapSilently([] { goProcesadorImpresion->DestruirCarpetasTemporales(); });
    liberar(goProcesadorImpresion);
    liberar(goGestorMensajes);
}

} // namespace daqv06
