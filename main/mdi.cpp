// The main window and its commands.
#include "main/mdi.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <tuple>

#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/clsgestorcopiaseguridad.h"
#include "common/qlm_fic.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "main/aplicacion.h"
#include "main/clsgestorred.h"
#include "main/clspresentacion.h"
#include "main/globalesprograma.h"
#include "filing/gespre/clsgespresentacion.h"
#include "main/consultasusuario.h"
#include "main/documentos.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "common/b_utilidades_comun.h"
#include "main/f_attcon.h"
#include "main/f_escudo.h"
#include "main/clsdeclarante.h"
#include "main/clsgestorred.h"
#include "main/globalesprograma.h"
#include "main/listas.h"
#include "main/pantallas.h"
#include "main/tolve_main.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "services/gestayuda/clsgestorayuda.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tolve {
namespace {

// The menu is only made here; the constructor adds it to the bar once its entries are in, so the
// order of those addMenu calls is the order on screen.
QMenu *menu(QWidget *p_Padre, const char *p_strNombre, const char *p_strCaption)
{
    auto m = new QMenu(QString::fromUtf8(p_strCaption), p_Padre);
    m->setObjectName(QString::fromLatin1(p_strNombre));
    m->setProperty(qv::ui::kIndexProperty, 0);
    return m;
}

// Takes a plain QWidget so that the parent may be a menu or the menu bar itself: mnuInternet sits
// directly on the bar and runs its command without opening a menu.
QAction *entrada(QWidget *p_Menu, const char *p_strNombre, int p_intIndice, const char *p_strCaption,
                 bool p_booHabilitada)
{
    auto a = new QAction(QString::fromUtf8(p_strCaption), p_Menu);
    a->setObjectName(QString::fromLatin1(p_strNombre));
    a->setProperty(qv::ui::kIndexProperty, p_intIndice);
    a->setEnabled(p_booHabilitada);
    p_Menu->addAction(a);
    return a;
}

} // namespace

const QString Mdi::kPantalla = QStringLiteral("MDI");

// MnuRecuperarCopia_Click walks this list from top to bottom. PERSONAS has true, so its rows come
// over from the copy; EJERCICIO has false, so its rows do not.
const QList<QPair<QString, bool>> Mdi::kTablasCopia = {
    {QStringLiteral("T_VERSION"), false},      {QStringLiteral("T_DESTINOS"), false},
    {QStringLiteral("PERSONAS"), true},        {QStringLiteral("DECLARANTES"), true},
    {QStringLiteral("DECLARACION 847"), true}, {QStringLiteral("MARCAS_IMPORTACION"), true},
    {QStringLiteral("EJERCICIO"), false},      {QStringLiteral("LISTA PERIODOS"), false},
};

namespace {

// The form and the exercise of the copies' default name.
const QString kModelo = QStringLiteral("847");
constexpr qint16 kEjercicio = 2007;
// The one name under which the file is copied, restored and opened again. mnuInternet_Click writes
// the same name as a literal, so a change has to be made in both places.
const QString kUsuario = QStringLiteral("DUZODA06.MDB");

// Composed at each call, so the path follows gstrCarpetaTrabajo as it stands at that moment.
QString strRutaUsuario()
{
    return ::QLM_FIC::strComponerRuta(gstrCarpetaTrabajo, kUsuario);
}

} // namespace

// Builds the menus and connects their commands. The captions given here last only until the first
// show, when MDIForm_Load applies those of the screen in the window's language.
Mdi::Mdi()
{
    setObjectName(QStringLiteral("Mdi"));
    QMenuBar *barra = menuBar();
    MnuDeclarante = menu(barra, "MnuDeclarante", "Declarante_");
    // The array is indexed as the screen numbers its entries, from 1 to 3; element 0 stays null
    // and must not be used.
    MnuDec[1] = entrada(MnuDeclarante, "MnuDec", 1, "&Abrir_", true);
    // The design's "-": a separator, which has no text of its own (a style
    // draws a separator's text beside its line, as a section heading).
    MnuDec[2] = MnuDeclarante->addSeparator();
    MnuDec[2]->setObjectName(QStringLiteral("MnuDec"));
    MnuDec[2]->setProperty(qv::ui::kIndexProperty, 2);
    MnuDec[3] = entrada(MnuDeclarante, "MnuDec", 3, "&Salir_", true);
    barra->addMenu(MnuDeclarante);
    mnuUtil = menu(barra, "mnuUtil", "Utilidades_");
    MnuHacerCopia = entrada(mnuUtil, "MnuHacerCopia", 0, "Hacer Copias de Seguridad_", true);
    MnuRecuperarCopia = entrada(mnuUtil, "MnuRecuperarCopia", 0, "Recuperar Copia de Seguridad_", true);
    barra->addMenu(mnuUtil);
    mnuIdioma = menu(barra, "mnuIdioma", "Idioma_");
    mnuIdCas = entrada(mnuIdioma, "mnuIdCas", 0, "Castellano_", true);
    mnuIdEus = entrada(mnuIdioma, "mnuIdEus", 0, "Euskera_", true);
    // No action group ties the two languages together: the constructor, MDIForm_Load and
    // CambiarIdioma each have to leave exactly one of them checked. The mark set here agrees with
    // the initial "C" of m_strIdioma.
    mnuIdCas->setCheckable(true);
    mnuIdEus->setCheckable(true);
    mnuIdCas->setChecked(true);
    barra->addMenu(mnuIdioma);
    mnuInternet = entrada(barra, "mnuInternet", 0, "Impresión/Internet_", true);
    mnuOtrasOpciones = menu(barra, "mnuOtrasOpciones", "Otras Opciones_");
    // Asked once, at construction; the three entries keep this state for the life of the window.
    const bool booDocumentos = booDocumentosConectados();
    mnuEscrito = entrada(mnuOtrasOpciones, "mnuEscrito", 0, "Escrito de Rectificación_", booDocumentos);
    mnuContestacion = entrada(mnuOtrasOpciones, "mnuContestacion", 0, "Contestación a Requerimiento_", booDocumentos);
    mnuRecurso = entrada(mnuOtrasOpciones, "mnuRecurso", 0, "Recurso de Reposición_", booDocumentos);
    barra->addMenu(mnuOtrasOpciones);
    mnuAyuda = menu(barra, "mnuAyuda", "Ayuda_");
    mnuAyInd = entrada(mnuAyuda, "mnuAyInd", 0, "Instrucciones_", true);
    mnuAyCons = entrada(mnuAyuda, "mnuAyCons", 0, "Atención a consultas_", true);
    barra->addMenu(mnuAyuda);

    connect(MnuDec[1], &QAction::triggered, this, [this] { MnuDec_Click(1); });
    connect(MnuDec[3], &QAction::triggered, this, [this] { MnuDec_Click(3); });
    connect(mnuAyInd, &QAction::triggered, this, [this] { mnuAyInd_Click(); });
    connect(mnuIdCas, &QAction::triggered, this, [this] { CambiarIdioma(QStringLiteral("C")); });
    connect(mnuIdEus, &QAction::triggered, this, [this] { CambiarIdioma(QStringLiteral("E")); });
    connect(mnuAyCons, &QAction::triggered, this, [this] { mnuAyCons_Click(); });
    connect(mnuInternet, &QAction::triggered, this, [this] { mnuInternet_Click(); });
    connect(MnuHacerCopia, &QAction::triggered, this, [this] { MnuHacerCopia_Click(); });
    connect(MnuRecuperarCopia, &QAction::triggered, this, [this] { MnuRecuperarCopia_Click(); });
    // The three documents differ only in the kind and the failure's title;
    // no taxpayer data go from the menu.
    for (const auto &[accion, tipo, titulo] :
         {std::tuple{mnuEscrito, TipoDocumento::Rectificacion, "mnuEscrito"},
          std::tuple{mnuContestacion, TipoDocumento::Requerimiento, "mnuContestacion"},
          std::tuple{mnuRecurso, TipoDocumento::Recurso, "mnuRecurso"}})
        connect(accion, &QAction::triggered, this, [this, tipo, titulo] {
            // The language is read when the entry is clicked, not when it is connected, so a later
            // change of language reaches the document. The kind and the title are captured by
            // value because the loop's variables are gone by then.
            qv::trap(QString::fromLatin1(titulo), [&] { MostrarDocumento(peticionDocumento(tipo, m_strIdioma)); });
        });
    setWindowTitle(QStringLiteral("MDI_"));
}

Mdi::~Mdi()
{
    // The launcher goes first because it keeps a reference into m_Globales. After unload both are
    // already null and these calls do nothing.
    m_Lanzador.reset();
    m_Globales.reset();
}

// Made at first use and then kept. The launcher stores the raw pointer goGestorRed holds at this
// moment, so it must be gone before the managers are released, as unload sees to. The language is
// passed as a function, so each new list gets the current one.
LanzadorListas &Mdi::lanzador()
{
    if (!m_Lanzador) {
        m_Globales = crearGlobales();
        m_Lanzador = std::make_unique<LanzadorListas>(*this, m_Globales->globales, goGestorRed.get(),
                                                      [this] { return m_strIdioma; });
    }
    return *m_Lanzador;
}

void Mdi::ListaDeclarantes(const gesodao::ObjetoMEMRef &p_Declarante)
{
    lanzador().ListaDeclarantes(p_Declarante);
}

void Mdi::ListaDeclaraciones(const gesodao::ObjetoMEMRef &p_Declarante, const gesodao::ObjetoMEMRef &p_Declaracion)
{
    lanzador().ListaDeclaraciones(p_Declarante, p_Declaracion);
}

bool Mdi::booListaAbierta() const
{
    // Tests the pointer instead of calling lanzador(), so that merely asking does not create the
    // launcher and its globals.
    return m_Lanzador && m_Lanzador->booListaAbierta();
}

// For example " e " is stored as "E" and "EUS" as "C". Only the value changes here; the captions
// follow at the first load or through PonerTextos.
void Mdi::setStrIdioma(const QString &p_strIdioma)
{
    m_strIdioma = p_strIdioma.trimmed().toUpper() == u"E" ? QStringLiteral("E") : QStringLiteral("C");
}

void Mdi::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        // Set before the load, because a message box shown by the load runs an event loop in which
        // another show event could arrive and start the load again. Hiding and showing the window
        // later does not reload it.
        m_booCargado = true;
        MDIForm_Load();
    }
    MdiFrame::showEvent(event);
}

void Mdi::PonerTextos(bool p_booMostrarFallos)
{
    // The load shows a failing step's box and goes on; a switch of language
    // ignores it.
    const auto paso = [p_booMostrarFallos](const std::function<void()> &p_paso) {
        if (p_booMostrarFallos)
            qv::trap(QStringLiteral("MDI:Load"), p_paso);
        else
            qv::trapSilently(p_paso);
    };
    // Each step has its own trap, so captions that fail do not keep the version out of the title.
    // The version comes second because it is added to the title the screen has just set.
    paso([&] { AplicarPantalla(this, kPantalla, m_strIdioma, false); });
    paso([&] { B_Utilidades_Comun::PonerVersionTitulo(qv::ui::Window(this)); });
}

void Mdi::MDIForm_Load()
{
    PonerTextos(true);
    qv::trap(QStringLiteral("MDI:Load"), [&] {
        // The language may have been set between construction and the first show, so the marks
        // made by the constructor are brought into line with it. The second mark is derived from
        // the first, which leaves exactly one set.
        mnuIdCas->setChecked(m_strIdioma == u"C");
        mnuIdEus->setChecked(!mnuIdCas->isChecked());
    });
    m_booEscudoMostrado = false;
}

bool Mdi::event(QEvent *event)
{
    // The disclaimer after the activation has run its course.
    if (event->type() == QEvent::WindowActivate && !m_booEscudoMostrado) {
        // Set at once and not when the window opens: another activation may come before the timer
        // fires, and closing the disclaimer activates this window again. Either would otherwise
        // show it a second time.
        m_booEscudoMostrado = true;
        QTimer::singleShot(0, this, [this] { MostrarEscudo(); });
    }
    return MdiFrame::event(event);
}

// Both languages' texts are filled in whatever the current language is. The dialog is modal, and a
// failure in it is ignored so that it cannot hold up the program.
void Mdi::MostrarEscudo()
{
    qv::trapSilently([&] {
        F_ESCUDO escudo(this);
        escudo.strMsgCas1 =
            QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle") +
            QStringLiteral(" la confección de su declaración del I.R.P.F. - Pago Fracccionado modelo 847");
        escudo.strMsgEus1 =
            QStringLiteral("Programa hau 847 ereduko aitorpena egiten ") + QStringLiteral("laguntzeko prestatu dugu");
        escudo.strTituloCas = QStringLiteral("I.R.P.F. - PAGO FRACCIONADO MODELO 847");
        escudo.strTituloEus = QStringLiteral("P.F.E.Z. 847 EREDUA ");
        escudo.exec();
    });
}

void Mdi::CambiarIdioma(const QString &p_strIdioma)
{
    qv::trapSilently([&] {
        // Qt toggles a checkable action before it sends triggered, so clicking the language
        // already in use clears its mark. Setting both marks here puts that right: with "C"
        // current, a click on mnuIdCas unchecks it and this checks it again. setChecked does not
        // send triggered, so there is no recursion.
        QAction *elegido = p_strIdioma == u"C" ? mnuIdCas : mnuIdEus;
        QAction *otro = p_strIdioma == u"C" ? mnuIdEus : mnuIdCas;
        elegido->setChecked(true);
        otro->setChecked(false);
        if (m_strIdioma != p_strIdioma) {
            setStrIdioma(p_strIdioma);
            PonerTextos(false);
        }
        // Written even when the language has not changed, so the INI file also gets the value if
        // it lacked it.
        B_Utilidades_Comun::EscribirINI(strCarpetaAplicacion(), strFicheroINIPrograma(), QStringLiteral("Opciones"),
                                        QStringLiteral("Idioma"), m_strIdioma);
    });
}

void Mdi::MnuDec_Click(int p_intIndice)
{
    qv::trapSilently([&] {
        // close() can be refused by queryUnload while a child is open; the window then simply
        // stays. Index 3 leaves at the next test in either case.
        if (p_intIndice == 3)
            close();
        if (p_intIndice != 1)
            return;
        // An open list comes forward: opening another would release the
        // taxpayer locks this copy holds for it.
        if (booListaAbierta()) {
            // booListaAbierta() has just been true, so m_Lanzador is not null here. The area can
            // activate only the subwindow that wraps the list, which is why it is searched for by
            // its widget.
            QWidget *lista = m_Lanzador->listaAbierta();
            for (QMdiSubWindow *sub : area()->subWindowList())
                if (sub->widget() == lista)
                    area()->setActiveSubWindow(sub);
            return;
        }
        LanzadorListas &l = lanzador();
        // The menu has no taxpayer to select, so it hands over an object prepared by booNUEVO. The
        // call below returns only when the list has ended, and this command stays on the stack
        // until then.
        auto declarante = std::make_shared<gesodao::ObjetoMEM>();
        clsDeclarante(l.globales()).booNUEVO(*declarante);
        l.ListaDeclarantes(declarante);
    });
}

void Mdi::mnuAyCons_Click()
{
    qv::trapSilently([&] {
        F_ATTCON contacto(this);
        contacto.strIdioma = m_strIdioma;
        contacto.exec();
    });
}

void Mdi::mnuInternet_Click()
{
    const QString kTitulo = QStringLiteral("Menu Impresión/Internet");
    // Declared outside the trap so that they survive a failure inside it and Cerrar can still be
    // called. Cerrar runs while filing, to which the presentation holds a raw pointer, still
    // exists; filing in turn is destroyed before the globals it was built on.
    std::unique_ptr<gespre::clsGesPresentacion> presentacion;
    std::unique_ptr<GlobalesPrograma> globales;
    std::unique_ptr<ClsPresentacion> filing;
    qv::trap(kTitulo, [&] {
        globales = crearGlobales();
        presentacion = std::make_unique<gespre::clsGesPresentacion>();
        filing = std::make_unique<ClsPresentacion>(globales->globales);
        filing->strIdioma = m_strIdioma;
        filing->objLectura = goInterfazAlmacLectura.get();
        filing->objGestorRed = goGestorRed.get();
        filing->strCarpetaPrograma = strCarpetaAplicacion();
        filing->strCarpetaTrabajo = gstrCarpetaTrabajo;
        presentacion->strIdioma = m_strIdioma;
        presentacion->strBD = QLM_FIC::strComponerRuta(gstrCarpetaTrabajo, QStringLiteral("DUZODA06.MDB"));
        presentacion->strCaption = strObtenerMensaje(QStringLiteral("PAN"), 20, m_strIdioma);
        presentacion->strConsulta = QStringLiteral("LST03");
        presentacion->strFicConfiguracion = strFicheroINIPrograma();
        presentacion->booExclusivo = false;
        presentacion->booHabilitarFormaPago = true;
        presentacion->objPresentacion = filing.get();
        if (presentacion->booCargarConfiguracion(
                QLM_FIC::strComponerRuta(strCarpetaAplicacion(), QStringLiteral("VEDIZE06.MDB")))) {
            // Keeps the menus from starting another command while the selection screen is up. A
            // configuration that does not load skips the screen altogether.
            setEnabled(false);
            presentacion->booMostrarPantallaSeleccion();
            setEnabled(true);
            activateWindow();
        }
    });
    // Repeated for the case where an exception left the trap between the two calls above; without
    // it the main window would stay disabled.
    setEnabled(true);
    // The pointer is null when the failure came before the presentation was made. Closing has its
    // own trap, so it is tried after an earlier failure too.
    if (presentacion)
        qv::trap(kTitulo, [&] { presentacion->Cerrar(); });
}

void Mdi::mnuAyInd_Click()
{
    qv::trapSilently([&] {
        gestayuda::clsGestorAyuda ayuda;
        ayuda.setStrRuta(strCarpetaAplicacion() + QStringLiteral("/_html"));
        QString strMarcador;
        ayuda.MostrarAyuda(QStringLiteral("Qv00"), m_strIdioma, strMarcador);
    });
}

QString Mdi::strMensaje(qint32 p_lngNumero) const
{
    return strObtenerMensaje(QStringLiteral("PAN"), p_lngNumero, m_strIdioma);
}

// A refusal leaves nothing to undo, so the callers just return on false. After true they must call
// booReabrirDatos, whatever happens in between.
bool Mdi::booAccesoExclusivo(const QString &p_strTitulo)
{
    bool booExclusivo = false;
    qv::trap(p_strTitulo, [&] {
        if (!goGestorRed->booConectarAccesoExclusivo()) {
            qv::MsgBox(strMensaje(6), qv::vbInformation, windowTitle());
            return;
        }
        // Set before the data base is closed: if CerrarBD fails, the caller still sees true and
        // goes on to booReabrirDatos, which gives shared access back.
        booExclusivo = true;
        goInterfazAlmacEscritura->CerrarBD();
    });
    return booExclusivo;
}

// Opening the file and returning to shared access are trapped separately, so a failure of the
// first does not leave the exclusive access in place. Without shared access the program only warns
// and goes on.
bool Mdi::booReabrirDatos(const QString &p_strTitulo)
{
    bool booAbierta = false;
    qv::trap(p_strTitulo, [&] {
        booAbierta = goInterfazAlmacEscritura->booConectar(strRutaUsuario(), false, false);
        // booAbierta is already set, so a failure to complete the views is shown but does not
        // count as a data base that is not open.
        if (booAbierta)
            booCompletarConsultas(goInterfazAlmacEscritura->Dtb, p_strTitulo);
    });
    bool booCompartido = false;
    qv::trap(p_strTitulo, [&] { booCompartido = goGestorRed->booConectarAccesoCompartido(); });
    if (!booCompartido)
        qv::MsgBox(strMensaje(22), qv::vbExclamation, windowTitle());
    if (!booAbierta) {
        // Nothing of the program works without its data: it ends as a
        // closed main window ends it, once this command has returned.
        qv::MsgBox(strMensaje(21), qv::vbCritical, windowTitle());
        QTimer::singleShot(0, this, [this] {
            // The children are closed first because queryUnload refuses to close the main window
            // while one remains.
            for (QWidget *hija : childForms())
                hija->close();
            close();
        });
    }
    return booAbierta;
}

void Mdi::MnuHacerCopia_Click()
{
    const QString strTitulo = QStringLiteral("Hacer Copia");
    if (!booAccesoExclusivo(strTitulo))
        return;
    // The manager holds the user data base until it is released: it is
    // released once the program has the file open again.
    auto copia = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    qv::trap(strTitulo, [&] {
        copia->strIdioma = m_strIdioma;
        copia->strClave = gesdllext::strClaveCopiaSeguridad();
        copia->strModelo = kModelo;
        copia->intEjercicio = kEjercicio;
        copia->strCarpetaTrabajo = gstrCarpetaTrabajo;
        copia->strCarpetaSeleccionArchivos = gstrCarpetaTrabajo;
        // Leaves only the lambda: the data base is still opened again below.
        if (!copia->booAgregarFichero(QString(), kUsuario))
            return;
        QString strFichero;
        bool booCancelado = false;
        // False gives message 17 with the file's name, true gives message 15, and true with
        // booCancelado set gives no message.
        if (!copia->booSalvar(strFichero, booCancelado))
            qv::MsgBox(strMensaje(17) + u' ' + strFichero, qv::vbInformation, windowTitle());
        else if (!booCancelado)
            qv::MsgBox(strMensaje(15) + u' ' + strFichero, qv::vbInformation, windowTitle());
    });
    // The result is not needed: failures have been shown by then and nothing after this uses the
    // data base.
    booReabrirDatos(strTitulo);
    copia.reset();
}

void Mdi::MnuRecuperarCopia_Click()
{
    const QString strTitulo = QStringLiteral("Recuperar Copia");
    if (!booAccesoExclusivo(strTitulo))
        return;
    bool booFallo = false;
    auto copia = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    // trap gives false when the lambda fails. That is treated like a booRestaurar that returns
    // false, except that the window may still be disabled and message 18 has not been shown.
    if (!qv::trap(strTitulo, [&] {
            copia->strIdioma = m_strIdioma;
            copia->strClave = gesdllext::strClaveCopiaSeguridad();
            copia->strCarpetaTrabajo = gstrCarpetaTrabajo;
            copia->strCarpetaSeleccionArchivos = gstrCarpetaTrabajo;
            copia->strBDLectura = ::QLM_FIC::strComponerRuta(strCarpetaAplicacion(), QStringLiteral("VEDIZE06.MDB"));
            copia->strFIni = ::QLM_FIC::strComponerRuta(strCarpetaAplicacion(), strFicheroINIPrograma());
            copia->colConsultas->add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
            // The one file a restore may put back.
            copia->booAgregarFichero(QString(), kUsuario);
            for (const auto &[strTabla, booDatos] : kTablasCopia)
                copia->objConversorBD->booAgregarTabla(strTabla, booDatos);
            setEnabled(false);
            bool booCancelado = false;
            booFallo = !copia->booRestaurar(booCancelado, true);
            setEnabled(true);
            if (booFallo)
                qv::MsgBox(strMensaje(18), qv::vbInformation, windowTitle());
            else if (!booCancelado)
                qv::MsgBox(strMensaje(16), qv::vbInformation, windowTitle());
        })) {
        setEnabled(true);
        booFallo = true;
    }
    // Done after success, failure and cancellation alike, since the data base was closed before
    // the restore. As in the backup, copia is released only afterwards.
    const bool booAbierta = booReabrirDatos(strTitulo);
    copia.reset();
    // Needs the data base open, so it comes after booReabrirDatos. It also runs when booRestaurar
    // returned true with booCancelado set, then on the data as they were.
    if (!booFallo && booAbierta)
        qv::trap(strTitulo, [&] { gesimpordao::clsGestorMarImpPA().booComprobarBD(goInterfazAlmacEscritura->Dtb); });
}

bool Mdi::queryUnload()
{
    return childForms().isEmpty();
}

void Mdi::unload()
{
    // The order matters: the launcher refers to the globals and holds the raw pointer of
    // goGestorRed, so it goes first, then the globals, and the managers last.
    m_Lanzador.reset();
    m_Globales.reset();
    DescargarGestores();
}

} // namespace tolve
