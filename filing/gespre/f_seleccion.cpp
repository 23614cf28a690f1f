// Laid out by Qt layouts (the list takes the room; the drop-downs stand in a
// row above it, each under its title; the buttons along the bottom), so the
// texts of either language show whole. Rows of the list are rows of the
// job's list by position: the list is never sorted by the control.
#include "filing/gespre/f_seleccion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "filing/gespre/clscampoconsulta.h"
#include "filing/gespre/clscomboconsulta.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/estadoformulario.h"
#include "filing/gespre/f_orden.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/printer/printsystem.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace gespre {

namespace {

// The designed size, in twips.
constexpr int kAncho = 11295;
// With the width above, 753 by 487 pixels.
constexpr int kAlto = 7305;
// The design widths of the first drop-down and its title, in twips.
constexpr int kAnchoCombo = 1515;
constexpr int kAnchoTituloCombo = 1605;
// The gap between two filter pairs, also in twips.
constexpr int kSeparacionCombos = 100;

// 15 twips to the pixel, with the remainder dropped: 1515 gives 101, 1605 gives 107 and 100 gives
// 6.
int pixeles(int p_lngTwips)
{
    return p_lngTwips / 15;
}

// A negative index or a null tag leaves that property unset, for controls that stand alone or
// whose text is not tied to a message key.
QPushButton *boton(QWidget *p_Padre, const char *p_strNombre, int p_intIndice, const char *p_strCaption,
                   const char *p_strTag)
{
    auto b = new QPushButton(QString::fromUtf8(p_strCaption), p_Padre);
    b->setObjectName(QString::fromLatin1(p_strNombre));
    if (p_intIndice >= 0)
        b->setProperty(qv::ui::kIndexProperty, p_intIndice);
    if (p_strTag)
        b->setProperty(qv::ui::kTagProperty, QString::fromLatin1(p_strTag));
    b->setAutoDefault(false);
    return b;
}

// Index and tag follow the same rules as in boton. Plain text is forced because a QLabel otherwise
// guesses the format and could take a text with angle brackets for markup.
QLabel *etiqueta(QWidget *p_Padre, const char *p_strNombre, int p_intIndice, const char *p_strCaption,
                 const char *p_strTag)
{
    auto l = new QLabel(QString::fromUtf8(p_strCaption), p_Padre);
    l->setObjectName(QString::fromLatin1(p_strNombre));
    l->setTextFormat(Qt::PlainText);
    if (p_intIndice >= 0)
        l->setProperty(qv::ui::kIndexProperty, p_intIndice);
    if (p_strTag)
        l->setProperty(qv::ui::kTagProperty, QString::fromLatin1(p_strTag));
    return l;
}

} // namespace

// Builds the fixed part of the screen with one filter pair. The job is not known yet, so
// InicializarPantalla adds the other pairs, the list columns and the job's own texts.
F_SELECCION::F_SELECCION(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      fra(new QFrame(this))
{
    setObjectName(QStringLiteral("F_SELECCION"));
    // Closing only hides the window. The object must outlive it, since booActivo is read
    // afterwards, and whoever created it has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setFrameShape(QFrame::StyledPanel);
    lblCombo.append(etiqueta(fra, "lblCombo", 0, "...", nullptr));
    auto combo = new QComboBox(fra);
    combo->setObjectName(QStringLiteral("cboSeleccion"));
    combo->setProperty(qv::ui::kIndexProperty, 0);
    cboSeleccion.append(combo);
    cmdSelAll = boton(fra, "cmdSelAll", -1, "Seleccionar Todas _", "M_SEL_TODAS");
    cmdImprimirLista = boton(fra, "cmdImprimirLista", -1, "Imprimir Lista_", "M_LISTA");
    lstPresentacion = new QTreeWidget(fra);
    lstPresentacion->setObjectName(QStringLiteral("lstPresentacion"));
    lstPresentacion->setRootIsDecorated(false);
    lbl[4] = etiqueta(fra, "lbl", 4, "...", "M_TECLAS");
    QFont subrayada = lbl[4]->font();
    subrayada.setUnderline(true);
    lbl[4]->setFont(subrayada);
    cmd[0] = boton(fra, "cmd", 0, "Ordenar por ... _", "M_ORDENAR");
    // Holds the description of the current sort order, which CargarLista rewrites at each load;
    // hence no tag.
    lbl[0] = etiqueta(fra, "lbl", 0, "...", nullptr);
    lbl[0]->setStyleSheet(QStringLiteral("color: #0000C0"));
    lbl[0]->setWordWrap(true);
    cmd[3] = boton(fra, "cmd", 3, "€", nullptr);
    QFont negrita = cmd[3]->font();
    negrita.setBold(true);
    cmd[3]->setFont(negrita);
    lbl[3] = etiqueta(fra, "lbl", 3, "Modificar Forma de Pago_", "M_FORMA_PAGO");
    cmd[1] = boton(fra, "cmd", 1, "", nullptr);
    cmd[1]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    lbl[1] = etiqueta(fra, "lbl", 1, "IMPRIMIR declaraciones _", "M_IMPRIMIR");
    cmd[2] = boton(fra, "cmd", 2, "", nullptr);
    cmd[2]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    lbl[2] = etiqueta(fra, "lbl", 2, "Obtener fichero para presentar por INTERNET _", "M_INTERNET");
    cmd[4] = boton(fra, "cmd", 4, "&Salir_", "M_SALIR");
    // Bold for the captions beside buttons 1 to 3, normal weight for the sort description in 0.
    for (int i : {0, 1, 2, 3}) {
        QFont f = lbl[i]->font();
        f.setBold(i != 0);
        lbl[i]->setFont(f);
    }
    // The payment button and its caption stay hidden until InicializarPantalla finds the job
    // allows them.
    cmd[3]->setVisible(false);
    lbl[3]->setVisible(false);

    combo->setFixedWidth(pixeles(kAnchoCombo));
    lblCombo[0]->setFixedWidth(pixeles(kAnchoTituloCombo));
    auto par = new QVBoxLayout;
    par->addWidget(lblCombo[0]);
    par->addWidget(combo);
    // Kept as a member because InicializarPantalla appends the later filter pairs to this row.
    m_filtros = new QHBoxLayout;
    m_filtros->setSpacing(pixeles(kSeparacionCombos));
    m_filtros->addLayout(par);
    auto arriba = new QHBoxLayout;
    arriba->addLayout(m_filtros);
    arriba->addStretch(1);
    arriba->addWidget(cmdSelAll);
    arriba->addWidget(cmdImprimirLista);
    auto abajo = new QHBoxLayout;
    // The order on screen, not by index: sort, payment form, print, electronic file. Each button
    // is followed by the label with its number, so the two arrays must stay in step.
    for (int i : {0, 3, 1, 2}) {
        abajo->addWidget(cmd[i]);
        abajo->addWidget(lbl[i]);
    }
    abajo->addStretch(1);
    abajo->addWidget(cmd[4]);
    auto marco = new QVBoxLayout(fra);
    marco->addLayout(arriba);
    marco->addWidget(lstPresentacion, 1);
    marco->addWidget(lbl[4]);
    marco->addLayout(abajo);
    auto ventana = new QVBoxLayout(this);
    ventana->setContentsMargins(2, 6, 2, 2);
    ventana->addWidget(fra);

    for (int i = 0; i < 5; ++i)
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    // This signal also fires when code fills the drop-down, not just on a user's choice.
    // cboSeleccion_Click tells the two apart by m_booCargando.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { cboSeleccion_Click(0); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] {
        qv::trapSilently([&] {
            if (m_objListView)
                m_objListView->SeleccionarTodos();
        });
    });
    connect(cmdImprimirLista, &QPushButton::clicked, this, [this] { qv::trapSilently([&] { ImprimirLista(); }); });
    m_objListView = std::make_unique<listview::clsListView>();
}

F_SELECCION::~F_SELECCION() = default;

// Loads once, on the first show; a later show keeps the columns and filters already built.
// objGesPresentacion must be set by then.
void F_SELECCION::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

// The loading flag covers all steps, so filling the filters does not start a list load for each
// one. Columns and filters come first, because CargarLista puts rows into those columns. The traps
// let control reach the last line, so the flag is cleared even after a failure.
void F_SELECCION::Form_Load()
{
    m_booCargando = true;
    qv::trap(QStringLiteral("Form Load"), [&] { InicializarPantalla(); });
    qv::trap(QStringLiteral("Form Load"), [&] { CargarLista(); });
    qv::trap(QStringLiteral("Form Load"),
             [&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true); });
    m_booCargando = false;
}

void F_SELECCION::InicializarPantalla()
{
    const QString strTitulo = QStringLiteral("Inicializar Pantalla");
    // Steps here are independent: a failed one is trapped and the next still runs.
    // EjecutarPresentacion and ImprimirLista have a paso that stops at the first failure instead.
    const auto paso = [&](auto &&p_paso) { qv::trap(strTitulo, p_paso); };
    clsGesPresentacion &job = *objGesPresentacion;
    const qv::ui::Window ventana(this);
    paso([&] { setWindowTitle(job.strCaption); });
    paso([&] { job.objGestorMensajes->CargarMensajes(ventana, QString()); });
    // Decides whether the payment and electronic filing buttons exist for this job at all.
    // CargarLista later enables or disables them by whether there are rows, but does not change
    // their visibility.
    paso([&] {
        cmd[3]->setEnabled(job.booHabilitarFormaPago);
        lbl[3]->setEnabled(job.booHabilitarFormaPago);
        cmd[3]->setVisible(job.booHabilitarFormaPago);
        lbl[3]->setVisible(job.booHabilitarFormaPago);
        cmd[2]->setEnabled(job.booHabilitarInternet);
        lbl[2]->setEnabled(job.booHabilitarInternet);
        cmd[2]->setVisible(job.booHabilitarInternet);
        lbl[2]->setVisible(job.booHabilitarInternet);
    });
    paso([&] {
        cmdImprimirLista->setToolTip(job.objGestorMensajes->strMensaje(QStringLiteral("M_IMPRIMIR_LISTA")));
        cmdSelAll->setToolTip(job.objGestorMensajes->strMensaje(QStringLiteral("M_SELECCIONAR_TODAS")));
    });
    // The configuration is loaded last, once the columns it applies to exist. Every field gets a
    // column, invisible ones included, so column numbers follow colCampos; leaving hidden fields
    // out would shift them.
    paso([&] {
        m_objListView->strFicheroConfiguracion = job.strFicConfiguracion;
        m_objListView->Conectar(qv::ui::Control(lstPresentacion), true, false);
        for (const auto &objCampo : job.colCampos)
            m_objListView->booAgregarColumna(objCampo->strTitulo, -1, objCampo->lngColAlignment(),
                                             objCampo->booVisible);
        m_objListView->CargarConfiguracion();
    });
    // Zero-based, matching cboSeleccion, lblCombo and the index properties, while the job's
    // collections count from 1.
    qint32 i = 0;
    for (const auto &objCombo : job.colCombos) {
        paso([&] {
            // The constructor already made and connected pair 0, so only the later ones are
            // created here.
            if (i > 0) {
                auto titulo = etiqueta(fra, "lblCombo", i, "...", nullptr);
                auto combo = new QComboBox(fra);
                combo->setObjectName(QStringLiteral("cboSeleccion"));
                combo->setProperty(qv::ui::kIndexProperty, i);
                // A new pair starts with the widths of the first.
                titulo->setFixedWidth(lblCombo[0]->minimumWidth());
                combo->setFixedWidth(cboSeleccion[0]->minimumWidth());
                auto par = new QVBoxLayout;
                par->addWidget(titulo);
                par->addWidget(combo);
                m_filtros->addLayout(par);
                lblCombo.append(titulo);
                cboSeleccion.append(combo);
                setTabOrder(cboSeleccion[i - 1], combo);
                // A copy for the handler to capture by value. The counter goes on changing and is
                // gone by the time the user picks something.
                const qint32 intIndice = i;
                connect(combo, &QComboBox::currentIndexChanged, this,
                        [this, intIndice] { cboSeleccion_Click(intIndice); });
            }
        });
        paso([&] {
            // A width of zero or less keeps the default one. A width of 1800 makes both the
            // drop-down and its title 120 pixels wide.
            if (objCombo->lngAnchura > 0) {
                cboSeleccion[i]->setFixedWidth(pixeles(objCombo->lngAnchura));
                lblCombo[i]->setFixedWidth(pixeles(objCombo->lngAnchura));
            }
            lblCombo[i]->setText(objCombo->strDescripcion);
            // Filling changes the current index and so fires the handler, which returns at once
            // because Form_Load holds the loading flag.
            objCombo->CargarComboBox(qv::ui::Control(cboSeleccion[i]));
        });
        // Outside the steps, so a filter that fails to load does not shift the numbers of those
        // after it.
        ++i;
    }
}

// Reloads the job's returns under the current filters and sort order and shows them. It runs at
// start, after a filter or sort change, and after an operation that asks for a reload.
void F_SELECCION::CargarLista()
{
    const QString strTitulo = QStringLiteral("Cargar Lista");
    const auto paso = [&](auto &&p_paso) { qv::trap(strTitulo, p_paso); };
    clsGesPresentacion &job = *objGesPresentacion;
    // Saved and put back rather than cleared, since Form_Load calls this with the flag already up
    // and still needs it.
    const bool booCargandoAntes = m_booCargando;
    m_booCargando = true;
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    // The rows go in just as colDeclaraciones holds them. The other methods use a row number as a
    // position in that collection, so both must always be refreshed together.
    paso([&] {
        m_objListView->Clear();
        job.booCargarDeclaraciones();
        m_objListView->booAgregarFilas(job.colDeclaraciones);
    });
    paso([&] { lbl[0]->setText(job.strListaOrdenacion()); });
    // With no returns there is nothing to print, file or change. The payment button is touched
    // only if the job allows it, so a full list cannot enable it against the job's setting.
    paso([&] {
        const bool booHayFilas = !job.colDeclaraciones.isEmpty();
        cmd[1]->setEnabled(booHayFilas);
        lbl[1]->setEnabled(booHayFilas);
        cmd[2]->setEnabled(booHayFilas);
        lbl[2]->setEnabled(booHayFilas);
        if (job.booHabilitarFormaPago) {
            cmd[3]->setEnabled(booHayFilas);
            lbl[3]->setEnabled(booHayFilas);
        }
    });
    // Reached even when a step above failed, so the hourglass does not stay on.
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    m_booCargando = booCargandoAntes;
}

// Rereads the values of each filter and refills its drop-down with the handler held off. The list
// is not reloaded here, so the caller must follow with CargarLista. One trap spans the loop: a
// filter that fails leaves those after it as they were.
void F_SELECCION::RecargarCombos()
{
    m_booCargando = true;
    qv::trap(QString(), [&] {
        qint32 i = 0;
        for (const auto &objCombo : objGesPresentacion->colCombos) {
            objCombo->CargarValores();
            objCombo->CargarComboBox(qv::ui::Control(cboSeleccion[i]));
            ++i;
        }
    });
    m_booCargando = false;
}

void F_SELECCION::cboSeleccion_Click(int p_intIndex)
{
    if (m_booCargando)
        return;
    qv::trapSilently([&] {
        // The drop-downs count from 0 and the collection from 1: drop-down 0 is item 1.
        const auto &objCombo = objGesPresentacion->colCombos.item(p_intIndex + 1);
        // Qt gives the index from 0, or -1 when nothing is chosen. It must be stored before
        // CargarLista, which loads by it.
        objCombo->lngValorSeleccionado(cboSeleccion[p_intIndex]->currentIndex());
        CargarLista();
    });
}

// Buttons 1 and 2 both go to EjecutarPresentacion, which tells them apart by index.
void F_SELECCION::cmd_Click(int p_intIndex)
{
    const QString strTitulo = QStringLiteral("cmd Click");
    // The selection is taken afresh at each press into a new list, so no row number survives from
    // an earlier load. CambiarFormaPago and EjecutarPresentacion read it from the member.
    qv::trap(strTitulo, [&] {
        m_colSeleccionados = listview::ListaNumeros();
        m_objListView->booElementosSeleccionados(m_colSeleccionados);
    });
    switch (p_intIndex) {
    // closeEvent may still refuse this while a filing is being processed.
    case 4: qv::trap(strTitulo, [&] { close(); }); break;
    case 0:
        // exec blocks until the window closes, and by then colOrden is already edited in place.
        // The reload is skipped when nothing changed, which also keeps the user's selection.
        qv::trap(strTitulo, [&] {
            F_ORDEN frmOrden(this);
            frmOrden.objGesPresentacion = objGesPresentacion;
            frmOrden.exec();
            if (frmOrden.booDatosModificados)
                CargarLista();
        });
        break;
    case 3: CambiarFormaPago(); break;
    default: EjecutarPresentacion(p_intIndex); break;
    }
}

// Works on exactly one return. No rows or no selection ends it quietly; several selected rows
// bring a message.
void F_SELECCION::CambiarFormaPago()
{
    const QString strTitulo = QStringLiteral("cmd Click");
    clsGesPresentacion &job = *objGesPresentacion;
    if (job.colDeclaraciones.isEmpty() || m_colSeleccionados.isEmpty())
        return;
    if (m_colSeleccionados.count() > 1) {
        qv::trap(strTitulo, [&] {
            qv::MsgBox(job.objGestorMensajes->strMensaje(QStringLiteral("M_FP_SELUNA")), qv::vbInformation,
                       job.strIdioma == u"C" ? QStringLiteral("Cambiar Forma de Pago")
                                             : QStringLiteral("Aldatu Ordainera"));
        });
        return;
    }
    // Row numbers and collections both count from 1, so this is the one selected row and also its
    // position in colDeclaraciones.
    const qint32 lngFila = m_colSeleccionados.item(1);
    registrobas::RegistroBAS colDeclaracion;
    if (!qv::trap(strTitulo, [&] { colDeclaracion = job.colDeclaraciones.item(lngFila); }))
        return;
    if (!job.objPresentacion) {
        qv::MsgBox(QStringLiteral("No se ha establecido el objeto presentacion"), qv::vbInformation, windowTitle());
        return;
    }
    bool booRecargar = false;
    // A call that fails counts as one that changed data. It may have stopped halfway, and
    // reloading shows what is really stored.
    if (!qv::trap(strTitulo, [&] { booRecargar = job.objPresentacion->booModificarFormaPago(job, colDeclaracion); }))
        booRecargar = true;
    if (booRecargar) {
        // Loading clears the rows and the selection with them, so the row is selected again
        // afterwards. It is found by position, not by which return it holds.
        qv::trap(strTitulo, [&] {
            CargarLista();
            m_objListView->SeleccionarFila(lngFila);
        });
    }
}

// Runs a filing from start to end: gather the selected returns, let the job's filing object
// validate them, then have it carry them out. Button 1 passes "P" for printing and button 2 "I"
// for the electronic file.
void F_SELECCION::EjecutarPresentacion(int p_intIndex)
{
    const QString strTitulo = QStringLiteral("cmd Click");
    clsGesPresentacion &job = *objGesPresentacion;
    if (job.colDeclaraciones.isEmpty())
        return;
    const QString strTipo = p_intIndex == 1 ? QStringLiteral("P") : QStringLiteral("I");
    bool booFallo = false;
    // The steps form a chain: once booFallo is set, by an error or by a step itself, the rest are
    // skipped. Calls made directly through qv::trap stay outside the chain and run regardless.
    const auto paso = [&](auto &&p_paso) {
        if (!booFallo && !qv::trap(strTitulo, p_paso))
            booFallo = true;
    };
    registrobas::ListaRegistros colSeleccion;
    // Turns row numbers into the returns themselves before anything can reload the list. An empty
    // selection is not stopped here; it reaches booValidarSeleccion as an empty list.
    paso([&] {
        colSeleccion.reserve(m_colSeleccionados.count());
        for (const qint32 lngFila : m_colSeleccionados)
            colSeleccion.add(job.colDeclaraciones.item(lngFila));
    });
    if (!booFallo && !job.objPresentacion) {
        qv::MsgBox(QStringLiteral("No se ha establecido el objeto presentacion"), qv::vbInformation, windowTitle());
        booFallo = true;
    }
    // Keeps closeEvent from closing the screen while the filing object works. It must be cleared
    // on every path, which is why nothing returns between here and the end.
    m_booProcesando = true;
    colEstadoFormulario colEstado;
    const qv::ui::Window ventana(this);
    // Outside the chain, as is its counterpart at the end, so the state is both saved and restored
    // even when the filing fails.
    qv::trap(strTitulo, [&] { GuardarEstadoFormulario(ventana, colEstado, true); });
    paso([&] {
        registrobas::ListaNombres colErrores;
        // A refusal is not an error to trap, so booFallo is set by hand to skip the filing. Only
        // the first message is shown.
        if (!job.objPresentacion->booValidarSeleccion(colSeleccion, strTipo, colErrores)) {
            booFallo = true;
            qv::MsgBox(colErrores.item(1), qv::vbInformation, windowTitle());
        }
    });
    paso([&] {
        bool booRecargar = false;
        const bool booHecho = job.objPresentacion->booRealizarPresentacion(colSeleccion, strTipo, booRecargar, &job);
        // Looked at before the result, because a filing that did not finish may still have changed
        // data. The filters are refilled first, since the list is loaded by their values.
        if (booRecargar) {
            RecargarCombos();
            CargarLista();
        }
        if (!booHecho)
            booFallo = true;
    });
    // Only after an electronic file was made without failure; printing does not get here.
    if (!booFallo && strTipo == u"I")
        qv::trap(strTitulo, [&] { job.booMostrarConexionVelmorBai(); });
    qv::trap(strTitulo, [&] { RecuperarEstadoFormulario(ventana, colEstado); });
    m_booProcesando = false;
}

// While a filing runs the close is refused and the window stays as it is.
void F_SELECCION::closeEvent(QCloseEvent *event)
{
    if (m_booProcesando) {
        event->ignore();
        return;
    }
    // Trapped so that a failure to save the list's configuration cannot keep the window open.
    qv::trapSilently([&] { m_objListView->GuardarConfiguracion(); });
    event->accept();
    // The window is not deleted on close, so another close event may come; the test makes
    // descargada go out once. The flag drops before the signal, so a receiver already sees the
    // screen as gone.
    if (booActivo) {
        booActivo = false;
        emit descargada();
    }
}

// Titles pass through the same strValorFormateado as the values under them. strLineaDeclaracion
// must keep the same fields, order and leading space, or headings and columns no longer match. On
// failure the result is empty, not half a heading.
QString F_SELECCION::strCabeceraLista()
{
    QString strCabecera;
    if (!qv::trap(QString(), [&] {
            for (const auto &objCampo : objGesPresentacion->colCampos)
                if (objCampo->booVisible)
                    strCabecera += u' ' + objCampo->strValorFormateado(objCampo->strTitulo);
        }))
        return QString();
    return strCabecera;
}

// One printed row, with values looked up by strCampoTabla. An error is trapped here and gives an
// empty text, so ImprimirLista prints a blank line for that return and carries on.
QString F_SELECCION::strLineaDeclaracion(const registrobas::RegistroBAS &p_colDeclaracion)
{
    QString strLinea;
    if (!qv::trap(QString(), [&] {
            for (const auto &objCampo : objGesPresentacion->colCampos)
                if (objCampo->booVisible)
                    strLinea += u' ' + objCampo->strValorFormateado(p_colDeclaracion.item(objCampo->strCampoTabla()));
        }))
        return QString();
    return strLinea;
}

// Does nothing when no printer is installed. The rows come from colDeclaraciones, so the selection
// plays no part.
void F_SELECCION::ImprimirLista()
{
    const QString strMargen = QStringLiteral("     ");
    const QString strCabecera = strMargen + strCabeceraLista() + strMargen;
    if (qv::printer::installedPrinters().isEmpty())
        return;
    clsGesPresentacion &job = *objGesPresentacion;
    qv::printer::Printer &prn = qv::printer::processPrinter();
    // As long as the heading with both margins: two fields formatted to 10 and 20 characters give
    // 5 + 11 + 21 + 5 = 42 dashes.
    const QString strRaya(strCabecera.size(), u'-');
    // The first failing step ends the printing; what it began is dropped.
    bool booFallo = false;
    const auto paso = [&](auto &&p_paso) {
        if (!booFallo && !qv::trap(QStringLiteral("Imprimir Lista"), p_paso))
            booFallo = true;
    };
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    // The layout relies on a fixed-pitch font, as columns are lined up by characters alone. Font
    // and orientation are set before the first line is printed.
    paso([&] {
        prn.setFontName(QStringLiteral("Courier New"));
        prn.setFontSize(8);
        prn.setOrientation(qv::printer::vbPRORLandscape);
    });
    paso([&] {
        prn.printLine(strRaya);
        prn.printLine(strMargen + job.objGestorMensajes->strMensaje(QStringLiteral("M_IMPRESO_TITULO")));
        prn.printLine(strRaya);
        prn.printLine(strCabecera);
        prn.printLine(strRaya);
        prn.printLine(QString());
    });
    // Each row is its own step, so after one fails the rest are passed over. Trailing blanks are
    // cut, which keeps padding in the last column from running past the edge.
    for (const registrobas::RegistroBAS &fila : job.colDeclaraciones)
        paso([&] { prn.printLine(qv::vb::RTrim(strMargen + strLineaDeclaracion(fila))); });
    paso([&] {
        prn.printLine(QString());
        prn.printLine(strRaya);
        prn.printLine(strMargen + job.objGestorMensajes->strMensaje(QStringLiteral("M_IMPRESO_NUMERO")) +
                      QStringLiteral(": ") + QString::number(job.colDeclaraciones.count()));
        prn.printLine(strRaya);
    });
    // Sends the document only if every step before it succeeded. Otherwise booFallo is set and
    // killDoc drops what was begun.
    paso([&] { prn.endDoc(); });
    if (booFallo)
        qv::trapSilently([&] { prn.killDoc(); });
    // Outside the chain, so the pointer is restored after a failed printing too.
    qv::trapSilently([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
}

} // namespace gespre
