// Laid out by a grid (label, box and look-up button in rows), so every text
// shows whole in either language at any size.
#include "main/f_declarante.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "main/intro.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "main/tolve_main.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"
#include "screens/gespan/clsinterfazpantalla.h"
#include "validation/gesval/clsgesval847.h"
#include "validation/orvix40/clsvalnif.h"

namespace tolve {
namespace {

// Fills the boxes from a memory object, checks some of them as they are left, and turns the boxes
// back into an object to validate and store. Form_Load takes an object already in Datos as a
// taxpayer to change, and an empty Datos as a new one. Leaving an edited box sends all boxes
// through PasarPantallaAMemoria and PasarMemoriaAPantalla, so the screen shows the values as
// memory normalises them. Aceptar, Cancelar and the close box all end in Descargar, which emits
// Descargado once for whoever waits. The owner fills Datos and strIdioma before Mostrar and
// destroys the window itself.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTitulo = QStringLiteral("Rorozozi Dalm Korrseta");

// The leading number of a text, as a numeric reading of its start gives it.
qint64 lngNumeroInicial(const QString &p_strTexto)
{
    // The cast drops decimals, and a text that does not start with a number gives 0, which the
    // callers take as "no number": "12 bis" gives 12, "s/n" gives 0.
    return qint64(qv::vb::Val(p_strTexto.trimmed()));
}

} // namespace

F_DECLARANTE::F_DECLARANTE(Globales &p_Globales, QWidget *parent)
    : QDialog(parent), g(p_Globales), m_Declarante(p_Globales)
{
    setObjectName(QStringLiteral("F_DECLARANTE"));
    setWindowTitle(QStringLiteral("Declarante_"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The position in this table is the box number that the switch in txt_LostFocus relies on: 0
    // the NIF, 2 the street type, 9 the province, 11 the postal code. Moving a caption means
    // moving its case too.
    const char *captions[kCajas] = {"Nif_",       "Apellidos y Nombre o Razón Social_",
                                    "Siglas_",    "Vía Pública_",
                                    "Número_",    "Letra_",
                                    "Escalera_",  "Piso_",
                                    "Mano_",      "Provincia_",
                                    "Municipio_", "Código Postal_",
                                    "Teléfono_",  "Actividad Principal_",
                                    "Entidad_",   "Sucursal_",
                                    "D.C._",      "Número de cuenta_"};
    for (int i = 0; i < kCajas; ++i) {
        txt[i] = nombrado(new ctltextbox::ctlTextBox(this), "txt", i);
        // The focus events reach the inner editor and not the ctlTextBox around it, so the filter
        // goes there; eventFilter compares against the same inner().
        txt[i]->inner()->installEventFilter(this);
        // The NIF has a flag of its own because its formatting runs only after an edit of that
        // box, while m_booCambiado asks for the round trip of the whole screen whichever box
        // changed.
        connect(txt[i], &ctltextbox::ctlTextBox::Change, this, [this, i] {
            m_booCambiado = true;
            if (i == 0)
                m_booNifCambiado = true;
        });
    }
    // Labels lbl(0) to lbl(13) and lbl(15) to lbl(18) name the boxes; lbl(14)
    // is the note above the bank boxes.
    QLabel *etiqueta[kCajas];
    for (int i = 0; i < kCajas; ++i) {
        // Number 14 belongs to the note, so captions from there on move up by one: box 14,
        // "Entidad_", gets label number 15. Those last four labels are reached by name and index
        // only, as lbl holds just 0 to 14.
        const int indice = i < 14 ? i : i + 1;
        etiqueta[i] = nombrado(new QLabel(QString::fromUtf8(captions[i]), this), "lbl", indice);
        etiqueta[i]->setBuddy(txt[i]);
        if (i < 14)
            lbl[i] = etiqueta[i];
    }
    lbl[14] = nombrado(new QLabel(QStringLiteral("Solo se podrán domiciliar las declaraciones presentadas a "
                                                 "través de internet_"),
                                  this),
                       "lbl", 14);
    QFont negrita = lbl[14]->font();
    negrita.setBold(true);
    lbl[14]->setFont(negrita);
    lbl[14]->setWordWrap(true);
    cmdL[0] = nombrado(new QPushButton(QStringLiteral("..."), this), "cmdL", 0);
    cmdL[1] = nombrado(new QPushButton(QStringLiteral("..."), this), "cmdL", 1);
    cmd[0] = nombrado(new QPushButton(QStringLiteral("&Aceptar_"), this), "cmd", 0);
    cmd[1] = nombrado(new QPushButton(QStringLiteral("&Cancelar_"), this), "cmd", 1);
    // In a QDialog push buttons are auto-default from the start, and Enter in a box would press
    // one of them; here Enter must stay free for IntroComoTab.
    for (QPushButton *b : {cmdL[0], cmdL[1], cmd[0], cmd[1]})
        b->setAutoDefault(false);

    // Two columns of label and box; the name and the street span the row.
    auto *rejilla = new QGridLayout;
    int fila = 0;
    // fila is captured by reference and moves on by one with each row, so the order of these
    // calls, mixed with the two rows built by hand, is the order on the screen.
    const auto ancha = [&](int i, QWidget *p_Boton = nullptr) {
        rejilla->addWidget(etiqueta[i], fila, 0);
        rejilla->addWidget(txt[i], fila, 1, 1, p_Boton ? 2 : 3);
        if (p_Boton)
            rejilla->addWidget(p_Boton, fila, 3);
        ++fila;
    };
    const auto par = [&](int a, int b) {
        rejilla->addWidget(etiqueta[a], fila, 0);
        rejilla->addWidget(txt[a], fila, 1);
        rejilla->addWidget(etiqueta[b], fila, 2);
        rejilla->addWidget(txt[b], fila, 3);
        ++fila;
    };
    ancha(0);
    ancha(1);
    {
        // The look-up button shares a cell with its box through an inner layout, which leaves the
        // four columns of the grid as they are for the other rows.
        auto *siglas = new QHBoxLayout;
        siglas->addWidget(txt[2]);
        siglas->addWidget(cmdL[0]);
        rejilla->addWidget(etiqueta[2], fila, 0);
        rejilla->addLayout(siglas, fila, 1);
        rejilla->addWidget(etiqueta[3], fila, 2);
        rejilla->addWidget(txt[3], fila, 3);
        ++fila;
    }
    par(4, 5);
    par(6, 7);
    {
        auto *provincia = new QHBoxLayout;
        provincia->addWidget(txt[9]);
        provincia->addWidget(cmdL[1]);
        rejilla->addWidget(etiqueta[8], fila, 0);
        rejilla->addWidget(txt[8], fila, 1);
        rejilla->addWidget(etiqueta[9], fila, 2);
        rejilla->addLayout(provincia, fila, 3);
        ++fila;
    }
    par(10, 11);
    par(12, 13);
    rejilla->addWidget(lbl[14], fila++, 0, 1, 4);
    par(14, 15);
    par(16, 17);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 2);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd[0]);
    botones->addWidget(cmd[1]);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(botones);

    for (int i = 0; i < 2; ++i) {
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        connect(cmdL[i], &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
    }
    // Called last, once the boxes and buttons it has to find in the window exist.
    IntroComoTab(this);
}

F_DECLARANTE::~F_DECLARANTE() = default;

// Loading comes before fitting, because the texts and values set by Form_Load affect the room the
// layout needs. The call returns at once; the caller learns of the end through booActivo and
// Descargado.
void F_DECLARANTE::Mostrar()
{
    Form_Load();
    qv::ui::fitToLayout(this, 8880, 4500, qv::ui::Sizing::Resizable, true);
    show();
}

void F_DECLARANTE::Form_Load()
{
    const QString titulo = QStringLiteral("Carga de Pantalla");
    CargarInterfaz(this, g.goGestorObjetos, strNombre, strIdioma, titulo);
    // Set outside the trap, so the window counts as open even when the steps below fail; the
    // taxpayer list waits only if it finds this True after Mostrar.
    booActivo = true;
    qv::trap(titulo, [&] {
        if (Datos.count() > 0) {
            // The NIF is what an existing taxpayer is found by, so it is closed to editing here;
            // the list changes it through a separate command.
            goGestorPantallas->DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre);
        } else {
            auto objeto = std::make_shared<gesodao::ObjetoMEM>();
            m_Declarante.booNUEVO(*objeto);
            Datos.add(objeto, kDeclarante);
            m_booNuevo = true;
        }
    });
    PasarMemoriaAPantalla(Datos);
}

// Expects an empty collection: it adds a fresh blank object under "DECLARANTE" and fills it from
// the boxes, leaving Datos untouched. Two values are then derived, the province code and the bare
// street number. The result is that of the trap around it, and callers go no further on False.
bool F_DECLARANTE::PasarPantallaAMemoria(gesodao::colObjetosMEM &p_Datos)
{
    return qv::trap(QStringLiteral("PAN->MEM"), [&] {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        m_Declarante.booNUEVO(*objeto);
        p_Datos.add(objeto, kDeclarante);
        goGestorPantallas->Interfaces.item(strNombre)->booPAN_MEM(this, p_Datos, g.goGestorObjetos, strIdioma);
        QString strProvincia;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("PROVINCIA"), strProvincia, *objeto);
        bool booCorrecta = false;
        qint32 lngCodigo = 0;
        // The code is derived from the province's text each time, so it cannot lag behind an
        // edited box; 0 stands for a province the look-up could not resolve.
        if (!g.goGestorValidaciones.booValidarProvincia(g.gcolListas.item(QStringLiteral("PROVINCIAS")), strProvincia,
                                                        booCorrecta, strIdioma, lngCodigo))
            lngCodigo = 0;
        g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("PRO_COD"), lngCodigo, *objeto);
        QString strPortal;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("PORTAL"), strPortal, *objeto);
        // Only the leading number of the street number is kept: "12 bis" becomes "12". A text
        // without one gives "0", stored as empty rather than as a number nobody typed.
        strPortal = QString::number(lngNumeroInicial(strPortal));
        if (strPortal == u"0")
            strPortal.clear();
        g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("PORTAL"), strPortal, *objeto);
    });
}

bool F_DECLARANTE::PasarMemoriaAPantalla(gesodao::colObjetosMEM &p_Datos)
{
    return qv::trap(QStringLiteral("MEM->PAN"), [&] {
        gesodao::ObjetoMEM &objeto = *p_Datos.item(kDeclarante);
        QString strCP;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("CP"), strCP, objeto);
        // A short postal code is completed to five digits, and the object is changed as well as
        // the screen. One digit is taken as a province below 10: "8" becomes "08" and then
        // "08000"; "28" becomes "28000". "08001" reads as 8001 and stays as it is. An empty code
        // is left empty.
        if (!strCP.isEmpty()) {
            const qint64 lngCP = lngNumeroInicial(strCP);
            if (lngCP < 10)
                strCP = QStringLiteral("0") + QString::number(lngCP);
            while (strCP.size() < 5)
                strCP += u'0';
            g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("CP"), strCP, objeto);
        }
        goGestorPantallas->Interfaces.item(strNombre)->booMEM_PAN(this, p_Datos, g.goGestorObjetos, strIdioma);
        // Cleared after the transfer, so that values written into the boxes by the program do not
        // count as edits by the user.
        m_booCambiado = false;
        m_booNifCambiado = false;
    });
}

bool F_DECLARANTE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < kCajas; ++i)
            if (watched == txt[i]->inner()) {
                // Only acts on the side: the event still goes on to the base class, and the editor
                // handles its loss of focus as usual.
                txt_LostFocus(i);
                break;
            }
    return QDialog::eventFilter(watched, event);
}

void F_DECLARANTE::txt_LostFocus(int p_intIndice)
{
    // Descargar sets this flag before hiding the window, and hiding takes the focus from the
    // current box; without the test a closing window would still run checks and could show a
    // message.
    if (m_booDescargado)
        return;
    qv::trapSilently([&] {
        ctltextbox::ctlTextBox *caja = txt[p_intIndice];
        switch (p_intIndice) {
        case 0: {
            if (m_booNifCambiado) {
                orvix40::clsValNIF validador;
                validador.setBooAutoFormato(true);
                validador.setStrValor(caja->Text());
                caja->setText(validador.strValor());
                m_booNifCambiado = false;
            }
            // Only a new taxpayer can clash with a stored one; for an existing one the query would
            // find the taxpayer itself. The break leaves just the switch, so the round trip at the
            // end still runs.
            if (!m_booNuevo || caja->Text().trimmed().isEmpty())
                break;
            gesbas::ListaRegistros filas;
            if (g.goInterfazAlmacEscritura.booRecuperarDatosSQL(
                    QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ") + qv::store::sql::text(caja->Text()),
                    filas) &&
                !filas.isEmpty()) {
                qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 3, strIdioma), qv::vbInformation,
                           kTitulo);
                // The repeated NIF is removed and the box gets the focus back. Leaving it empty
                // afterwards ends at the test above, so the user is not held in the box by the
                // same message.
                caja->setText(QString());
                caja->Enfocar();
            }
            break;
        }
        case 2:
            if (!g.goGestorValidaciones.booValidarSiglas(g.gcolListas.item(QStringLiteral("SIGLAS")), caja->Text()))
                caja->setText(QString());
            break;
        case 9: {
            booBuscarCampo(qv::ui::Control(caja), QStringLiteral("PROVINCIAS"), strIdioma);
            // The system's own rule: the old name is looked up as the new.
            if (caja->Text().trimmed().toUpper() == u"TRESONA")
                caja->setText(QStringLiteral("VELMORA"));
            // Both answers are needed, the call's own result and booCorrecta; if either is False
            // the box is emptied, so an unknown province does not stay on the screen.
            bool booCorrecta = false;
            qint32 lngCodigo = 0;
            if (!g.goGestorValidaciones.booValidarProvincia(g.gcolListas.item(QStringLiteral("PROVINCIAS")),
                                                            caja->Text(), booCorrecta, strIdioma, lngCodigo) ||
                !booCorrecta)
                caja->setText(QString());
            break;
        }
        case 11:
            if (lngNumeroInicial(caja->Text()) == 0)
                caja->setText(QString());
            break;
        default: break;
        }
        if (m_booCambiado) {
            // A temporary collection carries the boxes to memory and back, which shows the derived
            // forms at once: a street number "12 bis" turns into "12", a postal code "28" into
            // "28000". The way back also clears both change flags.
            gesodao::colObjetosMEM copia;
            if (PasarPantallaAMemoria(copia))
                PasarMemoriaAPantalla(copia);
        }
    });
}

void F_DECLARANTE::cmdL_Click(int p_intIndice)
{
    qv::trapUntitled([&] {
        const QString strLista = p_intIndice == 0 ? QStringLiteral("SIGLAS") : QStringLiteral("PROVINCIAS");
        const QString strPropiedad = p_intIndice == 0 ? QStringLiteral("SIGLAS") : QStringLiteral("PROVINCIA");
        QString strCodigo, strDescripcion;
        if (!goGestorPantallas->booDesplegarListaDescripciones(g.gcolListas.item(strLista), strIdioma, strCodigo,
                                                               strDescripcion, kTitulo, 0, 0, true))
            return;
        // The box is found through the screen's definition, by object and property, and not by its
        // index in txt.
        qv::ui::Control control;
        if (!goGestorPantallas->booObtenerReferenciaControl(this, strNombre, kDeclarante, strPropiedad, control))
            return;
        auto *caja = qobject_cast<ctltextbox::ctlTextBox *>(control.object());
        if (!caja)
            return;
        // The street type box holds the code itself, while the province box shows the description,
        // the text from which PasarPantallaAMemoria later derives PRO_COD.
        caja->setText(p_intIndice == 0 ? strCodigo : strDescripcion);
        caja->setStrCodigo(strCodigo);
        caja->Enfocar();
    });
}

void F_DECLARANTE::cmd_Click(int p_intIndice)
{
    // Decided inside the trap but acted on after it: a failed step, a rejected value or an error
    // leaves this False, and the window stays open with what was typed.
    bool booCerrar = false;
    qv::trap(QStringLiteral("Acción"), [&] {
        QCoreApplication::processEvents();
        if (p_intIndice == 1) {
            booCerrar = true;
            return;
        }
        auto datos = std::make_shared<gesodao::colObjetosMEM>();
        if (!PasarPantallaAMemoria(*datos))
            return;
        QString strProp;
        // On rejection strProp brings back the property at fault, when there is a single one to
        // point to, and the focus goes to its box.
        if (!m_Declarante.booVALIDAR(*datos, strProp, strIdioma)) {
            if (!strProp.trimmed().isEmpty())
                goGestorPantallas->Enfocar(kDeclarante, strProp, this, strNombre);
            return;
        }
        if (!m_Declarante.booMEM_BAS(*datos, m_booNuevo, strIdioma, false))
            return;
        // Assigned only once the store succeeded; the list takes a null pointer as "cancelled" and
        // keeps the NIF it had.
        DatosGrabados = datos;
        booCerrar = true;
    });
    if (booCerrar)
        Descargar();
}

// The flag makes a second call do nothing, so Descargado is emitted once even if closeEvent
// follows a button. booActivo turns False before the signal, so a listener already sees the window
// as finished. Nothing is deleted here; the owner does that.
void F_DECLARANTE::Descargar()
{
    if (m_booDescargado)
        return;
    m_booDescargado = true;
    booActivo = false;
    hide();
    emit Descargado();
}

void F_DECLARANTE::closeEvent(QCloseEvent *event)
{
    Descargar();
    event->accept();
}

} // namespace tolve
