// The start-up of the main program. One failure flag: a step marked
// guarded is skipped once it is set; a run-time failure anywhere shows its
// box ("Main") and sets it; a call that gives false sets it. The splash
// window shows the step at work; the managers are the globals of
// tolve_main.h, released in their order after a failed start.
#include "main/arranque.h"

#include <functional>

#include "common/qlm_fic.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "main/aplicacion.h"
#include "common/b_utilidades_comun.h"
#include "main/clsconfinstalacion.h"
#include "main/clsdeclarante.h"
#include "main/clsgestorred.h"
#include "main/consultasusuario.h"
#include "main/clsimportador.h"
#include "main/clspresentacion.h"
#include "main/globalesprograma.h"
#include "main/mdi.h"
#include "main/testhooks.h"
#include "main/tolve_main.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {
namespace {

const QString kAplicacion = QStringLiteral("Pago Fraccionado");
const QString kFormulario = QStringLiteral("Modelo 847");
const QString kEjercicio = QStringLiteral("2007");

std::function<void(const QString &)> g_alMensajeInicio;

QString ruta(const QString &p_strCarpeta, const QString &p_strArchivo)
{
    return ::QLM_FIC::strComponerRuta(p_strCarpeta, p_strArchivo);
}

class Arranque
{
public:
    // Runs the step unless the flag is set; a run-time failure in it shows
    // its box and sets the flag, and so does a step that gives false.
    template <class Paso> void vigilado(Paso &&p_paso)
    {
        if (!booFallo)
            sinVigilar(std::forward<Paso>(p_paso));
    }
    template <class Paso> void sinVigilar(Paso &&p_paso)
    {
        bool booCorrecto = true;
        if (!qv::trap(QStringLiteral("Main"), [&] { booCorrecto = resultado(p_paso); }))
            booFallo = true;
        else if (!booCorrecto)
            booFallo = true;
    }
    void mensaje(const QString &p_strTexto)
    {
        if (!splash)
            return;
        if (g_alMensajeInicio)
            g_alMensajeInicio(p_strTexto);
        splash->strMensaje(p_strTexto);
    }

    bool booFallo = false;
    std::unique_ptr<gespan::F_INICIO> splash;

private:
    template <class Paso> static bool resultado(Paso &p_paso)
    {
        if constexpr (std::is_void_v<decltype(p_paso())>) {
            p_paso();
            return true;
        } else {
            return p_paso();
        }
    }
};

} // namespace

void testhooks::setAlMensajeInicio(std::function<void(const QString &)> hook)
{
    g_alMensajeInicio = std::move(hook);
}

bool booEsBdEjercicioAnterior(const QString &p_strBD)
{
    Q_UNUSED(p_strBD);
    return true;
}

Mdi *Main()
{
    Arranque a;
    const QString strApp = strCarpetaAplicacion();
    const QString strINI = strFicheroINIPrograma();

    // 1. The language, as read; the main window normalises it.
    QString strIdioma;
    a.sinVigilar([&] {
        strIdioma = B_Utilidades_Comun::strLeerINI(strApp, strINI, QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                                   QStringLiteral("C"));
    });

    // 2. The first-run configuration.
    bool booPrimeraVez = false, booPrimerPuesto = false;
    a.sinVigilar([&] {
        ClsConfInstalacion conf;
        conf.AgregarArchivosRed(ruta(strApp, QStringLiteral("DUZODA06.MDB")));
        conf.AgregarArchivosRed(ruta(strApp, QStringLiteral("ZIRAVO06.MDB")));
        conf.StrFicheroINI = ruta(strApp, strINI);
        const bool booCompleta = conf.booCompletarInstalacion();
        booPrimeraVez = conf.booPrimeraVez();
        booPrimerPuesto = conf.booPrimerPuesto();
        gstrCarpetaTrabajo = conf.strCarpetaTrabajo();
        return booCompleta;
    });

    // 3. The files the start-up names.
    const QString strINIFijo = ruta(strApp, QStringLiteral("TOLVE_2006.ini"));
    const QString strKVT = ruta(gstrCarpetaTrabajo, QStringLiteral("TOLVE_2006.kvt"));
    const QString strUsuario = ruta(gstrCarpetaTrabajo, QStringLiteral("DUZODA06.MDB"));
    const QString strPrograma = ruta(strApp, QStringLiteral("KVT.exe"));

    // 4. and 5. The outside program, told its two keys, started with the INI
    // file as its one argument (an argument of its own, never spliced into a
    // command line) and waited for without processing events.
    a.vigilado([&] {
        B_Utilidades_Comun::EscribirINIFichero(strINIFijo, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), strKVT);
        B_Utilidades_Comun::EscribirINIFichero(strINIFijo, QStringLiteral("KVT_AGREGAR"), QStringLiteral("Archivo"),
                                               strUsuario);
    });
    a.vigilado([&] { return B_Utilidades_Comun::booLanzarProceso(strPrograma, {strINIFijo}, true, 1); });

    // 6. The pristine copy of the shipped user data base, made only once.
    a.vigilado([&] {
        const QString strCopia = ruta(strApp, QStringLiteral("BDV.mdb"));
        return ::QLM_FIC::booExisteFichero(strCopia) ||
               ::QLM_FIC::booCopiarFichero(ruta(strApp, QStringLiteral("DUZODA06.MDB")), strCopia);
    });

    // 7. The installation files.
    a.vigilado([] { return booEjecutarInstalacion(); });

    // 8. and 9. The screen manager and its splash window.
    a.sinVigilar([] { goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>(); });
    a.vigilado([&] {
        goGestorPantallas->ObtenerPantallaInicio(a.splash);
        a.splash->strAplicacion = kAplicacion + QStringLiteral("\r\n\r\n") + kFormulario + QStringLiteral("\r\n");
        a.splash->strEjercicio = kEjercicio;
        a.splash->Show();
    });

    // 10. The network manager: a user slot, the network data base shared.
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Abriendo el Interfaz de Red ..."));
        goGestorRed = std::make_unique<clsGestorRed>();
    });
    a.vigilado([&] {
        QString strUsuarios = gstrCarpetaTrabajo + QStringLiteral("/_Usuarios");
        if (!goGestorRed->booInicializar(strUsuarios))
            return false;
        goGestorRed->strBD_RED = ruta(gstrCarpetaTrabajo, QStringLiteral("ZIRAVO06.MDB"));
        if (goGestorRed->booConectarAccesoCompartido())
            return true;
        qv::MsgBox(QStringLiteral("El programa está bloqueado por otro usuario."), qv::vbInformation,
                   strTituloPrograma());
        return false;
    });

    // 11. and 12. The reference data base to read, the user data base to write.
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Abriendo base de datos de lectura"));
        goInterfazAlmacLectura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
    });
    a.vigilado(
        [&] { return goInterfazAlmacLectura->booConectar(ruta(strApp, QStringLiteral("VEDIZE06.MDB")), false, true); });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Abriendo base de datos de escritura"));
        goInterfazAlmacEscritura = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
    });
    a.vigilado([&] { return goInterfazAlmacEscritura->booConectar(strUsuario, false, false); });
    // The shipped views an earlier build's data base lacks; a failure is
    // shown and does not stop the start.
    a.vigilado([] {
        booCompletarConsultas(goInterfazAlmacEscritura->Dtb, QStringLiteral("Abriendo base de datos de escritura"));
    });

    // 13. The import marks' table; its result never stops the start.
    a.vigilado([] {
        gesimpordao::clsGestorMarImpPA objMarcas;
        objMarcas.booComprobarBD(goInterfazAlmacEscritura->Dtb);
    });

    // 14. to 22. The managers.
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de mensajes"));
        goGestorMensajes = std::make_unique<gesmen::clsGestorMensajes>();
    });
    a.vigilado([&] {
        return goGestorMensajes->booInicializar(ruta(strApp, QStringLiteral("VEDIZE06.MDB")), QStringLiteral("CON"),
                                                QStringLiteral("CON"));
    });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de pantallas"));
        return goGestorPantallas->booCargarGestorPantallas(*goInterfazAlmacLectura);
    });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de objetos"));
        goGestorObjetos = std::make_shared<gesodao::clsgestorObjetos>();
    });
    a.vigilado(
        [] { return goGestorObjetos->booCargarGestorObjetos(goInterfazAlmacLectura->Dtb, QStringLiteral("OBJETOS")); });
    a.vigilado([] { gcolListas = std::make_shared<gesbas::ListaListas>(); });
    a.vigilado([] { return booCargarListas(); });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de errores"));
        goGestorErrores = std::make_shared<geserr::clsGestorErrores>();
    });
    a.vigilado([&] {
        goGestorErrores->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        goGestorErrores->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        goGestorErrores->strTablaObjetos = QStringLiteral("OBJETOS");
        goGestorErrores->strBDL = ruta(strApp, QStringLiteral("VEDIZE06.MDB"));
        return goGestorErrores->booInicializar();
    });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de validaciones"));
        goGestorValidaciones = std::make_unique<gesval::clsGesVal847>();
    });
    a.vigilado([] {
        return goGestorValidaciones->booInicializar(goGestorObjetos, gcolListas, QStringLiteral("DECLARANTE"),
                                                    QStringLiteral("DEC847"), QStringLiteral("Titulo"));
    });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de conexiones SQL"));
        goGestorConexSQL = std::make_unique<gessql::clsGestorConexSQL>();
    });
    a.vigilado([] { return goGestorConexSQL->booCargarConexiones(*goInterfazAlmacLectura); });
    // Left out of the design check.
    a.vigilado([] { goGestorConexSQL->colTablasExternas.add(QStringLiteral("T_PERSONAS")); });
    a.vigilado([] {
        gesbas::ListaDiseno colDiseno;
        goGestorConexSQL->DisenoBaseDatos(colDiseno);
        return goInterfazAlmacEscritura->booValidarDisenoBaseDatos(colDiseno);
    });
    a.vigilado([&] {
        a.mensaje(QStringLiteral("Cargando el gestor de ficheros"));
        goProcesadorFicheros = std::make_unique<gesficdao::clsProcesadorFicheros>();
        return goProcesadorFicheros->booFormatos_Cargar(goInterfazAlmacLectura->Dtb,
                                                        QStringLiteral("MI_FORMATO_ENTRADA"));
    });

    // 23. Last year's taxpayers, on the first run of the first workstation;
    // what it gives never stops the start.
    if (!a.booFallo && booPrimeraVez && booPrimerPuesto) {
        a.sinVigilar([&] {
            const std::unique_ptr<GlobalesPrograma> globales = crearGlobales();
            clsDeclarante objDeclarante(globales->globales);
            ClsImportador objImportador;
            objImportador.objDeclarante = &objDeclarante;
            objImportador.strBaseDestino = strUsuario;
            objImportador.strIdioma = strIdioma;
            objImportador.strNombreBaseDatosAnterior = QStringLiteral("TOLVEW05.mdb");
            objImportador.booRecuperarDeclarantes();
        });
    }

    // 24. The splash window goes.
    if (a.splash) {
        a.sinVigilar([&] { a.splash->Descargar(); });
        a.splash.reset();
    }

    // 25. A failed start: one message, every manager made so far released.
    if (a.booFallo) {
        qv::MsgBox(QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación '") + kAplicacion + u'-' +
                       kEjercicio + QStringLiteral("'."),
                   qv::vbCritical, strTituloPrograma());
        DescargarGestores();
        return nullptr;
    }

    // 26. The first run is over; the main window in the language read.
    Mdi *mdi = nullptr;
    a.sinVigilar([&] {
        B_Utilidades_Comun::EscribirINI(strApp, strINI, QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"),
                                        QStringLiteral("N"));
        // The return window prints and files through the filing object.
        InstalarPresentacionVentana();
        mdi = new Mdi;
        mdi->setStrIdioma(strIdioma);
        mdi->showMaximized();
    });
    return mdi;
}

} // namespace tolve
