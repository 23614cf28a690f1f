// Laid out by grids: the title, the taxpayer's line, the general and the
// exceptional scheme's rows (label, then the row's boxes under their column
// headings), the totals and the command line; the frame fills the window.
#include "main/f_declaracion847.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/intro.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "main/presentacionventana.h"
#include "main/tolve_main.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/clsinterfazpantalla.h"

namespace tolve {
namespace {

// Builds the entry window of one return and moves its values between boxes and memory objects.
// Form_Load shows what the opener put in Datos; after that, leaving a changed box or pressing a
// command other than cancel reads the boxes into a fresh set of objects and calculates on that
// set, so Datos keeps the values the window was opened with. Accept stores the set and publishes
// it in DatosGrabados, while print and filing pass it to a presentation made by a replaceable
// factory. The flags booDatosCambiados, m_booMostrando, m_booSinGrabar and m_booDescargado decide
// when to recalculate, what counts as unsaved and when the window may close.
const QString kDec847 = QStringLiteral("DEC847");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOtros = QStringLiteral("OTROS");

// The static lives inside the function, so it is constructed at the first call, even if that call
// comes from the start-up of another unit.
FabricaPresentacion &fabrica()
{
    static FabricaPresentacion f;
    return f;
}

// Serves both directions, code to text in Form_Load and text back to code in ObtenerDatosPantalla;
// the two agree only while strIdioma stays the same. "C" takes DES_CAS, any other value DES_EUS.
QString strDescripcionPeriodo(const gesbas::ItemCodigo &p_Item, const QString &p_strIdioma)
{
    return p_Item.item(p_strIdioma == u"C" ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS"));
}

} // namespace

void setFabricaPresentacion(FabricaPresentacion p_Fabrica)
{
    fabrica() = std::move(p_Fabrica);
}

// Throws when no factory has been set. In this window the call runs inside a step of cmd_Click,
// whose trap turns the error into a failed step.
std::unique_ptr<PresentacionVentana> crearPresentacion(Globales &p_Globales, const QString &p_strIdioma)
{
    if (!fabrica())
        throw qv::VbError::memberNotSupported();
    return fabrica()(p_Globales, p_strIdioma);
}

// The opener sets strIdioma, booAlta and Datos after construction and then calls Form_Load; the
// captions given here are placeholders until that call.
F_DECLARACION847::F_DECLARACION847(Globales &p_Globales, QWidget *parent)
    : QWidget(parent), g(p_Globales), objDeclaracion(p_Globales)
{
    setObjectName(QStringLiteral("F_DECLARACION847"));
    setWindowTitle(QStringLiteral("Declaración_"));
    // Creates label i and records it in Lbl, but leaves placing it in a layout to the caller.
    const auto etiqueta = [&](int i, const char *p_strCaption, QWidget *p_Padre) {
        Lbl[i] = nombrado(new QLabel(QString::fromUtf8(p_strCaption), p_Padre), "Lbl", i);
        return Lbl[i];
    };
    // Creates box i and records it in txt. Each index is to be used once: a second call would
    // replace the pointer, and the first box would drop out of cajas() and eventFilter.
    const auto caja = [&](int i, QWidget *p_Padre) {
        txt[i] = nombrado(new ctltextbox::ctlTextBox(p_Padre), "txt", i);
        // Room for the largest amount a box takes, the same in every section.
        txt[i]->setMinimumWidth(txt[i]->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999,99")) + 12);
        // The inner editor is the object that eventFilter compares with, so the filter goes there
        // and not on the surrounding control.
        txt[i]->inner()->installEventFilter(this);
        // Filling the boxes from memory may raise Change as well. booDatosCambiados is set in any
        // case and cleared at the end of MostrarDatosPantalla; m_booSinGrabar reacts only to
        // changes made outside that filling.
        connect(txt[i], &ctltextbox::ctlTextBox::Change, this, [this] {
            booDatosCambiados = true;
            if (!m_booMostrando)
                m_booSinGrabar = true;
        });
        return txt[i];
    };
    fra[0] = nombrado(new QFrame(this), "fra", 0);
    imgEscudo = nombrado(new QLabel(fra[0]), "imgEscudo", -1);
    imgEscudo->setFixedSize(21, 21);
    imgEscudo->setStyleSheet(QStringLiteral("background-color: #000080; border: 2px solid #c0c0c0;"));
    lblTitulo[0] = nombrado(new QLabel(QStringLiteral("Declaración_"), fra[0]), "lblTitulo", 0);
    lblTitulo[0]->setAutoFillBackground(true);
    QPalette azul = lblTitulo[0]->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 128));
    azul.setColor(QPalette::WindowText, Qt::white);
    lblTitulo[0]->setPalette(azul);
    lblTitulo[0]->setFont(QFont(QStringLiteral("Liberation Sans"), 12));

    // The taxpayer's line and the period.
    Frame1[0] = nombrado(new QGroupBox(fra[0]), "Frame1", 0);
    auto *general = new QGridLayout(Frame1[0]);
    etiqueta(2, "Declarante_", Frame1[0]);
    etiqueta(0, "Ejercicio_", Frame1[0]);
    etiqueta(1, "Trimestre_", Frame1[0]);
    for (int i = 0; i < 4; ++i) {
        LblDato[i] = nombrado(new QLabel(Frame1[0]), "LblDato", i);
        LblDato[i]->setFrameShape(QFrame::Box);
        LblDato[i]->setAutoFillBackground(true);
        QPalette p = LblDato[i]->palette();
        p.setColor(QPalette::Window, i < 3 ? QColor(255, 255, 192) : QColor(Qt::white));
        LblDato[i]->setPalette(p);
    }
    auto *linea = new QHBoxLayout;
    linea->addWidget(Lbl[2]);
    linea->addWidget(LblDato[0]);
    linea->addWidget(LblDato[1], 1);
    linea->addWidget(Lbl[0]);
    linea->addWidget(caja(0, Frame1[0]));
    linea->addWidget(Lbl[1]);
    linea->addWidget(LblDato[2]);
    linea->addWidget(LblDato[3]);
    general->addLayout(linea, 0, 0, 1, 6);
    etiqueta(3, "REGIMEN GENERAL_", Frame1[0]);
    general->addWidget(Lbl[3], 1, 0, 1, 6);
    const char *columnas[5] = {"Rendimiento neto o ventas_", "Porcentaje_", "Importe del pago fraccionado_",
                               "Retenciones e ingresos a cuenta_", "Cuota_"};
    // Column 0 is left to the row captions, so heading c goes to grid column c + 1. For c = 2,
    // "Importe del pago fraccionado_" is Lbl[6] in column 3.
    for (int c = 0; c < 5; ++c) {
        etiqueta(4 + c, columnas[c], Frame1[0]);
        Lbl[4 + c]->setWordWrap(true);
        Lbl[4 + c]->setAlignment(Qt::AlignCenter);
        general->addWidget(Lbl[4 + c], 2, c + 1);
    }
    // Puts the caption in column 0 and the boxes in columns 1 onwards, in the order listed. Row 4
    // of the general scheme thus has boxes 18 to 22 under the five headings.
    const auto fila = [&](QGridLayout *p_Rejilla, int p_intFila, int p_intEtiqueta, const char *p_strCaption,
                          std::initializer_list<int> p_Cajas, QWidget *p_Padre) {
        etiqueta(p_intEtiqueta, p_strCaption, p_Padre);
        p_Rejilla->addWidget(Lbl[p_intEtiqueta], p_intFila, 0);
        int c = 1;
        for (int i : p_Cajas)
            p_Rejilla->addWidget(caja(i, p_Padre), p_intFila, c++);
    };
    fila(general, 3, 9, "Actividades empresariales_", {1, 2, 3, 4, 5}, Frame1[0]);
    fila(general, 4, 10, "Actividades profesionales_", {18, 19, 20, 21, 22}, Frame1[0]);
    general->setColumnStretch(0, 2);
    // Both schemes use this minimum width and the same stretch for their caption column, which
    // keeps the boxes of the two frames in line.
    const int lngEtiquetas =
        fontMetrics().horizontalAdvance(QStringLiteral("Agrícolas y ganaderas: volumen de ventas__"));
    general->setColumnMinimumWidth(0, lngEtiquetas);

    Frame2 = nombrado(new QGroupBox(fra[0]), "Frame2", -1);
    // This grid has no headings of its own; its columns are read under those of the general
    // scheme. The sales volume rows have three boxes, so their last two columns stay empty.
    auto *excepcional = new QGridLayout(Frame2);
    etiqueta(24, "REGIMEN EXCEPCIONAL_", Frame2);
    excepcional->addWidget(Lbl[24], 0, 0, 1, 6);
    fila(excepcional, 1, 25, "Actividades agrícolas y ganaderas_", {6, 7, 8, 9, 10}, Frame2);
    fila(excepcional, 2, 26, "Agrícolas y ganaderas: volumen de ventas_", {15, 16, 17}, Frame2);
    fila(excepcional, 3, 27, "Actividades forestales_", {23, 24, 25, 26, 27}, Frame2);
    fila(excepcional, 4, 28, "Forestales: volumen de ventas_", {28, 29, 30}, Frame2);
    excepcional->setColumnStretch(0, 2);
    excepcional->setColumnMinimumWidth(0, lngEtiquetas);

    Frame3 = nombrado(new QGroupBox(fra[0]), "Frame3", -1);
    auto *totales = new QGridLayout(Frame3);
    // Box numbers do not follow the rows here, while the labels run straight on from 29. Row 3
    // pairs Lbl[32], "Recargo_", with box 35, and row 4 pairs Lbl[33], "Intereses de demora_",
    // with box 34. Reordering one array without the other would put amounts beside the wrong
    // captions.
    const int orden[6] = {31, 32, 33, 35, 34, 36};
    const char *nombres[6] = {"Suma de los pagos fraccionados_",
                              "Deducción_",
                              "Diferencia_",
                              "Recargo_",
                              "Intereses de demora_",
                              "Total a ingresar_"};
    for (int r = 0; r < 6; ++r) {
        etiqueta(29 + r, nombres[r], Frame3);
        totales->addWidget(Lbl[29 + r], r, 0);
        totales->addWidget(caja(orden[r], Frame3), r, 1);
    }
    chk[0] = nombrado(new QCheckBox(QStringLiteral("Complementaria_"), Frame3), "chk", 0);
    // No property of the return holds it.
    chk[0]->setEnabled(false);
    totales->addWidget(chk[0], 6, 0, 1, 2);
    // The calculation's flags, stored with the return, are kept in boxes of
    // their own that the user does not see.
    chk[1] = nombrado(new QCheckBox(Frame3), "chk", 1);
    chk[2] = nombrado(new QCheckBox(Frame3), "chk", 2);
    chk[1]->hide();
    chk[2]->hide();
    // Hidden, yet still in txt, so it takes part in cajas() and in the saving of colours. Its
    // index is the reason the array has 81 places.
    caja(80, Frame3)->hide();

    cmd[0] = nombrado(new QPushButton(QStringLiteral("&Aceptar_"), fra[0]), "cmd", 0);
    cmd[1] = nombrado(new QPushButton(QStringLiteral("&Cancelar_"), fra[0]), "cmd", 1);
    cmd[2] = nombrado(new QPushButton(fra[0]), "cmd", 2);
    cmd[3] = nombrado(new QPushButton(fra[0]), "cmd", 3);
    cmd[2]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd[3]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    etiqueta(37, "Imprimir_", fra[0]);
    etiqueta(38, "Internet_", fra[0]);
    for (int i = 0; i < 4; ++i) {
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    Mnuvacio = nombrado(new QMenuBar(this), "Mnuvacio", -1);
    Mnuvacio->addMenu(QString())->setObjectName(QStringLiteral("Mnuvacio_0"));
    Mnuvacio->hide();

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(imgEscudo);
    cabecera->addWidget(lblTitulo[0], 1);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(Frame3, 1);
    auto *ordenes = new QGridLayout;
    ordenes->addWidget(cmd[0], 0, 0);
    ordenes->addWidget(cmd[1], 1, 0);
    ordenes->addWidget(cmd[2], 0, 1);
    ordenes->addWidget(Lbl[37], 1, 1, Qt::AlignHCenter);
    ordenes->addWidget(cmd[3], 0, 2);
    ordenes->addWidget(Lbl[38], 1, 2, Qt::AlignHCenter);
    auto *columnaOrdenes = new QVBoxLayout;
    columnaOrdenes->addStretch();
    columnaOrdenes->addLayout(ordenes);
    abajo->addLayout(columnaOrdenes);
    auto *marco = new QVBoxLayout(fra[0]);
    marco->addLayout(cabecera);
    marco->addWidget(Frame1[0]);
    marco->addWidget(Frame2);
    marco->addLayout(abajo);
    marco->addStretch();
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(fra[0]);
    IntroComoTab(this);
}

F_DECLARACION847::~F_DECLARACION847() = default;

// Skips the unused indexes between 36 and 80, whose pointers are null. The order is ascending and
// repeatable, which PresentarOImprimir relies on to match colours to boxes by position.
QList<ctltextbox::ctlTextBox *> F_DECLARACION847::cajas() const
{
    QList<ctltextbox::ctlTextBox *> lista;
    for (ctltextbox::ctlTextBox *c : txt)
        if (c)
            lista.append(c);
    return lista;
}

// Needs DEC847 and DECLARANTE in Datos. The texts come first, then the locks, the period's
// description and last the values, because the description has to be in the object before the
// boxes are filled from it.
void F_DECLARACION847::Form_Load()
{
    const QString titulo = QStringLiteral("Carga de Pantalla");
    CargarInterfaz(this, g.goGestorObjetos, strNombre, strIdioma, titulo);
    // Set outside the traps, so a failure in a later step still leaves the window open and its
    // opener waiting.
    booActivo = true;
    // The steps are trapped separately: if locking the protected controls fails, the period and
    // the values are still prepared and shown.
    qv::trap(titulo, [&] {
        gesbas::ListaNombres propiedades;
        g.goGestorObjetos.ObtenerListaPropiedades(kDec847, propiedades);
        const auto &interfaz = *goGestorPantallas->Interfaces.item(strNombre);
        for (const QString &p : propiedades)
            // A calculated property the window does not show has nothing to disable.
            if (g.goGestorObjetos.strTag(kDec847, p).contains(QStringLiteral("PROTEGIDO")) &&
                interfaz.Controles.contains(goGestorPantallas->strClaveCampoInterfaz(kDec847, p)))
                DesHabilitarControl(kDec847, p, this, strNombre);
    });
    // Turns the stored period code into the text the window shows. Both codes are trimmed before
    // comparing, and the first match wins; a code that is not in the list gives an empty
    // description.
    qv::trap(titulo, [&] {
        gesodao::ObjetoMEM &dec = *Datos.item(kDec847);
        QString strPeriodo, strDescripcion;
        g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("PERIODO"), strPeriodo, dec);
        for (const auto &item : g.gcolListas.item(QStringLiteral("PERIODOS")))
            if (item.item(QStringLiteral("CODIGO")).trimmed() == strPeriodo.trimmed()) {
                strDescripcion = strDescripcionPeriodo(item, strIdioma);
                break;
            }
        // ObtenerDatosPantalla later finds the period code from this description, so it has to be
        // written even though PERIODO is already known.
        g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("DES_PERIODO"), strDescripcion, dec);
    });
    MostrarDatosPantalla(Datos);
    // Set after the boxes are filled. A new return counts as unsaved from the start, an existing
    // one from the first change made to a box.
    m_booSinGrabar = booAlta;
}

// Reads the window into new objects and puts them in p_Datos. Callers go on only when it returns
// true, since a failure part of the way leaves the collection incomplete.
bool F_DECLARACION847::ObtenerDatosPantalla(gesodao::colObjetosMEM &p_Datos)
{
    return qv::trap(QStringLiteral("PAN->MEM"), [&] {
        auto dec = std::make_shared<gesodao::ObjetoMEM>();
        // The return starts as a new one and not as a copy of Datos, so what the screen does not
        // supply must be carried over by hand, as the lines after booPAN_MEM do.
        objDeclaracion.booNUEVA(*dec);
        p_Datos.add(dec, kDec847);
        // The taxpayer is not edited in this window, so the object from Datos is handed on.
        p_Datos.add(Datos.item(kDeclarante), kDeclarante);
        auto otros = std::make_shared<gesodao::ObjetoMEM>();
        g.goGestorObjetos.booCrearObjeto(kOtros, *otros);
        p_Datos.add(otros, kOtros);
        goGestorPantallas->Interfaces.item(strNombre)->booPAN_MEM(this, p_Datos, g.goGestorObjetos, strIdioma);
        g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("IDIOMA"), strIdioma, *dec);
        const gesodao::ObjetoMEM &original = *Datos.item(kDec847);
        QString strDescripcion, strPeriodo;
        g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("DES_PERIODO"), strDescripcion, original);
        // The reverse of the search in Form_Load, by description in the window's language. Two
        // periods with the same text would both give the first one's code, and a text that is not
        // found gives an empty code.
        for (const auto &item : g.gcolListas.item(QStringLiteral("PERIODOS")))
            if (strDescripcionPeriodo(item, strIdioma).trimmed() == strDescripcion.trimmed()) {
                strPeriodo = item.item(QStringLiteral("CODIGO"));
                break;
            }
        g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("PERIODO"), strPeriodo, *dec);
        qint32 lngContador = 0;
        // The number that identifies the stored return is taken from the opener's object; a
        // modified return has to keep it to be recognised as the same one.
        g.goGestorObjetos.RecuperarValor(kDec847, QStringLiteral("CONTADOR"), lngContador, original);
        g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("CONTADOR"), lngContador, *dec);
    });
}

// Calculates in place on the DEC847 of the collection passed in, not on Datos. False tells the
// callers to neither show nor store the result.
bool F_DECLARACION847::CalcularDeclaracion(gesodao::colObjetosMEM &p_Datos)
{
    return qv::trap(QStringLiteral("Calcular"), [&] {
        clsDeclaracion calculo(g);
        calculo.CALCULAR(*p_Datos.item(kDec847));
    });
}

// The trap holds back a failure of the filling, so the two flags below are put right in either
// case. Without clearing booDatosCambiados, changes raised by the filling itself would cause a
// recalculation at the next loss of focus.
bool F_DECLARACION847::MostrarDatosPantalla(gesodao::colObjetosMEM &p_Datos)
{
    m_booMostrando = true;
    const bool booHecho = qv::trap(QStringLiteral("MEM->PAN"), [&] {
        goGestorPantallas->Interfaces.item(strNombre)->booMEM_PAN(this, p_Datos, g.goGestorObjetos, strIdioma);
    });
    m_booMostrando = false;
    booDatosCambiados = false;
    return booHecho;
}

// Watches without consuming: the event goes on to the base class, so the editor still handles its
// own loss of focus. The null test covers the unused indexes.
bool F_DECLARACION847::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < kCajas; ++i)
            if (txt[i] && watched == txt[i]->inner()) {
                txt_LostFocus(i);
                break;
            }
    return QWidget::eventFilter(watched, event);
}

// The index does not matter, because the whole return is recalculated whichever box was left. With
// no change, or once the window has been dismissed, nothing is done. m_booSinGrabar stays set, as
// showing calculated values stores nothing.
void F_DECLARACION847::txt_LostFocus(int)
{
    if (!booDatosCambiados || m_booDescargado)
        return;
    gesodao::colObjetosMEM datos;
    if (ObtenerDatosPantalla(datos) && CalcularDeclaracion(datos))
        MostrarDatosPantalla(datos);
}

void F_DECLARACION847::cmd_Click(int p_intIndice)
{
    booAceptado = false;
    QCoreApplication::processEvents();
    // Cancel leaves before the boxes are read, so invalid entries cannot hold the user in the
    // window, and DatosGrabados stays as it was.
    if (p_intIndice == 1) {
        Descargar();
        return;
    }
    bool booFallo = false;
    // Runs a step under a trap and skips it if an earlier one failed. A plain return inside a step
    // counts as success here, so a refused validation is told apart by booTerminado and not by
    // booFallo.
    const auto paso = [&](auto &&p_Paso) {
        if (!booFallo && !qv::trap(QStringLiteral("Acción"), p_Paso))
            booFallo = true;
    };
    auto datos = std::make_shared<gesodao::colObjetosMEM>();
    // Calculates again whether or not a box has just lost the focus, so what is validated, stored
    // or printed agrees with the boxes as they stand now.
    if (!ObtenerDatosPantalla(*datos) || !CalcularDeclaracion(*datos))
        return;
    bool booTerminado = false;
    paso([&] {
        QString strCampo;
        // A refusal may name the field at fault; that field then gets the focus. With a blank name
        // the focus stays where it is.
        if (!objDeclaracion.booVALIDAR(*datos, strCampo, strIdioma)) {
            if (!strCampo.trimmed().isEmpty())
                goGestorPantallas->Enfocar(kDec847, strCampo, this, strNombre);
            return;
        }
        if (p_intIndice == 0) {
            if (!objDeclaracion.booMEM_BAS(*datos, booAlta, strIdioma))
                return;
            // Published only after the store succeeded. The list window reads CONTADOR from here
            // to select the return again.
            DatosGrabados = datos;
            booTerminado = true;
            return;
        }
        // Button 2 gives "P", button 3 gives "I". booFallo goes by reference, so a refusal inside
        // the call also marks this command as failed.
        PresentarOImprimir(*datos, p_intIndice == 2 ? QStringLiteral("P") : QStringLiteral("I"), booFallo);
        booTerminado = !booFallo;
    });
    if (booFallo || !booTerminado)
        return;
    booAceptado = true;
    // Only accept dismisses the window; after printing or filing it stays open with its values.
    if (p_intIndice == 0)
        Descargar();
}

// Validates the selection, runs the presentation with the controls disabled and puts them back
// afterwards. A refusal is reported to the user and returned through p_booFallo, before any
// control has been touched.
void F_DECLARACION847::PresentarOImprimir(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo, bool &p_booFallo)
{
    std::unique_ptr<PresentacionVentana> presentacion = crearPresentacion(g, strIdioma);
    qv::KeyedCollection<QString> errores;
    const bool booValida = presentacion->booValidarSeleccion(p_Datos, p_strTipo, errores, true);
    // Either sign is enough to refuse: errors in the collection, or a false result without any.
    // The collection counts from 1, so item(1) is its first entry.
    if (!errores.isEmpty() || !booValida) {
        // The first finding, or a word that the check refused when it gave
        // none (its own failure was shown already).
        const QString strTexto = !errores.isEmpty()
                                     ? errores.item(1)
                                     : g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 20, strIdioma);
        qv::MsgBox(strTexto, qv::vbInformation, windowTitle());
        p_booFallo = true;
        return;
    }
    // Background colours are noted before the controls are disabled and set again after their
    // states are restored; the reverse order could record or leave the colours of disabled boxes.
    QList<qint32> colores;
    manejadorcontroles::clsManejadorControles manejador;
    for (ctltextbox::ctlTextBox *c : cajas())
        colores.append(c->lngBackColor());
    manejador.GuardarEstadoControles(qv::ui::Window(this));
    manejador.DeshabilitarControles(qv::ui::Window(this));
    bool booRefresh = false;
    presentacion->booRealizarPresentacion(p_Datos, p_strTipo, booRefresh);
    manejador.RecuperarEstadoControles(qv::ui::Window(this));
    const QList<ctltextbox::ctlTextBox *> lista = cajas();
    // Matches by position, which holds because cajas() gives the same boxes in the same order both
    // times.
    for (qsizetype i = 0; i < lista.size() && i < colores.size(); ++i)
        lista.at(i)->setLngBackColor(colores.at(i));
    if (!presentacion->booVelmorBaiMostrado())
        activateWindow();
    // The run stamps the stored return, which is not what was printed or
    // filed when the window holds a new or changed one.
    if (m_booSinGrabar)
        qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("VAL"), 21, strIdioma), qv::vbInformation,
                   windowTitle());
}

// Ends the opener's wait but does not close the widget. The flag is set before the signal, so a
// slot that leads back here finds nothing to do, and booActivo is already false when the opener
// looks at it.
void F_DECLARACION847::Descargar()
{
    if (m_booDescargado)
        return;
    m_booDescargado = true;
    booActivo = false;
    emit Descargado();
}

void F_DECLARACION847::closeEvent(QCloseEvent *event)
{
    // No control box: cancel and a successful accept close it.
    if (!m_booDescargado) {
        // Until Descargar has run, a request to close is turned down; the opener's own close()
        // comes after it and is accepted.
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tolve
