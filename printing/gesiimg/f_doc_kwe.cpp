// Laid out by Qt layouts: the toolbar, the page area, which takes the room,
// and the navigation row centred under it. The strip of the sheet's number
// and description stays hidden, as designed; the toolbar gives its commands.
#include "printing/gesiimg/f_doc_kwe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/clsdockwe.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"
#include "printing/gesiimg/dibujopagina.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/iconos.h"

namespace gesiimg {

namespace {

// The designed size, in twips.
constexpr int kAncho = 11655;
constexpr int kAlto = 8535;

const QString kFiltroAbrir = QStringLiteral("Impresos (*.kwe)|*.kwe|Todos los archivos (*.*)|*.*");
const QString kFiltroGuardar = QStringLiteral("Archivos de impresos (*.kwe)|*.kwe|Todos los archivos (*.*)|*.*");

// The key does several jobs: it is the action's object name and data, the value
// Toolbar1_ButtonClick compares, and the ending of the message codes for caption and tooltip.
// Changing a key means changing all of them together.
struct BotonToolbar
{
    const char *clave;
    const char *caption;
    iconos::Boton icono;
};
// These captions serve only until Form_Load replaces them with the manager's messages.
constexpr BotonToolbar kBotones[5] = {{"ABRIR", "&Abrir", iconos::Boton::Abrir},
                                      {"GUARDAR", "&Guardar", iconos::Boton::Guardar},
                                      {"BUSCAR", "&Buscar", iconos::Boton::Lista},
                                      {"IMPRIMIR", "&Imprimir", iconos::Boton::Imprimir},
                                      {"SALIR", "&Salir", iconos::Boton::Salir}};

// Counts a command that runs, for the length of a scope.
class Tarea
{
public:
    // Holds a reference to the window's counter, so the window must outlive the scope. A counter
    // rather than a flag lets scopes nest: the inner one's end still leaves the outer one counted.
    explicit Tarea(int &p_intTareas) : m_intTareas(p_intTareas) { ++m_intTareas; }
    ~Tarea() { --m_intTareas; }
    // A copy would subtract twice for a single addition, so copying is ruled out.
    Tarea(const Tarea &) = delete;
    Tarea &operator=(const Tarea &) = delete;

private:
    int &m_intTareas;
};

// The number at the start of an answer, rounded as the page box does.
qint32 lngNumeroTecleado(const QString &p_strTexto, bool &p_booValido)
{
    const double d = qv::vb::Val(p_strTexto);
    // The limits lie half a unit outside the qint32 range because rounding follows: 2147483647.4
    // passes and becomes 2147483647, while 2147483647.5 is refused before it could overflow. An
    // empty text reads as 0 and counts as valid, so callers must check their own lower limit.
    p_booValido = d > -2147483648.5 && d < 2147483647.5;
    return p_booValido ? qv::vb::roundToLong(d) : 0;
}

} // namespace

// objGesDoc is not set yet at this point, so no message can be looked up here; the button texts
// given to the base class are provisional and Form_Load sets the real ones.
F_DOC_KWE::F_DOC_KWE(QWidget *parent) : VisorPagina(parent, QStringLiteral("F_DOC_KWE"), "GUARDAR _", "CERRAR _")
{
    setWindowTitle(QStringLiteral("Visor de Documento KWE"));
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const BotonToolbar &b : kBotones) {
        QAction *a = Toolbar1->addAction(iconos::icono(b.icono), QString::fromLatin1(b.caption));
        const QString strClave = QString::fromLatin1(b.clave);
        a->setObjectName(strClave);
        a->setData(strClave);
        // The key is captured by value because strClave ends with each turn of the loop, long
        // before a click.
        connect(a, &QAction::triggered, this, [this, strClave] { Toolbar1_ButtonClick(strClave); });
        m_colBotones << a;
    }
    picArriba->hide();
    DisponerVentana(Toolbar1);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Resizable, true);
    setWindowState(windowState() | Qt::WindowMaximized);
}

F_DOC_KWE::~F_DOC_KWE() = default;

// The comparison is exact, case included; an unknown key gives nullptr.
QAction *F_DOC_KWE::botonToolbar(const QString &p_strClave) const
{
    for (QAction *a : m_colBotones)
        if (a->data().toString() == p_strClave)
            return a;
    return nullptr;
}

// Like the other forwarding members below, this gives an empty result when there is no manager,
// which is also the state after Descargar. The pointer is borrowed: the manager keeps ownership.
ClsProcesadorImpresion *F_DOC_KWE::objPI() const
{
    return objGesDoc ? objGesDoc->objPI.get() : nullptr;
}

std::shared_ptr<clsFTP> F_DOC_KWE::objFTP() const
{
    return objGesDoc ? objGesDoc->objFTP : nullptr;
}

qv::store::DatabaseRef F_DOC_KWE::objDTB() const
{
    return objGesDoc ? objGesDoc->objDTB : qv::store::DatabaseRef();
}

QString F_DOC_KWE::strArchivoINI() const
{
    return objGesDoc ? objGesDoc->strArchivoINI : QString();
}

QString F_DOC_KWE::strBiblioteca() const
{
    return objGesDoc ? objGesDoc->strBiblioteca : QString();
}

std::shared_ptr<clsDocKWE> F_DOC_KWE::objDocKWE() const
{
    // Document numbers start at 1, and 0 means none: with three documents, 1 to 3 are accepted.
    // The caller shares ownership, so a document it holds survives the opening of another package.
    if (!m_colDocumentos || m_lngDocumento < 1 || m_lngDocumento > m_colDocumentos->count())
        return nullptr;
    return m_colDocumentos->item(m_lngDocumento);
}

qint32 F_DOC_KWE::lngPaginas() const
{
    // Without a document the count is 0, and CargarPagina relies on this to refuse every page
    // number.
    const auto doc = objDocKWE();
    return doc ? qint32(doc->colPaginas->count()) : 0;
}

QString F_DOC_KWE::strMensaje(const QString &p_strCodigo) const
{
    // Yields an empty text, not an error, when the manager, its processor or the message table is
    // absent.
    const ClsProcesadorImpresion *pi = objPI();
    return pi && pi->objGesMensajes() ? pi->objGesMensajes()->strMensaje(p_strCodigo) : QString();
}

QString F_DOC_KWE::strCarpetaRecordada(const QString &p_strClave) const
{
    QString strCarpeta;
    // A failed read leaves the folder empty and so ends in the fallback below. Existence is tested
    // again on reading because the folder may have been removed since it was stored.
    qv::trapSilently([&] {
        if (!strArchivoINI().isEmpty())
            strCarpeta = QLM_FINI::INI_LeerString(strArchivoINI(), QStringLiteral("Opciones"), p_strClave, QString());
    });
    // The user's own folder stands for the system's "C:\".
    return !strCarpeta.isEmpty() && QLM_FIC::booExisteCarpeta(strCarpeta) ? strCarpeta : QDir::homePath();
}

void F_DOC_KWE::RecordarCarpeta(const QString &p_strClave, const QString &p_strCarpeta)
{
    qv::trapSilently([&] {
        // When the folder doesn't exist nothing is written, so the one remembered before stays.
        if (!strArchivoINI().isEmpty() && QLM_FIC::booExisteCarpeta(p_strCarpeta))
            QLM_FINI::INI_EscribirString(strArchivoINI(), QStringLiteral("Opciones"), p_strClave, p_strCarpeta);
    });
}

QString F_DOC_KWE::strCarpetaAbrir() const
{
    return strCarpetaRecordada(QStringLiteral("CarpetaAbrir"));
}

// This overload stores the folder; the one without arguments reads it. The saving pair below works
// alike under its own key, so opening and saving remember separate folders.
void F_DOC_KWE::strCarpetaAbrir(const QString &p_strCarpeta)
{
    RecordarCarpeta(QStringLiteral("CarpetaAbrir"), p_strCarpeta);
}

QString F_DOC_KWE::strCarpetaGuardar() const
{
    return strCarpetaRecordada(QStringLiteral("CarpetaGuardar"));
}

void F_DOC_KWE::strCarpetaGuardar(const QString &p_strCarpeta)
{
    RecordarCarpeta(QStringLiteral("CarpetaGuardar"), p_strCarpeta);
}

void F_DOC_KWE::Form_Load()
{
    // Each step has a trap of its own, so that one failing, such as a missing text, doesn't take
    // the later ones with it.
    const auto paso = [&](auto &&accion) { qv::trap(QStringLiteral("Form_Load"), accion); };
    paso([&] {
        booActivo = true;
        m_lngPaginaMostrada = 0;
        // Created in the first step because the InicializarFormularioNormal step below uses it.
        // booAbrir tests for it, since a package may be opened before the form loads.
        m_objManejador = std::make_unique<manejadorcontroles::clsManejadorControles>();
    });
    paso([&] {
        cmd[0]->setText(strMensaje(QStringLiteral("GUARDAR")));
        cmd[1]->setText(strMensaje(QStringLiteral("CERRAR")));
    });
    // The layouts keep the controls where the window's size puts them; the
    // manager keeps the states it saves and restores.
    paso([&] { m_objManejador->InicializarFormularioNormal(qv::ui::Window(this)); });
    paso([&] { PrepararPunteros(); });
    paso([&] {
        for (QAction *a : m_colBotones) {
            const QString strClave = a->data().toString();
            if (strClave.isEmpty())
                continue;
            // For the key ABRIR, the tooltip comes from TLB_ABRIR and the caption from
            // TLB_CAP_ABRIR.
            a->setToolTip(strMensaje(QStringLiteral("TLB_") + strClave));
            a->setText(strMensaje(QStringLiteral("TLB_CAP_") + strClave));
        }
    });
    paso([&] { qv::ui::setScreenMouseIcon(picIcono->picture()); });
    m_booPrimeraActivacion = true;
}

void F_DOC_KWE::Form_Activate()
{
    qv::trap(QStringLiteral("Form_Activate"), [&] {
        const ClsProcesadorImpresion *pi = objPI();
        // Unlike strMensaje, this treats a missing message table as an error and raises it into
        // the trap.
        if (!pi || !pi->objGesMensajes())
            throw qv::VbError::objectNotSet();
        pi->objGesMensajes()->CargarMensajes(qv::ui::Window(this), QStringLiteral("VISOR_IMPRESOS"), true);
    });
}

void F_DOC_KWE::CargarPagina(qint32 p_lngPagina, bool p_booCentrar)
{
    // A call made while a page is loading is dropped, not queued. Past this point no path returns
    // early: each one goes on to TerminarCarga at the end.
    if (m_booOcupado)
        return;
    m_booOcupado = true;
    const auto paso = [&](auto &&accion) { return qv::trap(QStringLiteral("CargarPagina"), accion); };
    paso([&] {
        const auto doc = objDocKWE();
        if (!doc)
            throw qv::VbError::objectNotSet();
        setWindowTitle(doc->strArchivo);
    });
    paso([&] { BloquearControles(); });
    const qint32 lngEntradas = lngPaginas();
    // The test also protects the dereference below: without a document lngEntradas is 0, so no
    // page number gets through and doc can't be null in the other branch.
    if (p_lngPagina < 1 || p_lngPagina > lngEntradas) {
        qv::MsgBox(QStringLiteral("No se puede cargar la página ") + QString::number(p_lngPagina) + u'.',
                   qv::vbInformation);
    } else {
        const auto doc = objDocKWE();
        const std::shared_ptr<PaginaImpresion> pagina = doc->colPaginas->item(p_lngPagina);
        paso([&] {
            // Set before the image is loaded, so a page whose image fails is still the current
            // one, and the page list opens on it.
            m_lngPaginaMostrada = p_lngPagina;
            MostrarNumeroPagina();
        });
        paso([&] {
            lblNumHoja->setText(strPropiedadPagina(*pagina, QStringLiteral("NUM_HOJA")));
            lblDescripcionHoja->setText(strPropiedadPagina(*pagina, QStringLiteral("DESCRIPCION")));
        });
        paso([&] {
            qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
            // A named empty record stands in when the document has no properties. The empty image
            // name in the call below, together with a page, selects the preprint lookup.
            const RegistroImpresion sinPropiedades;
            // A page whose image is missing keeps what the box showed.
            booCargarImpresoEnPictureBox(qv::ui::Control(picPagina),
                                         doc->colPropiedades ? *doc->colPropiedades : sinPropiedades, QString(),
                                         pagina.get(), strBiblioteca(), QString(), false);
        });
        // Kept apart from the drawing step so that the hourglass goes away even when drawing
        // fails.
        qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
        paso([&] { HabilitarPaginacion(lngEntradas); });
    }
    paso([&] { txtPagina->setEnabled(true); });
    TerminarCarga(p_booCentrar);
}

std::shared_ptr<ListaRegistrosImpresion> F_DOC_KWE::colPropiedadesPaginas() const
{
    // One entry is added for each page, blank if it has no properties, so that positions match
    // page numbers: if page 2 has none, page 3 is still the third entry.
    auto col = std::make_shared<ListaRegistrosImpresion>();
    if (const auto doc = objDocKWE())
        for (const std::shared_ptr<PaginaImpresion> &p : *doc->colPaginas)
            col->add(p->PROPIEDADES ? *p->PROPIEDADES : RegistroImpresion());
    return col;
}

void F_DOC_KWE::BuscarPagina()
{
    // The dialog runs its own event loop, in which other commands can still arrive; the count
    // makes booAbrirDocumento and Guardar refuse until it closes.
    const Tarea tarea(m_intTareas);
    F_LISTA_PAGINAS lista(this);
    lista.objGesMensajes = objPI() ? objPI()->objGesMensajes() : nullptr;
    lista.lngPaginaSeleccionada = m_lngPaginaMostrada;
    lista.colPaginas = colPropiedadesPaginas();
    lista.strTituloAlternativo = strMensaje(QStringLiteral("SELECCIONAR_PAG"));
    lista.exec();
    // Cancelling leaves the page shown as it was.
    if (lista.booAceptar)
        CargarPagina(lista.lngPaginaSeleccionada, false);
}

void F_DOC_KWE::ImprimirBorrador()
{
    const Tarea tarea(m_intTareas);
    ClsProcesadorImpresion *pi = objPI();
    const auto doc = objDocKWE();
    const RegistroImpresion sinPropiedades;
    // The callback prints a single page. A missing processor or document is raised there, when a
    // page is actually to be printed, and not before the call.
    ImprimirBorradorColado(pi ? pi->objGesMensajes() : nullptr, strImpresora, colPropiedadesPaginas(),
                           [&](qint32 lngPagina, const QString &strImpresoraElegida) {
                               if (!pi || !doc)
                                   throw qv::VbError::objectNotSet();
                               b_impresion::ImprimirPrimeraPaginaMemorizada(
                                   *pi, doc->colPropiedades ? *doc->colPropiedades : sinPropiedades,
                                   *doc->colPaginas->item(lngPagina), strImpresoraElegida, false, strBiblioteca());
                               return true;
                           });
}

bool F_DOC_KWE::booAbrirDocumento(const QString &p_strArchivo, bool p_booMostrar)
{
    // The check sits here and not in booAbrir because Guardar calls booAbrir with its own task
    // already counted; through this entry its reopening would be refused.
    if (m_intTareas > 0)
        return false;
    const Tarea tarea(m_intTareas);
    return booAbrir(p_strArchivo, p_booMostrar);
}

bool F_DOC_KWE::booAbrir(const QString &p_strArchivo, bool p_booMostrar)
{
    if (!objGesDoc)
        return false;
    // Stays false on every early exit: a cancelled dialog, a failed load, an empty package or a
    // document number out of range. The documents held before are then untouched.
    bool booResultado = false;
    qv::trapSilently([&] {
        QString strArchivo = p_strArchivo;
        if (strArchivo.isEmpty()) {
            strArchivo = qv::ui::chooseFileToOpen(this, windowTitle(), strCarpetaAbrir(), kFiltroAbrir, 1);
            if (strArchivo.isEmpty())
                return;
        }
        // Remembered before loading, so the folder is kept even if the file turns out to be
        // unreadable.
        strCarpetaAbrir(QLM_FIC::strExtraerRuta(strArchivo, true));
        const int intPuntero = qv::ui::screenMousePointer();
        qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
        const qv::ui::Window ventana(this);
        if (p_booMostrar && m_objManejador) {
            // States are saved before disabling; the other way round, every control would be
            // recorded as disabled and restored so.
            m_objManejador->GuardarEstadoControles(ventana);
            m_objManejador->DeshabilitarControles(ventana);
        }
        // Loading fills a local list, and the member is replaced only once a document has been
        // chosen.
        std::shared_ptr<ListaDocumentosKWE> colDocumentos;
        const bool booCargado = objGesDoc->booCargar(strArchivo, colDocumentos);
        if (!booCargado)
            qv::MsgBox(strMensaje(QStringLiteral("ERROR_CARGA")) + QStringLiteral("\r\n") + strArchivo,
                       qv::vbInformation);
        if (p_booMostrar && m_objManejador)
            m_objManejador->RecuperarEstadoControles(ventana);
        // Puts back the pointer found on entry, which needn't be the default one.
        qv::ui::setScreenMousePointer(intPuntero);
        if (!booCargado)
            return;
        const qint32 lngDocumentos = colDocumentos ? qint32(colDocumentos->count()) : 0;
        qint32 lngElegido = 1;
        // A load can succeed and still bring no documents; this case has a message of its own.
        if (lngDocumentos == 0) {
            qv::MsgBox(QStringLiteral("No se pudo cargar ningún documento del archivo."), qv::vbInformation);
            return;
        }
        // A single document opens without a question. With three, "2" picks the second, while "4"
        // or an empty answer, which reads as 0, ends the opening without a message.
        if (lngDocumentos > 1) {
            const QString strRespuesta = qv::ui::inputBox(
                QStringLiteral("El archivo contiene ") + QString::number(lngDocumentos) +
                    QStringLiteral(" documentos.\r\nIndique el número del documento que desea visualizar (1-") +
                    QString::number(lngDocumentos) + u')',
                QStringLiteral("Abrir Documento"));
            bool booValido = false;
            lngElegido = lngNumeroTecleado(strRespuesta, booValido);
            if (!booValido || lngElegido < 1 || lngElegido > lngDocumentos)
                return;
        }
        // List and number change together because objDocKWE reads both. The number has been
        // checked against this list, so the call two lines below can't return null.
        m_colDocumentos = colDocumentos;
        m_lngDocumento = lngElegido;
        // Must come before CargarPagina, which takes the window title from it.
        objDocKWE()->strArchivo = strArchivo;
        if (p_booMostrar)
            CargarPagina(1, true);
        // True means that a document was opened; CargarPagina returns nothing, so a page that
        // could not be drawn doesn't alter the result.
        booResultado = true;
    });
    return booResultado;
}

void F_DOC_KWE::Guardar()
{
    // Refuses while another command runs, since that command may still be using the documents.
    if (m_intTareas > 0)
        return;
    const Tarea tarea(m_intTareas);
    qv::trapSilently([&] {
        const auto doc = objDocKWE();
        if (!doc || !objGesDoc)
            return;
        const QString strArchivo =
            qv::ui::chooseFileToSave(this, windowTitle(), strCarpetaGuardar(), kFiltroGuardar, 1);
        if (strArchivo.isEmpty())
            return;
        // Any answer but Yes gives up the whole save, without returning to the file dialog.
        if (QLM_FIC::booExisteFichero(strArchivo) &&
            qv::MsgBox(strMensaje(QStringLiteral("ARCHIVO_EXISTENTE")), qv::vbQuestion | qv::vbYesNo) != qv::vbYes)
            return;
        strCarpetaGuardar(QLM_FIC::strExtraerRuta(strArchivo, true));
        const qv::ui::Window ventana(this);
        qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
        m_objManejador->GuardarEstadoControles(ventana);
        m_objManejador->DeshabilitarControles(ventana);
        const bool booGuardado = doc->booGuardar(strArchivo, *objGesDoc);
        m_objManejador->RecuperarEstadoControles(ventana);
        qv::ui::setScreenMousePointer(qv::ui::vbDefault);
        // The file just written is opened in place of the document shown, starting at page 1. This
        // calls booAbrir directly because the save still counts as a running task.
        if (booGuardado)
            booAbrir(strArchivo, true);
    });
}

void F_DOC_KWE::Cerrar()
{
    qv::trapSilently([&] {
        if (m_objManejador)
            m_objManejador->DeshabilitarControles(qv::ui::Window(this));
        close();
    });
}

void F_DOC_KWE::cmd_Click(int p_intIndex)
{
    // Index 0 is the save button, matching the texts set in Form_Load; any other index closes.
    if (p_intIndex == 0)
        Guardar();
    else
        Cerrar();
}

void F_DOC_KWE::Toolbar1_ButtonClick(const QString &p_strClave)
{
    // ABRIR passes an empty name, which brings up the open dialog. BUSCAR and IMPRIMIR go through
    // the navigation row's handler by index instead of calling BuscarPagina or ImprimirBorrador
    // here. An unknown key does nothing.
    qv::trap(QStringLiteral("Toolbar1_ButtonClick"), [&] {
        if (p_strClave == u"ABRIR")
            booAbrirDocumento(QString(), true);
        else if (p_strClave == u"GUARDAR")
            Guardar();
        else if (p_strClave == u"BUSCAR")
            cmdPaginacion_Click(6);
        else if (p_strClave == u"IMPRIMIR")
            cmdPaginacion_Click(4);
        else if (p_strClave == u"SALIR")
            Cerrar();
    });
}

void F_DOC_KWE::Descargar()
{
    // Releases this window's share of the documents. The manager belongs to the opener, so its
    // pointer is only cleared, not deleted; from then on the forwarding members return empty
    // values.
    m_colDocumentos.reset();
    m_lngDocumento = 0;
    objGesDoc = nullptr;
}

} // namespace gesiimg
