// Laid out by a grid inside its frame, so its texts show whole in either
// language; fixed in size, centred on the screen.
#include "main/f_nif.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/clsmodnifprivada.h"
#include "main/intro.h"
#include "main/nombrado.h"
#include "main/pantallas.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "validation/orvix40/clsvalnif.h"

namespace tolve {
// Builds the controls with provisional captions. The window is not ready for use until Form_Load
// has taken the current NIF and applied the texts of the chosen language.
F_NIF::F_NIF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_NIF"));
    setWindowTitle(QStringLiteral("Modificar Nif_"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Frame1 = nombrado(new QFrame(this), "Frame1", -1);
    Frame1->setFrameShape(QFrame::Box);
    Lbl[1] = nombrado(new QLabel(QStringLiteral("Introduzca el nuevo Nif_"), Frame1), "Lbl", 1);
    Lbl[0] = nombrado(new QLabel(QStringLiteral("Nif _"), Frame1), "Lbl", 0);
    txt[0] = nombrado(new QLineEdit(Frame1), "txt", 0);
    txt[0]->setFrame(false);
    txt[0]->setAlignment(Qt::AlignCenter);
    txt[0]->setMaxLength(9);
    Cmd[0] = nombrado(new QPushButton(QStringLiteral("&Aceptar_"), this), "Cmd", 0);
    Cmd[1] = nombrado(new QPushButton(QStringLiteral("&Cancelar_"), this), "Cmd", 1);
    // Push buttons in a QDialog are auto-default, so Enter in the text box would press one of
    // them; this turns that off.
    for (QPushButton *b : Cmd)
        b->setAutoDefault(false);

    auto *rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(Lbl[1], 0, 0, 1, 2);
    rejilla->addWidget(Lbl[0], 1, 0, Qt::AlignRight);
    rejilla->addWidget(txt[0], 1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Cmd[0]);
    botones->addWidget(Cmd[1]);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    connect(Cmd[0], &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(Cmd[1], &QPushButton::clicked, this, [this] { Cmd_Click(1); });
    // Upper-cases while the user types. setText moves the cursor to the end, so its position is
    // put back, which matters when a letter is inserted in the middle. textEdited is not emitted
    // by setText, so the handler does not call itself.
    connect(txt[0], &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = txt[0]->cursorPosition();
            txt[0]->setText(t.toUpper());
            txt[0]->setCursorPosition(pos);
        }
    });
    txt[0]->installEventFilter(this);
    IntroComoTab(this);
}

F_NIF::~F_NIF() = default;

// A blank message is not stored. If no message at all was added, Cmd_Click falls back on
// strMensajeProhibido.
bool F_NIF::booAgregarNif(const QString &p_strNif, const QString &p_strMensajeProhibido)
{
    return qv::trap(QStringLiteral("Agregar Nif"), [&] {
        colNifProhibido.append(p_strNif);
        if (!p_strMensajeProhibido.trimmed().isEmpty())
            colMensajeProhibido.append(p_strMensajeProhibido);
    });
}

// Must run after the caller has filled the public fields and before Cmd_Click, which compares
// against m_strNifActual. As it empties strNif, the caller has to set that field again before
// another load.
void F_NIF::Form_Load()
{
    qv::trap(QStringLiteral("Form load"), [&] {
        booModificado = false;
        m_strNifActual = strNif;
        strNif.clear();
    });
    // Trapped apart from the step above, so a failure in the captions does not undo the NIF
    // already taken. The size is fitted last because it depends on the captions.
    qv::trap(QStringLiteral("Form load"), [&] { AplicarPantalla(this, strNombre, strIdioma, false); });
    txt[0]->clear();
    qv::ui::fitToLayout(this, 3915, 1785, qv::ui::Sizing::Fixed, true);
}

// Watches the box's focus without consuming the event: entering selects the whole text so that
// typing replaces it, leaving formats it. The base class still gets each event.
bool F_NIF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt[0]) {
        if (event->type() == QEvent::FocusIn)
            qv::trapSilently([&] { txt[0]->selectAll(); });
        else if (event->type() == QEvent::FocusOut)
            txt_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// Rewrites the box with the validator's form of the text if booFormatearNifIncorrecto is set.
// Nothing is refused here; the checks wait for Cmd_Click.
void F_NIF::txt_LostFocus()
{
    qv::trapSilently([&] {
        orvix40::clsValNIF validador;
        validador.setBooAutoFormato(true);
        validador.setStrValor(txt[0]->text());
        if (booFormatearNifIncorrecto)
            txt[0]->setText(validador.strValor());
    });
}

// Runs the checks in turn and makes the change only when they have all passed. booHecho means the
// window may close, and strFallo holds the message for a refusal. Cancel also ends in accept(), so
// the dialog's result does not tell a change from a cancel; booModificado does.
void F_NIF::Cmd_Click(int p_intIndice)
{
    QString strFallo;
    bool booHecho = false;
    const bool booSinFallo = qv::trap(QStringLiteral("Cmd Click"), [&] {
        QCoreApplication::processEvents();
        // Reset at each press, so a refused attempt or a cancel leaves the caller with no change
        // and an empty strNif.
        booModificado = false;
        strNif.clear();
        // The validator's form, even of a pasted text that never left the box.
        QString strNuevo = txt[0]->text();
        if (booFormatearNifIncorrecto) {
            orvix40::clsValNIF formato;
            formato.setBooAutoFormato(true);
            formato.setStrValor(strNuevo);
            strNuevo = formato.strValor();
            txt[0]->setText(strNuevo);
        }
        // Both buttons need this: objModNifPrivada must be set and its messages loaded before the
        // window can close from here.
        if (!objModNifPrivada || !objModNifPrivada->booCargarMensajes())
            return;
        if (p_intIndice == 1) {
            booHecho = true;
            return;
        }
        if (strNuevo == m_strNifActual) {
            strFallo = strMSG_NoSeModificoNif;
            return;
        }
        // An exact match against the formatted text, made before the data base is opened.
        const qsizetype pos = colNifProhibido.indexOf(strNuevo);
        if (pos >= 0) {
            strFallo = colMensajeProhibido.isEmpty() ? strMensajeProhibido : colMensajeProhibido.value(pos);
            return;
        }
        if (!booAdmitirNifIncorrecto) {
            // Starts as false inside a trap of its own, so a validator that fails counts as an
            // incorrect NIF and gets that message.
            bool booCorrecto = false;
            qv::trap(QStringLiteral("Validar Nif"), [&] {
                orvix40::clsValNIF validador;
                validador.setStrValor(strNuevo);
                booCorrecto = validador.booVal_Correcto();
            });
            if (!booCorrecto) {
                strFallo = strMSG_NifIncorrecto;
                return;
            }
        }
        QString strMensaje;
        if (!objModNifPrivada->booValidarNif(strTabla, strNuevo, strMensaje)) {
            strFallo = strMensaje;
            return;
        }
        // The connection is opened only after the checks above. If opening fails, strFallo stays
        // empty, so no message is shown below and the window stays open.
        gesbas::clsInterfazAlmacDAO36 conexion;
        if (!qv::trap(QStringLiteral("Cmd Click"), [&] { conexion.Dtb = qv::store::Database::open(strBaseDatos); }))
            return;
        bool booExistente = false;
        const bool booCambiado =
            objModNifPublica.booModificacionNif(strTabla, strCampo, strMensajeDup, m_strNifActual, strNuevo, conexion,
                                                strMensaje, strcampoOpcional, varValorOpcional, booExistente);
        // Copied whether or not the change succeeded. The connection is closed before the result
        // is looked at, so a refusal closes it too.
        booNifNuevoExistente = booExistente;
        conexion.CerrarBD();
        if (!booCambiado) {
            strFallo = strMensaje;
            return;
        }
        // The outputs are set only once the engine has reported success.
        strNif = strNuevo;
        booModificado = true;
        booHecho = true;
    });
    // Both flags are needed: a refusal returns normally with booHecho false, while a failure is
    // reported by the trap.
    if (booSinFallo && booHecho) {
        accept();
        return;
    }
    if (!strFallo.isEmpty())
        qv::MsgBox(strFallo, qv::vbInformation, windowTitle());
    // Back to the box for another try; when the focus moves there, eventFilter selects the text,
    // ready to be replaced.
    qv::trapSilently([&] { txt[0]->setFocus(); });
}

} // namespace tolve
