// Laid out by Qt layouts so every text shows whole in both languages; none
// of the three has a close box, so only its buttons end it.
#include "filing/gespre/f_formapago.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "filing/gespre/clsgespresentacion.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "validation/orvix40/clsvalbanco.h"

namespace gespre {

namespace {

// Three modal dialogs settle how a declaration is paid: one edits the payment form, one announces
// it and opens the first to change it, and one warns about payment letters. The caller fills
// public fields before the showing, Form_Load moves them into the controls on the show event, and
// the result is read from the fields once the dialog has ended. The editor accepts direct debit
// only after the account passes validation, and ends only if the writer then stores the data. In
// each dialog m_booCerrando marks a close that comes from its own buttons, and closeEvent refuses
// the rest.
const QString kTituloPrograma = QStringLiteral("Rorozozi Dalm Korrseta");

// Controls of one array share their object name and are told apart by the index property, which a
// control without an index does not get. The same pointer comes back, so creation and naming fit
// in one expression.
template <class W> W *nombrar(W *p_Control, const char *p_Nombre, int p_intIndice = -1)
{
    p_Control->setObjectName(QString::fromLatin1(p_Nombre));
    if (p_intIndice >= 0)
        p_Control->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return p_Control;
}

// Only "C" selects the Spanish text; every other value, an empty one included, gives the Basque
// one. Both literals are read as UTF-8, so the source must be kept in that encoding for the
// accents to survive.
QString texto(const QString &p_strIdioma, const char *p_strCas, const char *p_strEus)
{
    return QString::fromUtf8(p_strIdioma == QLatin1String("C") ? p_strCas : p_strEus);
}

// Without a presentation object the dialogs speak Spanish, so they can be shown before one is
// assigned.
QString idiomaDe(const clsGesPresentacion *p_objPresentacion)
{
    return p_objPresentacion ? p_objPresentacion->strIdioma : QStringLiteral("C");
}

// CustomizeWindowHint drops the default title bar buttons, and the title hint brings back the
// title alone.
constexpr Qt::WindowFlags kSinCajaControl =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

QLabel *icono(QWidget *p_Padre, QStyle::StandardPixmap p_Dibujo)
{
    auto imagen = new QLabel(p_Padre);
    imagen->setPixmap(p_Padre->style()->standardIcon(p_Dibujo).pixmap(32, 32));
    imagen->setFixedSize(32, 32);
    return imagen;
}

} // namespace

// Change of payment form -----------------------------------------------------

F_CAMBIARFP::F_CAMBIARFP(QWidget *parent) : QDialog(parent, kSinCajaControl)
{
    setObjectName(QStringLiteral("F_CAMBIARFP"));
    setModal(true);
    Fra = nombrar(new QGroupBox(this), "Fra");
    Opt[0] = nombrar(new QRadioButton(Fra), "Opt", 0);
    Opt[1] = nombrar(new QRadioButton(Fra), "Opt", 1);
    // Digits of bank, branch, check digits and account number, 20 in all; the index matches Lbl
    // and Txt, and the order in MEM_PAN and PAN_MEM.
    const int largos[4] = {4, 4, 2, 10};
    auto cajas = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Lbl[i] = nombrar(new QLabel(Fra), "Lbl", i);
        Txt[i] = nombrar(new QLineEdit(Fra), "Txt", i);
        Txt[i]->setFrame(false);
        Txt[i]->setMaxLength(largos[i]);
        // Room for one digit more than the limit plus 8 pixels: a box of 4 digits is at least five
        // zeros wide.
        Txt[i]->setMinimumWidth(Txt[i]->fontMetrics().horizontalAdvance(QString(largos[i] + 1, u'0')) + 8);
        // The digit filter and the focus colours live in eventFilter, which sees the box's events
        // before the box does.
        Txt[i]->installEventFilter(this);
        cajas->addWidget(Lbl[i], 0, i);
        cajas->addWidget(Txt[i], 1, i);
    }
    cajas->setColumnStretch(3, 1);
    // The clicked signal does not fire on setChecked, which is why Form_Load calls Opt_Click
    // itself after choosing an option.
    for (int i = 0; i < 2; ++i)
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(this), "cmd", i);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    auto marco = new QVBoxLayout(Fra);
    marco->addWidget(Opt[0]);
    marco->addLayout(cajas);
    marco->addWidget(Opt[1]);
    auto pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmd[0]);
    pie->addWidget(cmd[1]);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(Fra);
    ventana->addLayout(pie);
    // Each call places the second control after the first, so the chain has to be built in order:
    // buttons, options, then the boxes from left to right.
    setTabOrder(cmd[0], cmd[1]);
    setTabOrder(cmd[1], Opt[0]);
    setTabOrder(Opt[0], Opt[1]);
    setTabOrder(Opt[1], Txt[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(Txt[i], Txt[i + 1]);
}

F_CAMBIARFP::~F_CAMBIARFP() = default;

QString F_CAMBIARFP::strIdioma() const
{
    return idiomaDe(objGesPresentacion);
}

void F_CAMBIARFP::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        // Raised before the load and lowered in hideEvent, so each new showing reads the fields
        // again, while a repeated show event on a visible window does not overwrite what was
        // typed.
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_CAMBIARFP::hideEvent(QHideEvent *event)
{
    m_booCargado = false;
    QDialog::hideEvent(event);
}

void F_CAMBIARFP::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    const QString strLengua = strIdioma();
    qv::trap(kTitulo, [&] {
        setWindowTitle(texto(strLengua, "Forma de Pago", "Ordainketa Mota"));
        cmd[0]->setText(texto(strLengua, "&Aceptar", "&Onartu"));
        cmd[1]->setText(texto(strLengua, "&Cancelar", "&Ezeztatu"));
        Opt[0]->setText(texto(strLengua, "Domiciliación", "Helbideratxea"));
        Opt[1]->setText(texto(strLengua, "Carta de Pago", "Ordain gutuna"));
        Lbl[0]->setText(texto(strLengua, "Entidad", "Entitatea"));
        Lbl[1]->setText(texto(strLengua, "Sucursal", "Bulegoa"));
        Lbl[2]->setText(texto(strLengua, "D.C.", "K.D."));
        Lbl[3]->setText(texto(strLengua, "Numero de Cuenta", "Kontuaren Zenbakia"));
    });
    qv::trap(kTitulo, [&] {
        // Opt_Click enables the boxes for direct debit, or empties and disables them for the
        // letter.
        const int i = booDomiciliacion ? 0 : 1;
        Opt[i]->setChecked(true);
        Opt_Click(i);
    });
    qv::trap(kTitulo, [&] {
        // Disabling the frame disables the options and boxes inside it. With the accept button
        // disabled too, cancelling is the one way out.
        Fra->setEnabled(!BooDeshabilitado);
        cmd[0]->setEnabled(!BooDeshabilitado);
    });
    // This has to follow Opt_Click, which would empty the boxes again; account data held in the
    // fields therefore shows even when the letter is chosen.
    qv::trap(kTitulo, [&] { MEM_PAN(); });
    // The size is fitted once the texts are in place, because their length depends on the
    // language.
    qv::trapSilently([&] { qv::ui::fitToLayout(this, 4200, 2490, qv::ui::Sizing::Fixed, true); });
    qv::trapSilently([&] {
        // A disabled button cannot take the focus, so it is left where it was when the dialog is
        // for viewing.
        if (cmd[0]->isEnabled())
            cmd[0]->setFocus();
    });
}

void F_CAMBIARFP::MEM_PAN()
{
    Txt[0]->setText(strEntidad);
    Txt[1]->setText(strSucursal);
    Txt[2]->setText(strDC);
    Txt[3]->setText(strCuenta);
}

// The chosen option decides, not the text in the boxes: with the letter the account fields are
// emptied, so no old account travels with it. The fields change before the account is validated,
// so after a refusal they already hold the refused data, and callers must look at booAceptar
// first.
void F_CAMBIARFP::PAN_MEM()
{
    if (Opt[0]->isChecked()) {
        strCuenta = qv::vb::Trim(Txt[3]->text());
        strDC = qv::vb::Trim(Txt[2]->text());
        strSucursal = qv::vb::Trim(Txt[1]->text());
        strEntidad = qv::vb::Trim(Txt[0]->text());
        booDomiciliacion = true;
    } else {
        strCuenta.clear();
        strDC.clear();
        strSucursal.clear();
        strEntidad.clear();
        booDomiciliacion = false;
    }
}

// Validates the fields, not the boxes, so PAN_MEM has to run before it. The result starts as
// false, so an error inside the validation counts as a wrong account.
bool F_CAMBIARFP::booValidarDatosBancarios()
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Validar Datos Bancarios"), [&] {
        orvix40::clsValBanco banco;
        banco.setStrCuenta(strCuenta);
        banco.setStrDC(strDC);
        banco.setStrSucursal(strSucursal);
        banco.setStrEntidad(strEntidad);
        booCorrecto = banco.booValidar();
    });
    return booCorrecto;
}

// Index 0 is direct debit and 1 the letter. Choosing the letter empties the boxes, and going back
// to direct debit enables them without restoring the text.
void F_CAMBIARFP::Opt_Click(int p_intIndice)
{
    qv::trapSilently([&] {
        for (QLineEdit *t : Txt) {
            if (p_intIndice == 1)
                t->clear();
            t->setEnabled(p_intIndice == 0);
        }
    });
}

void F_CAMBIARFP::cmd_Click(int p_intIndice)
{
    const QString kTitulo = QStringLiteral("Clik Botón");
    qv::trapSilently([] { QCoreApplication::processEvents(); });
    bool booError = false;
    // A failed step is remembered in booError but does not stop the following ones; it is booError
    // that keeps the dialog open at the end.
    auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(kTitulo, p_Paso))
            booError = true;
    };
    if (p_intIndice == 0) {
        // Acceptance is assumed first and withdrawn by a failed check or save below.
        paso([&] { booAceptar = true; });
        paso([&] { PAN_MEM(); });
        paso([&] {
            // Only direct debit carries an account to check; the letter goes straight on to the
            // writer.
            if (booDomiciliacion && !booValidarDatosBancarios()) {
                qv::MsgBox(texto(strIdioma(), "Datos Bancarios Incorrectos", "Banku-Datuak oker daude"),
                           qv::vbInformation, kTituloPrograma);
                booError = true;
                booAceptar = false;
            }
        });
        // Nothing is handed to the writer unless the earlier steps all succeeded.
        if (!booError) {
            paso([&] {
                // The throw is caught by the trap around this step, which makes paso raise
                // booError, so the dialog stays open without a writer.
                if (!objGesPresentacion || !objGesPresentacion->objGrabDatosBanco)
                    throw qv::VbError::objectNotSet();
                // This copy of the pointer keeps the writer alive through the call, even if the
                // presentation lets go of its own meanwhile.
                const std::shared_ptr<ClsObjGrabarDatosBanco> escritor = objGesPresentacion->objGrabDatosBanco;
                escritor->strNif = strNif;
                // For a payment letter these four arrive empty, as PAN_MEM left them; the writer
                // is not given booDomiciliacion.
                escritor->strCuenta = strCuenta;
                escritor->strDC = strDC;
                escritor->strEntidad = strEntidad;
                escritor->strSucursal = strSucursal;
                escritor->strIdioma = strIdioma();
                // A false result means the data was not stored: acceptance is withdrawn and the
                // user can try again or cancel.
                if (!escritor->booMEM_BAS()) {
                    booError = true;
                    booAceptar = false;
                }
            });
            if (booError)
                booAceptar = false;
        }
    } else {
        booAceptar = false;
    }
    // Cancelling reaches this with booError still false unless a step failed, so it ends the
    // dialog without validating or saving.
    if (!booError) {
        // Ending the dialog can bring a close event, which closeEvent lets through only while this
        // flag is up.
        m_booCerrando = true;
        done(booAceptar ? QDialog::Accepted : QDialog::Rejected);
        m_booCerrando = false;
    }
}

bool F_CAMBIARFP::eventFilter(QObject *watched, QEvent *event)
{
    for (QLineEdit *t : Txt) {
        if (watched != t)
            continue;
        switch (event->type()) {
        case QEvent::FocusIn:
            t->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(0, 0, 255); color: white; }"));
            // Selecting is put off until the current event has been handled, because the mouse
            // press that gave the focus would place the cursor and undo the selection. With the
            // box as context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
            break;
        case QEvent::FocusOut:
            t->deselect();
            // Going back to the start shows the first digits of the number when the box is left.
            t->setCursorPosition(0);
            t->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
            break;
        case QEvent::KeyPress: {
            auto tecla = static_cast<QKeyEvent *>(event);
            // These keys may carry text of their own, so they are let through before the digit
            // test.
            if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
                break;
            // Keys that produce no text, such as the arrows, also pass. Returning true consumes
            // the rest, so neither the box nor the dialog sees them.
            const QString s = tecla->text();
            // Only digits are typed; Enter and every other key are dropped.
            if (s.size() == 1 && s.at(0) >= u'0' && s.at(0) <= u'9')
                break;
            if (!s.isEmpty() || tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                return true;
            break;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void F_CAMBIARFP::closeEvent(QCloseEvent *event)
{
    // The event starts out accepted, so leaving it untouched lets the close go on.
    if (!m_booCerrando)
        event->ignore();
}

void F_CAMBIARFP::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape does nothing; Enter no default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// Payment-form notice --------------------------------------------------------

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(QWidget *parent) : QDialog(parent, kSinCajaControl)
{
    setObjectName(QStringLiteral("F_AVISOFORMAPAGO"));
    setModal(true);
    for (int i = 0; i < 4; ++i) {
        Lbl[i] = nombrar(new QLabel(this), "Lbl", i);
        Lbl[i]->setTextFormat(Qt::PlainText);
    }
    QFont negrita = Lbl[1]->font();
    negrita.setBold(true);
    Lbl[1]->setFont(negrita);
    Lbl[2]->setFont(negrita);
    // The long note about the letter wraps under the title, across the columns of the payment form
    // and the account; MEM_PAN shows either the note or the account.
    Lbl[3]->setWordWrap(true);
    Image1 = nombrar(icono(this, QStyle::SP_MessageBoxInformation), "Image1");
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = nombrar(new QPushButton(this), "Cmd", i);
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    auto forma = new QGridLayout;
    forma->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    forma->addWidget(Lbl[1], 0, 1);
    forma->addWidget(Lbl[2], 0, 2);
    forma->addWidget(Lbl[3], 1, 1, 1, 2);
    forma->setColumnStretch(2, 1);
    auto pie = new QHBoxLayout;
    for (QPushButton *b : Cmd)
        pie->addWidget(b);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(Lbl[0]);
    ventana->addLayout(forma);
    ventana->addStretch(1);
    ventana->addLayout(pie);
}

F_AVISOFORMAPAGO::~F_AVISOFORMAPAGO() = default;

QString F_AVISOFORMAPAGO::strIdioma() const
{
    return idiomaDe(objGesPresentacion);
}

void F_AVISOFORMAPAGO::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// Lowering the flag makes the next showing load the texts and data anew.
void F_AVISOFORMAPAGO::hideEvent(QHideEvent *event)
{
    m_booCargado = false;
    QDialog::hideEvent(event);
}

void F_AVISOFORMAPAGO::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    const QString strLengua = strIdioma();
    qv::trap(kTitulo, [&] {
        setWindowTitle(texto(strLengua, "Forma de Pago", "Ordainketa Mota"));
        Cmd[0]->setText(texto(strLengua, "&Aceptar", "&Onartu"));
        Cmd[1]->setText(texto(strLengua, "Cambiar &Forma de Pago", "&Aldatu Ordainketa Mota"));
        Cmd[2]->setText(texto(strLengua, "&Cancelar", "&Ezeztatu"));
        Lbl[0]->setText(texto(strLengua, "La Declaración será tramitada con la siguiente forma de pago",
                              "Aitorpena ordainbide honen bidez bideratuko dute"));
    });
    // With booNoCambiarFP the notice can still be accepted or cancelled, but it no longer leads to
    // the editor.
    qv::trap(kTitulo, [&] { Cmd[1]->setEnabled(!booNoCambiarFP); });
    qv::trap(kTitulo, [&] { MEM_PAN(); });
    // MEM_PAN runs before this because a hidden label takes no room in the layout, and it decides
    // which one is hidden.
    qv::trapSilently([&] { qv::ui::fitToLayout(this, 5820, 2550, qv::ui::Sizing::Fixed, true); });
    qv::trapSilently([&] { Cmd[0]->setFocus(); });
}

// Called at load and again after an accepted change, so each branch sets the visibility of both
// labels; otherwise the one from the earlier payment form would stay on screen.
void F_AVISOFORMAPAGO::MEM_PAN()
{
    qv::trap(QStringLiteral("MEM_PAN"), [&] {
        const QString strLengua = strIdioma();
        if (booDomiciliacion) {
            Lbl[1]->setText(texto(strLengua, "Domiciliación", "Banku Helbideraketa"));
            // Fields 0001, 0002, 03 and 0000000004 show as 0001-0002-03-0000000004; an empty field
            // still leaves its hyphens.
            Lbl[2]->setText(qv::vb::Trim(strEntidad) + u'-' + qv::vb::Trim(strSucursal) + u'-' + qv::vb::Trim(strDC) +
                            u'-' + qv::vb::Trim(strCuenta));
            Lbl[3]->setVisible(false);
            Lbl[2]->setVisible(true);
        } else {
            Lbl[1]->setText(texto(strLengua, "Carta de Pago", "Ordain gutuna"));
            Lbl[3]->setText(texto(strLengua,
                                  "NOTA: Las declaraciones con Carta de Pago, una vez transmitidas, no podrán "
                                  "anularse ni solicitar aplazamiento telemático.",
                                  "OHARRA: Ordain-gutuna duten aitorpenak, behin bidaliz gero ezin dira ez ezeztatu, "
                                  "ez gerorapen telematikoa eskatu."));
            Lbl[2]->setVisible(false);
            Lbl[3]->setVisible(true);
        }
    });
}

// Index 0 accepts, 2 cancels, and both end the notice. Index 1 opens the editor and leaves the
// notice open, with booAceptar false until the user accepts here.
void F_AVISOFORMAPAGO::Cmd_Click(int p_intIndice)
{
    const QString kTitulo = QStringLiteral("cmd_Click");
    booAceptar = false;
    if (p_intIndice == 0 || p_intIndice == 2) {
        booAceptar = p_intIndice == 0;
        m_booCerrando = true;
        qv::trap(kTitulo, [&] { done(booAceptar ? QDialog::Accepted : QDialog::Rejected); });
        m_booCerrando = false;
        return;
    }
    // A dialog of its own, from its initial state every time.
    qv::trap(kTitulo, [&] {
        F_CAMBIARFP cambio;
        cambio.booDomiciliacion = booDomiciliacion;
        cambio.strCuenta = strCuenta;
        cambio.strEntidad = strEntidad;
        cambio.strDC = strDC;
        cambio.strSucursal = strSucursal;
        cambio.strNif = strNif;
        // The editor takes its language and its writer from the presentation, so it saves an
        // accepted change itself before exec returns.
        cambio.objGesPresentacion = objGesPresentacion;
        cambio.exec();
        // After a cancel the editor's fields may hold data that was refused, so they are copied
        // back only on acceptance.
        if (cambio.booAceptar) {
            // Raised by each accepted change, even one that brings back the same data, and not
            // lowered if the notice is cancelled afterwards.
            booModificado = true;
            strCuenta = cambio.strCuenta;
            strEntidad = cambio.strEntidad;
            strSucursal = cambio.strSucursal;
            strDC = cambio.strDC;
            booDomiciliacion = cambio.booDomiciliacion;
            MEM_PAN();
        }
    });
}

void F_AVISOFORMAPAGO::closeEvent(QCloseEvent *event)
{
    if (!m_booCerrando)
        event->ignore();
}

void F_AVISOFORMAPAGO::keyPressEvent(QKeyEvent *event)
{
    // QDialog would turn Escape into a reject, ending the notice without one of its buttons.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Payment-letter warning -----------------------------------------------------

F_CARTAPAGO::F_CARTAPAGO(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_CARTAPAGO"));
    setModal(true);
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    Fra[0] = nombrar(new QGroupBox(this), "Fra", 0);
    Fra[1] = nombrar(new QGroupBox(this), "Fra", 1);
    Fra[1]->setFlat(true);
    // Both frames are named Fra, but a style sheet reaches only the widget it is set on and its
    // children, so the first frame keeps its border.
    Fra[1]->setStyleSheet(QStringLiteral("QGroupBox#Fra { border: none; }"));
    // The labels of the first row exist from the start; Form_Load adds a pair for each further
    // message.
    LblDescripcion << nombrar(new QLabel(QStringLiteral("Modelo_"), Fra[0]), "LblDescripcion", 0);
    LblIdentificativo << nombrar(new QLabel(Fra[0]), "LblIdentificativo", 0);
    Image1 = nombrar(icono(Fra[1], QStyle::SP_MessageBoxWarning), "Image1");
    for (int i = 1; i <= 2; ++i) {
        Lbl[i] = nombrar(new QLabel(Fra[1]), "Lbl", i);
        QFont negrita = Lbl[i]->font();
        negrita.setBold(true);
        Lbl[i]->setFont(negrita);
    }
    Lbl[1]->setWordWrap(true);
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = nombrar(new QPushButton(Fra[1]), "Cmd", i);
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    auto filas = new QGridLayout(Fra[0]);
    filas->setColumnStretch(1, 1);
    auto aviso = new QGridLayout(Fra[1]);
    aviso->addWidget(Image1, 0, 0, Qt::AlignTop);
    aviso->addWidget(Lbl[1], 0, 1);
    aviso->addWidget(Lbl[2], 1, 1);
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Cmd[2]);
    botones->addWidget(Cmd[0]);
    botones->addWidget(Cmd[1]);
    aviso->addLayout(botones, 2, 0, 1, 2);
    aviso->setColumnStretch(1, 1);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(Fra[0]);
    ventana->addWidget(Fra[1], 1);
}

F_CARTAPAGO::~F_CARTAPAGO() = default;

void F_CARTAPAGO::showEvent(QShowEvent *event)
{
    // Nothing here lowers this flag again, so the dialog loads once in its life: a second load
    // would append the labels of the further rows again. colMensajes must be filled before the
    // first showing.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_CARTAPAGO::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    qv::trap(kTitulo, [&] {
        setWindowTitle(kTituloPrograma);
        // The language comes from this dialog's own field, not from a presentation object, so the
        // caller sets it before the showing.
        Cmd[0]->setText(texto(strIdioma, "&SI", "&Bai"));
        Cmd[1]->setText(texto(strIdioma, "&NO", "&Ez"));
        Cmd[2]->setText(texto(strIdioma, "Si a &Todo", "&Danak Baiezkoa"));
    });
    // With booSiUnica there is no yes to all, just yes and no.
    qv::trap(kTitulo, [&] { Cmd[2]->setVisible(!booSiUnica); });
    qv::trap(kTitulo, [&] {
        // No Basque sentence of the warning exists.
        Lbl[1]->setText(texto(strIdioma,
                              "No ha consignado datos bancarios de domiciliación para esta declaración, cuando "
                              "tramite esta declaración a través del Velmorbai se generará un documento de Carta de "
                              "Pago que no podrá ser anulado",
                              "@"));
        Lbl[2]->setText(texto(strIdioma, "¿Desea Continuar?", "Jarraitu nahi al duzu?"));
    });
    // The cast holds because the constructor gave this frame a QGridLayout; changing the layout
    // there means changing this line.
    auto filas = static_cast<QGridLayout *>(Fra[0]->layout());
    // Rows count from 1 while the lists count from 0: message 1 uses the constructor's labels at
    // position 0, and message 2 creates the pair at position 1.
    for (qsizetype i = 1; i <= colMensajes.size(); ++i) {
        qv::trap(kTitulo, [&] {
            if (i > 1) {
                LblDescripcion << nombrar(new QLabel(Fra[0]), "LblDescripcion", int(i - 1));
                LblIdentificativo << nombrar(new QLabel(Fra[0]), "LblIdentificativo", int(i - 1));
            }
            QLabel *descripcion = LblDescripcion.at(i - 1);
            QLabel *identificativo = LblIdentificativo.at(i - 1);
            for (QLabel *l : {descripcion, identificativo}) {
                l->setTextFormat(Qt::PlainText);
                // Starting from the label's own palette changes the text colour alone and keeps
                // the other colours.
                QPalette azul = l->palette();
                azul.setColor(QPalette::WindowText, QColor(0, 0, 192));
                l->setPalette(azul);
                filas->addWidget(l, int(i - 1), l == descripcion ? 0 : 1);
            }
            identificativo->setWordWrap(true);
            const registrobas::ListaNombres &fila = colMensajes.at(i - 1);
            descripcion->setText(fila.item(1));
            identificativo->setText(fila.item(2));
            // A label created while its window is already being shown starts hidden, so it is made
            // visible explicitly.
            descripcion->setVisible(true);
            identificativo->setVisible(true);
        });
    }
    // At least one row is counted, because with no messages the height below would otherwise lose
    // one step.
    const int lngFilas = int(qMax<qsizetype>(1, colMensajes.size()));
    // The label's height is turned from pixels into twips, the unit of the sizes passed below,
    // with 50 twips of gap. The base height of 2535 covers the first row, so four messages add
    // three steps.
    const int lngPaso = LblDescripcion.first()->sizeHint().height() * qv::ui::kTwipsPerPixel + 50;
    qv::trapSilently(
        [&] { qv::ui::fitToLayout(this, 7155, 2535 + lngPaso * (lngFilas - 1), qv::ui::Sizing::Resizable, true); });
    qv::trapSilently([&] { Cmd[0]->setFocus(); });
}

// All three buttons end in accept, the negative one included, so the result of exec does not tell
// them apart. The answer is m_intBoton: 0 yes, 1 no, 2 yes to all.
void F_CARTAPAGO::Cmd_Click(int p_intIndice)
{
    m_intBoton = qint16(p_intIndice);
    m_booCerrando = true;
    qv::trap(QStringLiteral("Click Boton"), [&] { accept(); });
    m_booCerrando = false;
}

void F_CARTAPAGO::closeEvent(QCloseEvent *event)
{
    if (!m_booCerrando)
        event->ignore();
}

void F_CARTAPAGO::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed, since the reject it causes in QDialog would leave m_intBoton without an
    // answer.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace gespre
