// Laid out by a grid: the title across the top, the list beside a column of
// buttons, so it reads well at any size (the frame fills the window).
#include "main/f_declarante_lista.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/clsgestorred.h"
#include "main/clsmodnifprivada.h"
#include "main/documentos.h"
#include "main/f_declarante.h"
#include "main/listas.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "main/tolve_main.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"
#include "platform/ui/control.h"
#include "platform/ui/grid.h"
#include "platform/ui/mdiframe.h"
#include "platform/ui/window.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve {
namespace {

// Lists the stored taxpayers and runs the commands on the chosen one: create, change, delete,
// change of NIF, attached documents and the step to its returns. cmd_Click reads the selection,
// the command works with the controls disabled, and RecargarLista then fills the grid again and
// picks the row to stand on. Commands that touch a taxpayer lock it first through clsGestorRed, if
// there is one, and a change of NIF takes exclusive use of the data base instead. m_booEsperando
// keeps other commands out while an opened window is waited for.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTitulo = QStringLiteral("Lista de Declarantes");

// The enabled state of every control kept while a command runs.
class ControlesDeshabilitados
{
public:
    // Saving must come before disabling, or the disabled state would be the one remembered. The
    // destructor restores on any way out, early returns included.
    explicit ControlesDeshabilitados(QWidget *p_Form) : m_Form(p_Form)
    {
        qv::trapSilently([&] {
            m_Manejador.GuardarEstadoControles(qv::ui::Window(m_Form));
            m_Manejador.DeshabilitarControles(qv::ui::Window(m_Form));
        });
    }
    ~ControlesDeshabilitados() { Recuperar(); }
    // May be called ahead of the destructor; the flag lets only the first call restore. A command
    // that reloads the list inside the object's scope needs this, since a later restore would
    // overwrite the states the reload set.
    void Recuperar()
    {
        if (m_booRecuperado)
            return;
        m_booRecuperado = true;
        qv::trapSilently([&] { m_Manejador.RecuperarEstadoControles(qv::ui::Window(m_Form)); });
    }

private:
    QWidget *m_Form;
    manejadorcontroles::clsManejadorControles m_Manejador;
    bool m_booRecuperado = false;
};

} // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(LanzadorListas &p_Lanzador, QWidget *parent)
    : VentanaLista(parent), m_Lanzador(p_Lanzador), g(p_Lanzador.globales()),
      m_Grid(std::make_unique<gespan::clsControladorGrid>()), m_Declarante(g), m_Declaracion(g)
{
    setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
    setWindowTitle(QStringLiteral("Lista de Declarantes_"));
    // As designed: the two columns the list shows.
    grdDeclarantes = ConstruirMarco(QStringLiteral("Lista de Declarantes_"), "grdDeclarantes", 2);
    const char *captions[7] = {"&Nuevo_", "&Modificar_",    "&Borrar_",        "&Declaraciones_",
                               "&Salir_", "Modificar &Nif", "&Otras Opciones_"};
    // The index is the command number in cmd_Click and also the one Form_Load gives the grid
    // controller for its dependent controls, so it must not follow the order on the screen.
    for (int i = 0; i < 7; ++i) {
        cmd[i] = nombrado(new QPushButton(QString::fromUtf8(captions[i]), Fra[0]), "cmd", i);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // A double click is the same as Modificar, with the same guards.
    connect(grdDeclarantes, &QTableWidget::cellDoubleClicked, this, [this] { cmd_Click(1); });

    Mnu = nombrado(new QMenuBar(this), "Mnu", -1);
    Mnu->hide();
    mnuOtrasOpciones = nombrado(new QMenu(this), "mnuOtrasOpciones", -1);
    const char *adjuntos[4] = {nullptr, "Escrito de rectificación", "Contestación a requerimiento",
                               "Recurso de reposición"};
    // Enabled where the program carries the attached documents' library.
    for (int i = 1; i <= 3; ++i) {
        mnuDAdjuntos[i] = new QAction(QString::fromUtf8(adjuntos[i]), mnuOtrasOpciones);
        mnuDAdjuntos[i]->setObjectName(QStringLiteral("mnuDAdjuntos"));
        mnuDAdjuntos[i]->setProperty(qv::ui::kIndexProperty, i);
        mnuDAdjuntos[i]->setEnabled(booDocumentosConectados());
        mnuOtrasOpciones->addAction(mnuDAdjuntos[i]);
        connect(mnuDAdjuntos[i], &QAction::triggered, this, [this, i] { mnuDAdjuntos_Click(i); });
    }

    // The order shown differs from the indexes: "Modificar &Nif", number 5, stands right after
    // Modificar, and Salir, number 4, is passed apart from the rest.
    Disponer(grdDeclarantes, {cmd[0], cmd[1], cmd[5], cmd[2], cmd[3], cmd[6]}, cmd[4]);
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

void F_DECLARANTE_LISTA::Form_Load()
{
    const QString titulo = QStringLiteral("Carga Formulario");
    // Trapped on its own, so a failure in applying the screen's texts does not keep the grid from
    // being set up and loaded.
    qv::trap(titulo, [&] { AplicarPantalla(this, objectName(), strIdioma, false); });
    booActivo = true;
    qv::trap(titulo, [&] {
        m_Grid->AddCampoSeleccion(1);
        // These four need a taxpayer: change, change of NIF, delete and returns. RecargarLista
        // sets the same four by the row count, so the two lists must agree.
        for (qint16 i : {1, 5, 2, 3})
            m_Grid->AddControlDependiente(QStringLiteral("Cmd"), i);
        m_Grid->AddColumna(1, 1400, 3);
        m_Grid->AddColumna(2, 5400, 0);
        // Tested here because the next call dereferences the pointer; the error thrown ends in the
        // trap around this block.
        if (!goGestorPantallas)
            throw qv::VbError::objectNotSet();
        m_Grid->Inicializar(*goGestorPantallas, g.goGestorConexSQL, g.goInterfazAlmacEscritura, g.goGestorObjetos, this,
                            QStringLiteral("LISTA_DECLARANTES"), QStringLiteral("LST01_ITEM"), strIdioma,
                            grdDeclarantes);
    });
    QString strNif;
    // Whoever opens the list may leave a taxpayer in Datos, for instance to come back to the same
    // row; without one strNif stays empty and no row is asked for.
    qv::trap(titulo, [&] {
        if (Datos.contains(kDeclarante))
            g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNif, *Datos.item(kDeclarante));
    });
    RecargarLista(strNif);
}

// Fills the grid again and selects the row of the given NIF, compared trimmed and in capitals; an
// empty one asks for no row. Each step has its own silent trap, so a failed one does not stop the
// cursor and the buttons from being put right at the end.
void F_DECLARANTE_LISTA::RecargarLista(const QString &p_strNif)
{
    const QString strNif = p_strNif.trimmed().toUpper();
    qv::trapSilently([&] { setCursor(Qt::WaitCursor); });
    {
        // The inner block ends before the buttons are set below, which puts the restoring of the
        // old states first and the final word with the row count.
        ControlesDeshabilitados estado(this);
        qv::trapSilently([&] {
            // The values of the previous load are dropped first; otherwise the old NIF would
            // remain among those to select.
            m_Grid->ValoresSeleccion_RESET();
            m_Grid->strIdioma = strIdioma;
            if (!strNif.isEmpty())
                m_Grid->ValoresSeleccion_ADD(strNif);
        });
        qv::trapSilently([&] {
            gessql::ListaOrden orden;
            orden.add(QStringLiteral("C020_NOMBRE"));
            m_Grid->CargarGrid(orden, true);
        });
        qv::trapSilently([&] {
            const qv::ui::Grid grid{qv::ui::Control(grdDeclarantes)};
            // The selected row may lie outside the part on view, as the order is by name and not
            // by NIF; it is then scrolled to the top.
            if (!grid.rowIsVisible(grid.rowSel()))
                grid.setTopRow(grid.rowSel());
        });
    }
    // The states remembered before the load would undo what the load set:
    // the commands that need a taxpayer work only while the list has one.
    qv::trapSilently([&] {
        // After the last taxpayer is deleted the count is 0 and all four go off; "Nuevo" is not
        // among them, so the list can be filled again.
        const bool booFilas = m_Grid->lngFilas() > 0;
        for (int i : {1, 5, 2, 3})
            cmd[i]->setEnabled(booFilas);
    });
    qv::trapSilently([&] { unsetCursor(); });
    QCoreApplication::processEvents();
}

// Gives the NIF of the selected row and that of the row below, which Borrar uses as the next place
// to stand. Rows and items both count from 1. With 3 rows and row 2 chosen the second value is
// that of row 3; with row 3 chosen it is empty. On False neither text is set.
bool F_DECLARANTE_LISTA::booDeclaranteSeleccionado(QString &p_strNif, QString &p_strNifSiguiente) const
{
    const qint32 lngFilas = m_Grid->lngFilas();
    const qint32 lngFila = m_Grid->lngFilaSeleccionada();
    if (lngFilas <= 0 || lngFila < 1 || lngFila > lngFilas)
        return false;
    const auto &datos = *m_Grid->Datos();
    g.goGestorObjetos.RecuperarValor(QStringLiteral("LST01_ITEM"), QStringLiteral("NIF"), p_strNif,
                                     *datos.item(lngFila));
    p_strNifSiguiente.clear();
    if (lngFila < lngFilas)
        g.goGestorObjetos.RecuperarValor(QStringLiteral("LST01_ITEM"), QStringLiteral("NIF"), p_strNifSiguiente,
                                         *datos.item(lngFila + 1));
    return true;
}

void F_DECLARANTE_LISTA::cmd_Click(int p_intIndice)
{
    // A command that waits for a window it opened runs alone.
    if (m_booEsperando || m_booDescargado)
        return;
    qv::trap(kTitulo, [&] {
        // Leaving needs no selection, so it is dealt with before the grid is read.
        if (p_intIndice == 4) {
            Descargar();
            return;
        }
        QString strNif, strNifSiguiente;
        const bool booSeleccion = booDeclaranteSeleccionado(strNif, strNifSiguiente);
        // Only "Nuevo" goes on without a taxpayer; the menu of other options needs one too, since
        // its documents are filled from it.
        if (p_intIndice != 0 && !booSeleccion)
            return;
        switch (p_intIndice) {
        case 0:
        case 1: {
            QString strFinal;
            Modificar(p_intIndice == 0 ? QString() : strNif, p_intIndice == 0, strFinal);
            // strFinal is the stored NIF after Aceptar, the original one after a cancelled change,
            // and empty after a cancelled creation. The reload comes once Modificar has returned
            // and its saved control states are already restored.
            RecargarLista(strFinal);
            break;
        }
        case 2: Borrar(strNif, strNifSiguiente); break;
        case 3: Declaraciones(strNif); break;
        case 5: ModificarNif(strNif); break;
        case 6: mnuOtrasOpciones->popup(QCursor::pos()); break;
        default: break;
        }
    });
}

void F_DECLARANTE_LISTA::mnuDAdjuntos_Click(int p_intIndice)
{
    if (m_booEsperando || m_booDescargado)
        return;
    qv::trap(QStringLiteral("mnuDAdjuntos"), [&] {
        QString strNif, strNifSiguiente;
        // The selection is read again here, as the menu's action arrives later than the click that
        // opened the menu.
        if (!booDeclaranteSeleccionado(strNif, strNifSiguiente))
            return;
        gesodao::ObjetoMEM objeto;
        m_Declarante.booBAS_MEM(objeto, strNif);
        const auto valor = [&](const char *p_strPropiedad) {
            QString strValor;
            g.goGestorObjetos.RecuperarValor(kDeclarante, QString::fromLatin1(p_strPropiedad), strValor, objeto);
            return strValor;
        };
        if (p_intIndice < 1 || p_intIndice > 3)
            return;
        PeticionDocumento peticion = peticionDocumento(TipoDocumento(p_intIndice), strIdioma);
        ContribuyenteDocumento &c = peticion.contribuyente.emplace();
        c.strNIF = strNif;
        c.strNombre = valor("NOMBRE");
        c.strCPO = valor("CP");
        // Street type and street name make one text, "CL" and "Mayor" giving "CL Mayor"; the trim
        // removes the joining space when one of them is empty.
        c.strDomicilio = qv::vb::Trim(valor("SIGLAS") + u' ' + valor("CALLE"));
        c.strMunicipio = valor("MUNICIPIO");
        c.strNumero = valor("PORTAL");
        c.strPiso = valor("PISO");
        c.strProvincia = valor("PROVINCIA");
        c.strEscalera = valor("ESCALERA");
        c.strPuerta = valor("MANO");
        // Telephone and e-mail stay the library's; nothing comes back.
        MostrarDocumento(peticion);
    });
}

// True means the command may go on: either there is no network manager and so nothing to lock
// against, or the lock was obtained. On False the user has already been told, and the caller just
// returns.
bool F_DECLARANTE_LISTA::booBloquear(clsGestorRed *p_Red, const QString &p_strNif)
{
    if (!p_Red || p_Red->booBloquear(kDeclarante, p_strNif))
        return true;
    qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 19, strIdioma), qv::vbInformation,
               lblTitulo[0]->text());
    return false;
}

void F_DECLARANTE_LISTA::Modificar(const QString &p_strNif, bool p_booNuevo, QString &p_strNifFinal)
{
    // Declared before the edit window, so it is destroyed after it: the controls come back once
    // that window is gone.
    ControlesDeshabilitados estado(this);
    // Set at the start so that every way out without storing, a refused lock included, hands back
    // the NIF that came in.
    p_strNifFinal = p_strNif;
    clsGestorRed *red = m_Lanzador.red();
    auto edicion = std::make_unique<F_DECLARANTE>(g, window());
    edicion->strIdioma = strIdioma;
    if (!p_booNuevo) {
        // The lock comes first: a taxpayer another copy is changing is not
        // even read.
        if (!booBloquear(red, p_strNif))
            return;
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        m_Declarante.booBAS_MEM(*objeto, p_strNif);
        edicion->Datos.add(objeto, kDeclarante);
    } else {
        // Nothing is added to edicion->Datos on this path; the empty collection is what makes the
        // edit window start a new taxpayer.
        gesodao::ObjetoMEM vacio;
        m_Declarante.booBAS_MEM(vacio, QString());
    }
    F_DECLARANTE *ventana = edicion.get();
    // Connected before Mostrar, so the end of the window is not missed however soon it comes.
    connect(ventana, &F_DECLARANTE::Descargado, this, [this, ventana] { m_Lanzador.marco().endWait(ventana); });
    m_booEsperando = true;
    edicion->Mostrar();
    // If the window has already closed by now, its signal is past and nothing would end the wait;
    // booActivo tells the two cases apart.
    if (edicion->booActivo)
        m_Lanzador.marco().waitFor(ventana);
    m_booEsperando = false;
    if (red)
        red->Desbloquear(kDeclarante, QString());
    // The NIF is read from the stored object and not from the boxes, so it is the one to look for
    // in the reloaded list.
    if (edicion->DatosGrabados)
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), p_strNifFinal,
                                         *edicion->DatosGrabados->item(kDeclarante));
}

void F_DECLARANTE_LISTA::Borrar(const QString &p_strNif, const QString &p_strNifSiguiente)
{
    ControlesDeshabilitados estado(this);
    clsGestorRed *red = m_Lanzador.red();
    // Locked before the question is asked, so no other copy can take the taxpayer for changing
    // while the user is deciding.
    if (!booBloquear(red, p_strNif))
        return;
    const int respuesta = qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 2, strIdioma),
                                     qv::vbYesNo | qv::vbQuestion,
                                     g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 10, strIdioma));
    if (respuesta == qv::vbYes) {
        gesodao::ObjetoMEM objeto;
        m_Declarante.booBAS_MEM(objeto, p_strNif);
        m_Declarante.booELIMINAR(objeto, strIdioma);
        // The states are given back before the reload; left to the destructor, they would enable
        // the commands again over a list that may now be empty.
        estado.Recuperar();
        RecargarLista(p_strNifSiguiente);
    }
    // Reached after a "No" as well, so the lock does not outlast the question.
    if (red)
        red->Desbloquear(kDeclarante, QString());
}

void F_DECLARANTE_LISTA::Declaraciones(const QString &p_strNif)
{
    {
        ControlesDeshabilitados estado(this);
        clsGestorRed *red = m_Lanzador.red();
        // A refused lock returns from the whole method, and this window stays open.
        if (!booBloquear(red, p_strNif))
            return;
        auto declarante = std::make_shared<gesodao::ObjetoMEM>();
        m_Declarante.booBAS_MEM(*declarante, p_strNif);
        auto declaracion = std::make_shared<gesodao::ObjetoMEM>();
        m_Declaracion.booNUEVA(*declaracion);
        m_Lanzador.ListaDeclaraciones(declarante, declaracion);
    }
    // The lock stays while the returns list is open.
    Descargar();
}

void F_DECLARANTE_LISTA::ModificarNif(const QString &p_strNif)
{
    // Starts as the present NIF, so if exclusive use is refused the reload below lands on the same
    // row.
    QString strNif = p_strNif;
    bool booRecargar = true;
    {
        ControlesDeshabilitados estado(this);
        clsGestorRed *red = m_Lanzador.red();
        if (red && !red->booConectarAccesoExclusivo()) {
            qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma), qv::vbInformation,
                       lblTitulo[0]->text());
        } else {
            {
                clsModNifPrivada cambio(
                    g, g.goInterfazAlmacEscritura.Dtb ? g.goInterfazAlmacEscritura.Dtb->path() : QString(), window());
                cambio.frmNif->strNif = p_strNif;
                cambio.frmNif->strIdioma = strIdioma;
                cambio.frmNif->strMensajeDup = g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 3, strIdioma);
                cambio.frmNif->strTabla = QStringLiteral("DECLARANTES");
                cambio.frmNif->strCampo = QStringLiteral("NIF");
                m_booEsperando = true;
                cambio.ModificarNif();
                m_booEsperando = false;
                // The form's answers are copied out while it still exists; strNif takes the new
                // value only if the change was made.
                booRecargar = cambio.frmNif->booModificado;
                if (booRecargar)
                    strNif = cambio.frmNif->strNif;
            }
            if (red)
                red->booConectarAccesoCompartido();
        }
        QCoreApplication::processEvents();
    }
    // Skipped when the form was left without a change, as the rows and the selection are still
    // right. It stands outside the block above so that the saved control states are restored
    // first.
    if (booRecargar)
        RecargarLista(strNif);
}

} // namespace tolve
