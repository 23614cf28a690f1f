// Laid out by a grid: the title and the taxpayer's name across the top, the
// list beside a column of buttons.
#include "main/f_declaracion_lista.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/f_declaracion847.h"
#include "main/f_periodo.h"
#include "main/listas.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "main/testhooks.h"
#include "main/tolve_main.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/ui/control.h"
#include "platform/ui/mdiframe.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve {
namespace {

// Shows the returns of one taxpayer and lets the user create, modify, delete or re-date them.
// Form_Load sets up the grid, and after most commands RecargarLista reads it again and tries to
// reselect the return worked on, identified by its year and CONTADOR. Commands that open another
// window wait for it in a nested event loop, with m_booEsperando blocking further commands
// meanwhile. Changing a period also needs the database in exclusive mode, and the program ends if
// it cannot go back to shared mode.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDec847 = QStringLiteral("DEC847");
const QString kItem = QStringLiteral("LST02_ITEM");
const QString kTitulo = QStringLiteral("Lista de declaraciones");

// quick_exit runs no destructors, neither of statics nor of objects on the stack, so whatever must
// be released has to be released before it.
void FinOrdenado()
{
    // The managers go in their order, so the slot file and this copy's
    // locks go with the network manager; nothing else is waited for.
    DescargarGestores();
    std::quick_exit(1);
}

// Replaceable through setFinPrograma; the setter turns null into FinOrdenado, so CambiarPeriodo
// can call this without a test.
FinPrograma gFin = &FinOrdenado;
std::function<bool()> gAlCompartir;

} // namespace

void setFinPrograma(FinPrograma p_Fin)
{
    gFin = p_Fin ? p_Fin : &FinOrdenado;
}

// A hook that returns false makes the return to shared mode in CambiarPeriodo count as failed; an
// empty one has no effect.
void testhooks::setAlCompartirUsuario(std::function<bool()> hook)
{
    gAlCompartir = std::move(hook);
}

// m_Declaracion is built from g, so g has to be declared before it in the class: members are
// initialised in order of declaration, not in the order written here.
F_DECLARACION_LISTA::F_DECLARACION_LISTA(LanzadorListas &p_Lanzador, QWidget *parent)
    : VentanaLista(parent), m_Lanzador(p_Lanzador), g(p_Lanzador.globales()),
      m_Grid(std::make_unique<gespan::clsControladorGrid>()), m_Declaracion(g)
{
    setObjectName(QStringLiteral("F_DECLARACION_LISTA"));
    setWindowTitle(QStringLiteral("Lista de declaraciones_"));
    // As designed: the eight columns of a return.
    grdDEclaraciones = ConstruirMarco(QStringLiteral("Lista de declaraciones_"), "grdDEclaraciones", 8);
    lblDat[0]->setText(QStringLiteral("NOMBRE DEL DECLARANTE"));
    QFont negrita(QStringLiteral("Liberation Sans"), 10);
    negrita.setBold(true);
    lblDat[0]->setFont(negrita);
    // The position in this array is the number cmd_Click receives: 0 new, 1 modify, 2 delete, 3
    // change period, 4 leave.
    const char *captions[5] = {"&Nueva_", "&Modificar_", "&Borrar_", "Modificar &Periodo_", "&Salir_"};
    for (int i = 0; i < 5; ++i) {
        cmd[i] = nombrado(new QPushButton(QString::fromUtf8(captions[i]), Fra[0]), "cmd", i);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // A double click on a row does the same as "&Modificar_".
    connect(grdDEclaraciones, &QTableWidget::cellDoubleClicked, this, [this] { cmd_Click(1); });

    // The column shows the period button, 3, above the delete button, 2; the numbers still follow
    // the captions array.
    Disponer(grdDEclaraciones, {cmd[0], cmd[1], cmd[3], cmd[2]}, cmd[4]);
}

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

// Needs DECLARANTE in Datos for the name and the NIF that filters the list, and DEC847 for the
// return to select at first. Each part has its own trap, so a failed one does not keep the others
// from running.
void F_DECLARACION_LISTA::Form_Load()
{
    const QString titulo = QStringLiteral("Carga de la pantalla");
    qv::trap(titulo, [&] { AplicarPantalla(this, objectName(), strIdioma, false); });
    booActivo = true;
    qv::trap(titulo, [&] {
        QString strNombre;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NOMBRE"), strNombre, *Datos.item(kDeclarante));
        lblDat[0]->setText(QStringLiteral(" ") + strNombre);
    });
    qv::trap(titulo, [&] {
        QString strNif;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNif, *Datos.item(kDeclarante));
        m_Grid->AddCampoSeleccion(1);
        // These are the commands that work on a selected row; new and leave are not among them, as
        // they need none.
        for (qint16 i : {1, 2, 3})
            m_Grid->AddControlDependiente(QStringLiteral("Cmd"), i);
        m_Grid->AddCondicionConsulta(QStringLiteral("NIF"), QStringLiteral("="), strNif);
        // The fifth and sixth columns swap with the language: "C" gives them 2000 and 0, any other
        // language 0 and 2000, so one of the two always has zero.
        const bool booCastellano = strIdioma == u"C";
        const qint32 columnas[8][2] = {
            {750, 4},  {0, 1},   {0, 1}, {1000, 3}, {booCastellano ? 2000 : 0, 0}, {booCastellano ? 0 : 2000, 0},
            {1000, 6}, {1500, 3}};
        for (int c = 0; c < 8; ++c)
            m_Grid->AddColumna(c + 1, columnas[c][0], columnas[c][1]);
        if (!goGestorPantallas)
            throw qv::VbError::objectNotSet();
        m_Grid->Inicializar(*goGestorPantallas, g.goGestorConexSQL, g.goInterfazAlmacEscritura, g.goGestorObjetos, this,
                            QStringLiteral("LISTA_DECLARACIONES"), kItem, strIdioma, grdDEclaraciones);
    });
    // Both stay 0 if the reading fails, and a year of 0 makes RecargarLista load the list without
    // asking for a selection.
    qint32 lngContador = 0, lngEjercicio = 0;
    qv::trap(titulo, [&] {
        const gesodao::ObjetoMEM &dec = *Datos.item(kDec847);
        g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("CONTADOR"), lngContador, dec);
        g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("EJERCICIO"), lngEjercicio, dec);
    });
    RecargarLista(lngEjercicio, lngContador);
}

// Reloads the grid and asks it to select p_lngContador, unless p_lngEjercicio is 0. Four separate
// silent traps are used so that the cursor and the frame are restored even when the loading fails.
void F_DECLARACION_LISTA::RecargarLista(qint32 p_lngEjercicio, qint32 p_lngContador)
{
    qv::trapSilently([&] {
        setCursor(Qt::WaitCursor);
        Fra[0]->setEnabled(false);
    });
    qv::trapSilently([&] {
        // The old selection is dropped first; otherwise the previous return's number would remain
        // beside the new one.
        m_Grid->ValoresSeleccion_RESET();
        m_Grid->strIdioma = strIdioma;
        if (p_lngEjercicio != 0)
            m_Grid->ValoresSeleccion_ADD(p_lngContador);
    });
    qv::trapSilently([&] {
        gessql::ListaOrden orden;
        // The view names the period code PER_COD.
        for (const char *c : {"CONTADOR", "NIF", "EJERCICIO", "PER_COD"})
            orden.add(QString::fromLatin1(c));
        m_Grid->CargarGrid(orden, false);
    });
    qv::trapSilently([&] {
        unsetCursor();
        Fra[0]->setEnabled(true);
        Fra[0]->update();
    });
    QCoreApplication::processEvents();
}

// The nested waits keep the event loop running, so a button could be pressed again while another
// window is open; this guard ignores such a press and any that comes after the window was
// dismissed.
void F_DECLARACION_LISTA::cmd_Click(int p_intIndice)
{
    if (m_booEsperando || m_booDescargado)
        return;
    // Opens the list of taxpayers with the present one and then dismisses this window, even if
    // opening that list failed. The list is not reloaded, since it is going away.
    if (p_intIndice == 4) {
        qv::trap(kTitulo, [&] {
            m_booEsperando = true;
            m_Lanzador.ListaDeclarantes(Datos.item(kDeclarante));
        });
        m_booEsperando = false;
        Descargar();
        return;
    }
    qint32 lngEjercicio = 0, lngContador = 0;
    QString strPeriodo, strNif;
    auto trabajo = std::make_shared<gesodao::ObjetoMEM>();
    const auto paso = [&](auto &&p_Paso) { qv::trap(kTitulo, p_Paso); };
    if (p_intIndice >= 1 && p_intIndice <= 3) {
        const qint32 lngFilas = m_Grid->lngFilas();
        const qint32 lngFila = m_Grid->lngFilaSeleccionada();
        // Grid rows count from 1. With an empty grid, or with no valid row selected, the command
        // ends without a message and without reloading.
        if (lngFilas <= 0 || lngFila < 1 || lngFila > lngFilas)
            return;
        paso([&] {
            const gesodao::ObjetoMEM &fila = *m_Grid->Datos()->item(lngFila);
            g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("EJERCICIO"), lngEjercicio, fila);
            g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("PERIODO"), strPeriodo, fila);
            g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("NIF"), strNif, fila);
            g.goGestorObjetos.RecuperarValor(kItem, QStringLiteral("CONTADOR"), lngContador, fila);
        });
        // Changing the period needs just the values read from the row, so the whole return is
        // loaded only for modify and delete.
        if (p_intIndice != 3)
            paso([&] {
                m_Declaracion.booBAS_MEM(*trabajo, *Datos.item(kDeclarante), lngEjercicio, strPeriodo, lngContador);
            });
    }
    bool booAlta = false;
    if (p_intIndice == 0) {
        paso([&] {
            F_PERIODO periodo(g, window());
            periodo.booAlta = true;
            periodo.strIdioma = strIdioma;
            m_booEsperando = true;
            periodo.Mostrar();
            m_booEsperando = false;
            if (periodo.booAceptar) {
                lngEjercicio = periodo.lngEjercicio;
                strPeriodo = periodo.strPeriodo;
            }
        });
        // Repeated outside the step: had the dialog thrown, the reset inside would have been
        // skipped and the window would ignore all its buttons from then on.
        m_booEsperando = false;
        // The year is still 0 when the dialog was cancelled or failed, and then nothing is
        // created.
        if (lngEjercicio == 0)
            return;
        paso([&] {
            // The year and the period go in after booNUEVA has prepared the object; the entry
            // window translates this PERIODO into its description when it loads.
            m_Declaracion.booNUEVA(*trabajo);
            g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("EJERCICIO"), lngEjercicio, *trabajo);
            g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("PERIODO"), strPeriodo, *trabajo);
        });
        booAlta = true;
    }
    if (p_intIndice == 0 || p_intIndice == 1) {
        paso([&] {
            // The unique_ptr deletes the window if anything throws before the frame has taken it
            // over.
            auto entrada = std::make_unique<F_DECLARACION847>(g, this);
            entrada->strIdioma = strIdioma;
            entrada->booAlta = booAlta;
            entrada->Datos.add(Datos.item(kDeclarante), kDeclarante);
            entrada->Datos.add(trabajo, kDec847);
            F_DECLARACION847 *ventana = entrada.get();
            // Connected before Form_Load, so the signal that ends the wait cannot be missed.
            connect(ventana, &F_DECLARACION847::Descargado, this,
                    [this, ventana] { m_Lanzador.marco().endWait(ventana); });
            m_booEsperando = true;
            m_Lanzador.marco().addChild(ventana);
            entrada.release(); // the sub-window owns it from now on
            ventana->Form_Load();
            // The window may be destroyed while the nested loop runs; this pointer then becomes
            // null, and the lines after the wait do not touch it.
            QPointer<F_DECLARACION847> viva(ventana);
            // Waits only while the window is still active. If it had been dismissed already, the
            // signal that ends the wait would have passed before the wait began.
            if (ventana->booActivo)
                m_Lanzador.marco().waitFor(ventana);
            m_booEsperando = false;
            // A new return gets its number when it is stored, so it is taken from the stored
            // objects for the reload to select. After a cancel, lngContador keeps the value it
            // had.
            if (viva && viva->DatosGrabados)
                g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("CONTADOR"), lngContador,
                                                 *viva->DatosGrabados->item(kDec847));
            // Accepted by the window's closeEvent because Descargar has already run when the wait
            // ends normally.
            if (viva)
                viva->close();
        });
        m_booEsperando = false;
    } else if (p_intIndice == 2) {
        // Deletes the return loaded above only after an explicit yes; any other answer goes
        // straight to the reload.
        paso([&] {
            if (qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 1, strIdioma),
                           qv::vbQuestion | qv::vbYesNo,
                           g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 11, strIdioma)) == qv::vbYes)
                m_Declaracion.booELIMINAR(*trabajo, *Datos.item(kDeclarante), strIdioma);
        });
    } else if (p_intIndice == 3) {
        // The year and the period go by reference, so an accepted change reaches the reload below.
        CambiarPeriodo(strNif, strPeriodo, lngEjercicio, lngContador);
    }
    RecargarLista(lngEjercicio, lngContador);
}

// Takes the database exclusively, lets the user choose another period and goes back to shared
// mode. p_strPeriodo and p_lngEjercicio receive the new values only if the dialog was accepted.
void F_DECLARACION_LISTA::CambiarPeriodo(const QString &p_strNif, QString &p_strPeriodo, qint32 &p_lngEjercicio,
                                         qint32 p_lngContador)
{
    qv::store::Database *dtb = g.goInterfazAlmacEscritura.Dtb.get();
    // The open handle is turned exclusive and back in place, so the shared
    // open is never given up: this succeeds only while no other copy has
    // the file open.
    bool booExclusivo = false;
    qv::trap(kTitulo, [&] {
        if (!dtb)
            throw qv::VbError::objectNotSet();
        // Refusal is an expected outcome here, so it is trapped silently and leads to the message
        // in the else branch. A null database throws outside this inner trap and is reported by
        // the outer one.
        booExclusivo = qv::trapSilently([&] { dtb->setExclusive(true); });
    });
    if (booExclusivo) {
        qv::trap(kTitulo, [&] {
            F_PERIODO periodo(g, window());
            periodo.strNif = p_strNif;
            periodo.strIdioma = strIdioma;
            periodo.strPeriodo = p_strPeriodo;
            periodo.lngEjercicio = p_lngEjercicio;
            // Besides the year and the period, the dialog gets the NIF and the number of the
            // return, which creating a new one does not pass.
            periodo.lngContador = p_lngContador;
            m_booEsperando = true;
            periodo.Mostrar();
            m_booEsperando = false;
            if (periodo.booAceptar) {
                p_lngEjercicio = periodo.lngEjercicio;
                p_strPeriodo = periodo.strPeriodo;
            }
        });
        m_booEsperando = false;
    } else {
        qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma), qv::vbInformation,
                   lblTitulo[0]->text());
    }
    // Runs whether or not exclusive mode was obtained, and also after a failure in the dialog, so
    // no path leaves the file exclusive without noticing it.
    const bool booCompartido = qv::trapSilently([&] {
        if (gAlCompartir && !gAlCompartir())
            throw qv::VbError(qv::Failure::PermissionDenied);
        if (dtb)
            dtb->setExclusive(false);
    });
    // A copy left in exclusive mode would shut the others out of the file, so the program ends.
    // The return is reached only when setFinPrograma has put in a function that comes back.
    if (!booCompartido) {
        gFin();
        return;
    }
    QCoreApplication::processEvents();
}

} // namespace tolve
