// The parameters dialog. Its lines are laid out by a grid, so every key and
// every value shows whole in both languages; the dots after a key fill the
// label's room and are cut where it ends.
#include "services/gesmidao/frmcargarparametros.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/printer/printsystem.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"
#include "validation/orvix40/general.h"

namespace gesmidao {

namespace {

// Appended to every key as filler; the label cuts what does not fit.
const QString kPuntos =
    QStringLiteral(" . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ");

// Ninguna stands for a code the dialog does not know; booCrearControles replaces it or fails
// before building a control for it.
enum class Entrada { Ninguna, Texto, TextoFichero, Impresora };

// The codes are compared exactly, so "txt" or "SFC " counts as unknown.
Entrada entradaDe(const QString &p_strTipo)
{
    if (p_strTipo == QLatin1String("TXT"))
        return Entrada::Texto;
    if (p_strTipo == QLatin1String("SFC"))
        return Entrada::TextoFichero;
    if (p_strTipo == QLatin1String("PRI"))
        return Entrada::Impresora;
    return Entrada::Ninguna;
}

// Integer division: a remainder of twips is dropped, not rounded.
int pixeles(int p_intTwips)
{
    return p_intTwips / qv::ui::kTwipsPerPixel;
}

} // namespace

// Builds only the frame and the two buttons. The lines come from booCrearControles, which needs
// colPlantillaForm and booValdef set first.
frmCargarParametros::frmCargarParametros(const QString &p_strCarpeta, QWidget *parent)
    : QDialog(parent), m_strFicheroINI(QLM_FIC::strComponerRuta(p_strCarpeta, QStringLiteral("~FicPar.ini")))
{
    setObjectName(QStringLiteral("frmCargarParametros"));
    setWindowTitle(QStringLiteral("Cargar Parámetros"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    // The templates of the control arrays: made and never shown.
    for (const char *strNombre : {"lblEntradaTexto", "txtEntradaParametro", "cboLista", "cmdEscogerFichero"})
        crearElemento(strNombre, 0)->hide();

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdAceptar->setMinimumSize(pixeles(1485), pixeles(435));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // An auto-default button becomes the default when it gets the focus; switching that off keeps
    // Enter on "Aceptar".
    cmdCancelar->setAutoDefault(false);
    cmdCancelar->setMinimumSize(pixeles(1485), pixeles(435));

    m_lineas = new QGridLayout;
    m_lineas->setHorizontalSpacing(pixeles(105));
    auto lineas = new QVBoxLayout;
    lineas->addLayout(m_lineas);
    // The stretch takes the spare height below the lines, so they stay at the top; the one above
    // the buttons keeps those at the bottom.
    lineas->addStretch(1);
    auto botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto ventana = new QHBoxLayout(this);
    ventana->addLayout(lineas, 1);
    ventana->addSpacing(pixeles(315));
    ventana->addLayout(botones);
    // The window follows its layout's size hint, so it grows by itself when booCrearControles adds
    // lines later.
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAceptar, &QPushButton::clicked, this, &frmCargarParametros::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCargarParametros::cmdCancelar_Click);
}

// Makes one element of a control array as a child of the dialog, which owns and deletes it. A name
// that matches none of the three tested gives the chooser button.
QWidget *frmCargarParametros::crearElemento(const char *p_strNombre, int p_intIndice)
{
    const QLatin1String strNombre(p_strNombre);
    QWidget *w;
    if (strNombre == QLatin1String("lblEntradaTexto")) {
        auto lbl = new QLabel(this);
        // A key holding markup characters is shown literally instead of being taken as rich text.
        lbl->setTextFormat(Qt::PlainText);
        lbl->setFixedHeight(pixeles(255));
        w = lbl;
    } else if (strNombre == QLatin1String("txtEntradaParametro")) {
        auto txt = new QLineEdit(this);
        txt->setMinimumWidth(pixeles(4515));
        w = txt;
    } else if (strNombre == QLatin1String("cboLista")) {
        auto cbo = new QComboBox(this);
        cbo->setEditable(false);
        cbo->setMinimumWidth(pixeles(4515));
        w = cbo;
    } else {
        auto cmd = new QPushButton(QStringLiteral("..."), this);
        cmd->setAutoDefault(false);
        cmd->setFixedWidth(pixeles(435));
        w = cmd;
    }
    w->setObjectName(strNombre);
    // All elements of one array share their object name, so this index is what tells them apart.
    w->setProperty("vbIndex", p_intIndice);
    return w;
}

// Builds one line per row and answers False when a row raises an error; lines built before it stay
// in the dialog. Emptying m_entradas does not remove widgets of an earlier call, so it should run
// once per dialog.
bool frmCargarParametros::booCrearControles()
{
    m_entradas.clear();
    return qv::trap(
        QStringLiteral("booCrearControles"),
        [&] {
            Entrada anterior = Entrada::Ninguna;
            QWidget *ultimo = nullptr;
            // The collection counts from 1, so k serves as both position and vbIndex, leaving 0 to
            // the hidden templates.
            for (qsizetype k = 1; k <= colPlantillaForm.count(); ++k) {
                const registrobas::RegistroBAS &fila = colPlantillaForm.item(k);
                const QString strEntrada = fila.item(QStringLiteral("ENTRADA_INI"));
                const QString strSeccion = fila.item(QStringLiteral("SECCION_INI"));
                // A kind the dialog does not know takes the kind of the line
                // before; the first line has none to take.
                Entrada tipo = entradaDe(fila.item(QStringLiteral("TIPO_CONTROL_PANTALLA")));
                // With rows "SFC" then "XYZ" the second line also gets a text box with a chooser;
                // "XYZ" on the first row finds anterior still Ninguna and raises the error below.
                if (tipo == Entrada::Ninguna)
                    tipo = anterior;
                if (tipo == Entrada::Ninguna)
                    throw qv::VbError(qv::Failure::InvalidPropertyValue,
                                      QStringLiteral("TIPO_CONTROL_PANTALLA '") +
                                          fila.item(QStringLiteral("TIPO_CONTROL_PANTALLA")) + u'\'');
                anterior = tipo;

                auto lbl = static_cast<QLabel *>(crearElemento("lblEntradaTexto", int(k)));
                lbl->setText(strEntrada + kPuntos);
                // Room for the key and a few dots at least; the rest of the
                // dots is cut where the label ends.
                lbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                // The first 8 characters of kPuntos are four blanks and four dots. A long key
                // widens the label beyond the fixed minimum instead of being cut.
                lbl->setMinimumWidth(
                    std::max(pixeles(3075), lbl->fontMetrics().horizontalAdvance(strEntrada + kPuntos.left(8))));

                QWidget *entrada =
                    crearElemento(tipo == Entrada::Impresora ? "cboLista" : "txtEntradaParametro", int(k));
                // The tag is the way back from the input to its row: cmdAceptar_Click looks the
                // row up by it and keys colValores with it.
                entrada->setProperty("vbTag", fila.item(QStringLiteral("NOMBRE")));
                auto cmd = static_cast<QPushButton *>(crearElemento("cmdEscogerFichero", int(k)));
                // Each line gets a button, hidden unless the row asks for a file, so the grid and
                // the tab order have the same shape for every kind.
                cmd->setVisible(tipo == Entrada::TextoFichero);
                // Captured by value, so each button keeps the number of its own line after the
                // loop moves on.
                const int intIndice = int(k);
                connect(cmd, &QPushButton::clicked, this, [this, intIndice] { cmdEscogerFichero_Click(intIndice); });

                QString strValor =
                    orvix40::General::INI_strLeerString(m_strFicheroINI, strSeccion, strEntrada, QString());
                // A saved value of blanks counts as empty here; without booValdef it is shown as
                // it was read.
                if (booValdef && qv::vb::Trim(strValor).isEmpty())
                    strValor = fila.item(QStringLiteral("VALOR_DEFECTO"));
                if (auto cbo = qobject_cast<QComboBox *>(entrada)) {
                    cbo->addItems(qv::printer::installedPrinters());
                    // Filling an empty list selects its first entry by itself; the selection is
                    // cleared so that the search below decides it.
                    cbo->setCurrentIndex(-1);
                    const QString strBuscado = qv::trimmedUpper(strValor);
                    // Without a match the first printer is chosen, and -1 leaves nothing selected
                    // when none is installed. With "Laser" and "Tinta" installed, a saved " tinta
                    // " picks index 1 and "Ninguna" index 0.
                    int intElegido = cbo->count() > 0 ? 0 : -1;
                    for (int i = 0; i < cbo->count(); ++i) {
                        if (qv::trimmedUpper(cbo->itemText(i)) == strBuscado) {
                            intElegido = i;
                            break;
                        }
                    }
                    cbo->setCurrentIndex(intElegido);
                } else {
                    static_cast<QLineEdit *>(entrada)->setText(strValor);
                }

                const int intFila = int(k - 1);
                m_lineas->addWidget(lbl, intFila, 0);
                m_lineas->addWidget(entrada, intFila, 1);
                m_lineas->addWidget(cmd, intFila, 2);
                // Chains input, its button, next input; the first line has no predecessor to be
                // linked to.
                if (ultimo)
                    setTabOrder(ultimo, entrada);
                setTabOrder(entrada, cmd);
                ultimo = cmd;
                m_entradas << entrada;
            }
            // Without rows no line was built, and the two buttons keep the order in which they
            // were created.
            if (ultimo) {
                setTabOrder(ultimo, cmdAceptar);
                setTabOrder(cmdAceptar, cmdCancelar);
            }
        },
        qv::vbOKCancel);
}

// Puts the chosen path into the text box whose vbIndex matches the button's line. Lines start at
// 1, so the template with index 0 is never touched; an error on the way is swallowed and leaves
// the dialog open.
void frmCargarParametros::cmdEscogerFichero_Click(int p_intIndice)
{
    qv::trapSilently([&] {
        const QString strFichero = qv::ui::chooseFileToOpen(this, QStringLiteral("Seleccione un Archivo"), QString(),
                                                            QStringLiteral("*.*|*.*"));
        // An empty name means nothing was chosen; the text already in the line stays.
        if (strFichero.isEmpty())
            return;
        for (QLineEdit *txt : findChildren<QLineEdit *>(QStringLiteral("txtEntradaParametro")))
            if (txt->property("vbIndex").toInt() == p_intIndice)
                txt->setText(strFichero);
    });
}

// Writes the inputs to the dialog's file one by one, in line order, and closes only when all were
// taken. On a failure the values written before it remain in the file and the dialog stays open.
void frmCargarParametros::cmdAceptar_Click()
{
    booAceptar = true;
    // After a failed save the user can press "Aceptar" again, and the same names are then added
    // anew; entries left from the first try would collide with them.
    colValores.clear();
    // A value the file did not take is no value saved: the dialog stays, so
    // that the user can put the file right or cancel.
    const bool booGuardado = qv::trapSilently([&] {
        for (QWidget *entrada : std::as_const(m_entradas)) {
            if (entrada->isHidden())
                continue;
            const QString strTexto = qobject_cast<QComboBox *>(entrada)
                                         ? static_cast<QComboBox *>(entrada)->currentText()
                                         : static_cast<QLineEdit *>(entrada)->text();
            const QString strNombre = entrada->property("vbTag").toString();
            colValores.add(strTexto, strNombre);
            const registrobas::RegistroBAS &fila = colPlantillaForm.item(strNombre);
            const QString strEntrada = fila.item(QStringLiteral("ENTRADA_INI"));
            // A result of 0 means the value was not written. The box names the key, then the throw
            // leaves the loop, so later lines are not tried; the silent trap adds no second box.
            if (orvix40::General::INI_intEscribirString(m_strFicheroINI, fila.item(QStringLiteral("SECCION_INI")),
                                                        strEntrada, strTexto) == 0) {
                qv::MsgBox(QStringLiteral("No se ha podido guardar el valor de '") + strEntrada +
                               QStringLiteral("' en el fichero '") + m_strFicheroINI + QStringLiteral("'."),
                           qv::vbExclamation, QStringLiteral("Cargar Parámetros"));
                throw qv::VbError::pathFileAccess();
            }
        }
    });
    // Takes back the flag set at the start, so booAceptar stays True only after a complete save.
    if (!booGuardado) {
        booAceptar = false;
        return;
    }
    hide();
    done(Accepted);
}

// Goes through reject, so the button, Escape and the close box all clear booAceptar in one place.
void frmCargarParametros::cmdCancelar_Click()
{
    reject();
}

void frmCargarParametros::reject()
{
    booAceptar = false;
    QDialog::reject();
}

} // namespace gesmidao
