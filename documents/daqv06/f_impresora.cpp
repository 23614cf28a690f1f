// Laid out by Qt layouts: the frame of the data over the printer list and
// the two buttons. It has no screen definition: its texts are its own.
#include "documents/daqv06/f_impresora.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/b_utilidades_comun.h"
#include "common/qlm_opcimp.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/clsvalfecha.h"

namespace daqv06 {

namespace {

// Both INI routines pass this folder and file with kSeccionINI. Reading and writing must keep to
// the same three, or the remembered options would not be found again.
const QString kCarpetaINI = QStringLiteral("($WINDIR)");
const QString kFicheroINI = QStringLiteral("KWE.INI");
// The third text of colMensajes spells this limit out and the copies boxes take two characters
// because of it, so the three change together.
constexpr int kMaxCopias = 99;

// Val's whole number written back as text; "0" for no number.
QString strNumero(const QString &p_strTexto)
{
    // Format 'f' without decimals keeps an exponent out of the text. "07" becomes "7", "1.7"
    // becomes "2" and an empty box becomes "0", which booDatosCorrectos then judges as a count.
    return QString::number(qv::vb::Val(p_strTexto), 'f', 0);
}

} // namespace

// Builds the controls and their layout without any text; Form_Load writes the captions because
// they depend on strIdioma and booAdministracion, which the caller sets after construction. The
// list given to the base holds the starting value of each key.
F_IMPRESORA::F_IMPRESORA(QWidget *parent)
    : VentanaOpciones(parent, {{"LOC", ""}, {"FEC", ""}, {"IMP", ""}, {"INT", "1"}, {"ADM", "1"}})
{
    fraDatos = new QFrame(this);
    fraDatos->setFrameShape(QFrame::StyledPanel);
    lblFecha = new QLabel(fraDatos);
    lblLocalidad = new QLabel(fraDatos);
    lblCopias = new QLabel(fraDatos);
    lblCopiasAdm = new QLabel(fraDatos);
    txtFecha = new QLineEdit(fraDatos);
    txtLocalidad = new QLineEdit(fraDatos);
    txtCopias = new QLineEdit(fraDatos);
    txtCopiasAdm = new QLineEdit(fraDatos);
    txtFecha->setObjectName(QStringLiteral("txtFecha"));
    txtLocalidad->setObjectName(QStringLiteral("txtLocalidad"));
    txtCopias->setObjectName(QStringLiteral("txtCopias"));
    txtCopiasAdm->setObjectName(QStringLiteral("txtCopiasAdm"));
    txtCopias->setAlignment(Qt::AlignCenter);
    txtCopiasAdm->setAlignment(Qt::AlignCenter);
    txtCopias->setFixedWidth(42);
    txtCopiasAdm->setFixedWidth(42);
    txtFecha->setMinimumWidth(80);
    txtLocalidad->setMinimumWidth(150);
    cboImpresoras = new QComboBox(this);
    cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    cboImpresoras->setEditable(false);
    lblImpresora = new QLabel(this);
    lblImpresora->setVisible(false);
    cmdAceptar = new QPushButton(this);
    cmdCancelar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // textEdited is emitted for the user's typing but not for setText, so the slash that
    // FechaEditada adds, or a date written by ValoresAPantalla, does not call the handler again.
    connect(txtFecha, &QLineEdit::textEdited, this, [this](const QString &t) { FechaEditada(t); });

    auto datos = new QGridLayout(fraDatos);
    datos->addWidget(lblFecha, 0, 0);
    datos->addWidget(lblLocalidad, 0, 1);
    datos->addWidget(txtFecha, 1, 0);
    datos->addWidget(txtLocalidad, 1, 1);
    auto copias = new QGridLayout;
    copias->addWidget(lblCopias, 0, 0, Qt::AlignRight);
    copias->addWidget(txtCopias, 0, 1);
    copias->addWidget(lblCopiasAdm, 1, 0, Qt::AlignRight);
    copias->addWidget(txtCopiasAdm, 1, 1);
    auto centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addLayout(copias);
    centro->addStretch(1);
    datos->addLayout(centro, 2, 0, 1, 2);
    datos->setColumnStretch(1, 1);
    auto botones = new QHBoxLayout;
    botones->addWidget(lblImpresora);
    botones->addWidget(cboImpresoras, 1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(fraDatos);
    ventana->addLayout(botones);
    // The window follows the size its layout asks for, so it shrinks when Form_Load hides the
    // administration's copies and the user cannot resize it.
    ventana->setSizeConstraint(QLayout::SetFixedSize);
    for (QLineEdit *caja : {txtFecha, txtLocalidad, txtCopias, txtCopiasAdm})
        caja->installEventFilter(this);
}

F_IMPRESORA::~F_IMPRESORA() = default;

// Prepares the window in separately trapped steps, so an error in one leaves the later ones to
// run. The order matters at the end: the printer list must be filled and colValores complete
// before ValoresAPantalla looks up the remembered printer and fills the boxes.
void F_IMPRESORA::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form_Load");
    qv::trap(kTitulo, [&] {
        cmdAceptar->setText(texto("&Aceptar", "&Onartu"));
        cmdCancelar->setText(texto("&Cancelar", "&Ezeztatu"));
        lblFecha->setText(texto("Fecha", "Data"));
        lblLocalidad->setText(texto("Localidad", "Herria"));
        lblCopias->setText(booAdministracion ? texto("Copias Interesado", "Interesatuaren Kopiak")
                                             : texto("Número de copias", "Aldakien Kopurua"));
        lblCopiasAdm->setText(texto("Copias Administración", "Administrazioaren Kopiak"));
        lblImpresora->setText(texto("Impresora", "Inprimagailua"));
        setWindowTitle(texto("Opciones de Impresión", "Inprimatzeko aukerak"));
        lblCopiasAdm->setVisible(booAdministracion);
        txtCopiasAdm->setVisible(booAdministracion);
        // strMensajeVentana picks these by position counted from 1: 1 for a bad date, 2 for no
        // copies, 3 for a count out of range. A new text goes at the end, or the numbers in
        // booDatosCorrectos shift.
        colMensajes = {
            texto("Fecha incorrecta", "Data oker dago"),
            texto("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu"),
            texto("El número de copias debe estar entre 1 y 99", "Aldakien kopuruak 1 eta 99 artean egon behar du")};
    });
    qv::trap(kTitulo, [&] {
        txtLocalidad->setMaxLength(20);
        txtCopias->setMaxLength(2);
        txtCopiasAdm->setMaxLength(2);
        txtFecha->setMaxLength(10);
    });
    // Aceptar is enabled or disabled by the result of filling the printer list.
    qv::trap(kTitulo, [&] { cmdAceptar->setEnabled(QLM_OPCIMP::booLlenarImpresoras(*cboImpresoras)); });
    // The date is not kept in the INI file. Its format must match the one booDatosCorrectos
    // checks: 5 March 2024 is "2024/03/05" in language "E" and "05/03/2024" otherwise.
    qv::trap(kTitulo, [&] {
        colValores.item(QStringLiteral("FEC")) = QDate::currentDate().toString(
            strIdioma == u"E" ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy"));
    });
    qv::trap(kTitulo, [&] { CargarOpcionesINI(); });
    qv::trap(kTitulo, [&] { ValoresAPantalla(); });
}

// Replaces the starting values with the remembered ones, each with its own default. The texts are
// taken as they stand in the file; ValoresAPantalla and booDatosCorrectos deal with an unusable
// count.
void F_IMPRESORA::CargarOpcionesINI()
{
    const auto leer = [&](const char *p_strClave, const char *p_strDefecto) {
        return B_Utilidades_Comun::strLeerINI(kCarpetaINI, kFicheroINI, kSeccionINI, QString::fromLatin1(p_strClave),
                                              QString::fromLatin1(p_strDefecto));
    };
    colValores.item(QStringLiteral("LOC")) = leer("Localidad", "");
    colValores.item(QStringLiteral("INT")) = leer("Interesado", "1");
    colValores.item(QStringLiteral("ADM")) = leer("Administracion", "1");
    colValores.item(QStringLiteral("IMP")) = leer("Impresora", "");
}

// Pairs the names used in the file with the keys of colValores; they must agree with those in
// CargarOpcionesINI. The administration's copies are written even while their box is hidden,
// because the box was filled from the file and carries the value through.
void F_IMPRESORA::GuardarOpcionesINI()
{
    const std::pair<const char *, const char *> claves[] = {
        {"Localidad", "LOC"}, {"Interesado", "INT"}, {"Administracion", "ADM"}, {"Impresora", "IMP"}};
    for (const auto &[ini, clave] : claves)
        B_Utilidades_Comun::EscribirINI(kCarpetaINI, kFicheroINI, kSeccionINI, QString::fromLatin1(ini),
                                        colValores.item(QString::fromLatin1(clave)));
}

// Runs at loading and again whenever a box loses the focus, so it also shows the user the tidied
// form of what was typed. Each control is filled on its own, and an error in one does not keep the
// others from being filled.
void F_IMPRESORA::ValoresAPantalla()
{
    // A remembered count too long for the field is shown whole, so Aceptar
    // refuses it rather than print what the field cut it to.
    const auto mostrar = [](QLineEdit *p_txt, const QString &p_strValor) {
        // The limit has to be set before the text, since setText cuts to the current one. "150"
        // raises it to 3; a later "20" brings it back to 2.
        p_txt->setMaxLength(qMax<qsizetype>(2, p_strValor.size()));
        p_txt->setText(p_strValor);
    };
    qv::trapSilently([&] { txtLocalidad->setText(colValores.item(QStringLiteral("LOC"))); });
    qv::trapSilently([&] {
        const QString strCopias = colValores.item(QStringLiteral("INT"));
        // A count of zero or less is shown as "1", so an emptied box turns from "0" to "1" when
        // the focus leaves it. A value that is not a number leaves the box as it was. The
        // administration's count has no such replacement and may stay at 0.
        if (qv::vb::IsNumeric(qv::Variant(strCopias)))
            mostrar(txtCopias, qv::vb::Val(strCopias) > 0 ? strCopias : QStringLiteral("1"));
    });
    qv::trapSilently([&] { mostrar(txtCopiasAdm, colValores.item(QStringLiteral("ADM"))); });
    qv::trapSilently([&] { txtFecha->setText(colValores.item(QStringLiteral("FEC"))); });
    qv::trapSilently([&] {
        const int lngPosicion =
            cboImpresoras->findText(colValores.item(QStringLiteral("IMP")), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A remembered printer that is no longer in the list gives -1, and the current choice of
        // the combo stays.
        if (lngPosicion >= 0)
            cboImpresoras->setCurrentIndex(lngPosicion);
    });
}

// The reverse of ValoresAPantalla: the place is trimmed and put in capitals, the counts become
// whole numbers and a combo without a choice gives an empty printer. It must run before
// booDatosCorrectos, which takes the place, the date and the counts from colValores.
void F_IMPRESORA::PantallaAValores()
{
    const auto poner = [&](const char *p_strClave, const QString &p_strValor) {
        qv::trapSilently([&] { colValores.item(QString::fromLatin1(p_strClave)) = p_strValor; });
    };
    poner("LOC", qv::vb::Trim(txtLocalidad->text()).toUpper());
    poner("INT", strNumero(txtCopias->text()));
    poner("ADM", strNumero(txtCopiasAdm->text()));
    poner("FEC", qv::vb::Trim(txtFecha->text()));
    poner("IMP", cboImpresoras->currentIndex() >= 0 ? cboImpresoras->currentText() : QString());
}

QString F_IMPRESORA::strMensajeVentana(int p_intPosicion) const
{
    // A position outside the list, as when Form_Load failed before filling it, gives an empty text
    // instead of an invalid access.
    return p_intPosicion >= 1 && p_intPosicion <= colMensajes.size() ? colMensajes.at(p_intPosicion - 1) : QString();
}

bool F_IMPRESORA::booDatoObligatorio(const QString &p_strClave, QWidget *p_Control)
{
    // Starts as false so that an error inside the trap counts as a missing value and keeps the
    // window open.
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Dato Obligatorio"), [&] {
        booCorrecto =
            QLM_OPCIMP::booDatoObligatorio(colValores.item(p_strClave), *p_Control, booCastellano(), windowTitle());
    });
    return booCorrecto;
}

// Checks place, date and copies in that order and stops at the first failure, so the user gets one
// message at a time.
bool F_IMPRESORA::booDatosCorrectos()
{
    if (!booDatoObligatorio(QStringLiteral("LOC"), txtLocalidad))
        return false;
    if (!booDatoObligatorio(QStringLiteral("FEC"), txtFecha))
        return false;
    orvix40::clsValFecha fecha;
    fecha.setFormato(strIdioma == u"E" ? orvix40::tipffaaaammdd : orvix40::tipffDDMMAAAA);
    const QString strFecha = qv::vb::Trim(txtFecha->text());
    fecha.setStrValor(strFecha);
    if (!fecha.booVal_Correcto()) {
        qv::MsgBox(strMensajeVentana(1), qv::vbInformation, windowTitle());
        txtFecha->setFocus();
        return false;
    }
    colValores.item(QStringLiteral("FEC")) = strFecha;
    // Only the copies that print count: the administration's while their
    // field is shown. Each count is 0 to 99, and at least one copy prints.
    const double dblInteresado = qv::vb::Val(colValores.item(QStringLiteral("INT")));
    // A hidden administration count is taken as 0, so a remembered "150" that the user cannot see
    // does not block Aceptar.
    const double dblAdministracion = booAdministracion ? qv::vb::Val(colValores.item(QStringLiteral("ADM"))) : 0;
    const auto fuera = [](double p_dbl) { return p_dbl < 0 || p_dbl > kMaxCopias; };
    int intMensaje = 0;
    // The range is tested before the sum. Counts of 1 and 150 give message 3, 0 and 0 give message
    // 2, and 0 and 5 pass because one copy is enough in total.
    if (fuera(dblInteresado) || fuera(dblAdministracion))
        intMensaje = 3;
    else if (dblInteresado + dblAdministracion < 1)
        intMensaje = 2;
    if (intMensaje != 0) {
        // The focus goes to the administration's box when that count alone is out of range, and to
        // the first box in the other cases, including a total of 0.
        qv::MsgBox(strMensajeVentana(intMensaje), qv::vbInformation, windowTitle());
        (fuera(dblInteresado) || !fuera(dblAdministracion) ? txtCopias : txtCopiasAdm)->setFocus();
        return false;
    }
    return true;
}

// Checks before saving or closing. booCorrectos stays false if reading or checking fails with an
// error, so the window remains open.
void F_IMPRESORA::Aceptar_Click()
{
    const QString kTitulo = QStringLiteral("Cmd_click");
    bool booCorrectos = false;
    qv::trap(kTitulo, [&] {
        booAceptarPulsado = false;
        PantallaAValores();
        booCorrectos = booDatosCorrectos();
    });
    if (!booCorrectos)
        return;
    // Saving has its own trap: options that cannot be remembered do not prevent the document from
    // being printed with them.
    qv::trap(kTitulo, [&] { GuardarOpcionesINI(); });
    // Set before accept() ends the modal loop, because booMostrarOpcionesImpresion decides by this
    // flag and not by the result of exec().
    booAceptarPulsado = true;
    qv::trap(kTitulo, [&] { accept(); });
}

// Adds the separator once a part of the date is complete, judging by length alone. In language "E"
// the slash follows 4 and 7 characters ("2024", then "2024/03"); otherwise it follows 2 and 5
// ("05", then "05/03").
void F_IMPRESORA::FechaEditada(const QString &p_strTexto)
{
    const bool booAnoPrimero = strIdioma == u"E";
    const qsizetype n = p_strTexto.size();
    if ((booAnoPrimero && (n == 4 || n == 7)) || (!booAnoPrimero && (n == 2 || n == 5))) {
        txtFecha->setText(p_strTexto + u'/');
        txtFecha->end(false);
    }
}

// Filters the keys before the four boxes see them and reacts to changes of focus. Returning true
// swallows a key; whatever falls through reaches the box as usual.
bool F_IMPRESORA::eventFilter(QObject *watched, QEvent *event)
{
    auto caja = qobject_cast<QLineEdit *>(watched);
    if (!caja)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto tecla = static_cast<QKeyEvent *>(event);
        if (caja == txtFecha) {
            // Either key empties the whole date. If single characters could be deleted, removing
            // the slash of "05/" would leave two characters and FechaEditada would put it straight
            // back.
            if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete) {
                txtFecha->clear();
                return true;
            }
            const QString strTexto = tecla->text();
            // Printable keys other than 0 to 9 are swallowed, a typed slash included, since
            // FechaEditada supplies it. Keys without printable text, such as Tab or the arrows,
            // pass.
            if (!strTexto.isEmpty() && strTexto.at(0).isPrint()) {
                if (strTexto.at(0) >= u'0' && strTexto.at(0) <= u'9')
                    return QDialog::eventFilter(watched, event);
                return true;
            }
        } else if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint() &&
                   tecla->text() != tecla->text().toUpper()) {
            // The capital is inserted in place of the typed letter, and insert() replaces a
            // selection as typing would. Digits equal their own capital, so they take the normal
            // path.
            caja->insert(tecla->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Deferred to the next turn of the event loop, because the mouse press that gives the
        // focus would otherwise clear the selection. With the box as context, the call is dropped
        // if the box is destroyed first.
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // The round trip through colValores tidies what was typed, for example "donostia " to
        // "DONOSTIA". It is skipped once the window is hidden.
        PantallaAValores();
        ValoresAPantalla();
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the window modally and hands over its values. The language and the administration flag are
// set before exec() because Form_Load reads them.
bool booMostrarOpcionesImpresion(const QString &p_strIdioma, bool p_booAdministracion,
                                 QHash<QString, QString> &p_Valores)
{
    F_IMPRESORA frm(QApplication::activeWindow());
    frm.strIdioma = p_strIdioma;
    frm.booAdministracion = p_booAdministracion;
    frm.exec();
    // On cancel p_Valores stays untouched. On acceptance the window's keys overwrite entries of
    // the same name and other entries remain.
    if (!frm.booAceptarPulsado)
        return false;
    for (const QString &strClave : frm.colValores.claves())
        p_Valores.insert(strClave, frm.strValorParametro(strClave));
    return true;
}

} // namespace daqv06
