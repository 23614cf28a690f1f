// Laid out by Qt layouts: the two data frames share one place, the mark
// frames stand below the buttons and the window takes the designed height
// for what is in view (or more where the texts need it).
#include "filing/gespre/f_impresora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "common/qlm_opcimp.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "validation/orvix40/clsvalfecha.h"

namespace gespre {

namespace {

// Designed sizes for the window fit at the end of Form_Load. The base height already includes the
// preview frame, so its share is subtracted when that frame is hidden, while each mark frame in
// view adds its own.
constexpr int kAncho = 4650;
constexpr int kAlto = 2460;
constexpr int kAltoPrevisualizacion = 450;
constexpr int kAltoMarcas = 390 + 50;

// The full set of option keys with their starting values, shared by the base window and claves().
// The blank marks start as one space, not as empty text, and TomarValoresDeControles writes the
// same space for an unchecked box.
const std::initializer_list<std::pair<const char *, const char *>> kClaves = {
    {"LOC", ""},  {"FEC", ""},  {"IMP", ""},  {"INT", "1"}, {"ADM", "1"},  {"FIN", ""},
    {"APL", "N"}, {"DEU", "N"}, {"SUS", " "}, {"COM", " "}, {"PREV", " "}, {"HJS", " "}};

// Returns the control it was given, so that creating, naming and storing it fit in one expression.
// With the default index of -1 the index property is not set at all.
template <class W> W *nombrar(W *p_Control, const char *p_Nombre, int p_intIndice = -1)
{
    p_Control->setObjectName(QString::fromLatin1(p_Nombre));
    if (p_intIndice >= 0)
        p_Control->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return p_Control;
}

// Val's number written back in plain decimal form.
QString strNumero(const QString &p_strTexto)
{
    // Normalises a copies box: "05" comes back as "5" and an empty box as "0", so the later sum of
    // copies works on plain numbers.
    return QString::number(qv::vb::Val(p_strTexto), 'g', 15);
}

// Remembered copies are a count of 0 to 99; anything else in the file is
// taken for "1".
QString strCopiasRecordadas(const QString &p_strValor)
{
    // The length test runs before the digit test, so "100" falls back to "1" although it is all
    // digits. "0" and "07" are accepted and returned as they stand; a total of zero copies is
    // refused later, on accepting.
    const QString strValor = qv::vb::Trim(p_strValor);
    if (strValor.isEmpty() || strValor.size() > 2)
        return QStringLiteral("1");
    for (const QChar c : strValor)
        if (c < u'0' || c > u'9')
            return QStringLiteral("1");
    return strValor;
}

} // namespace

// Builds a temporary set of values from kClaves just to list its keys, so callers need no window.
QStringList F_IMPRESORA::claves()
{
    return QLM_OPCIMP::ValoresOpciones(kClaves).claves();
}

F_IMPRESORA::F_IMPRESORA(QWidget *parent) : VentanaOpciones(parent, kClaves)
{
    QFont letra(QStringLiteral("Small Fonts"));
    letra.setPointSizeF(6.75);
    setFont(letra);

    // Index 4 gets no frame, which is why the loop that hides the frames tests each pointer first.
    // Controls are created as children of their frame, so showing or hiding the frame takes them
    // along.
    for (int i : {0, 1, 2, 3, 5, 6})
        Fra[i] = nombrar(new QGroupBox(this), "Fra", i);
    for (int i : {0, 1, 2, 3})
        Lbl[i] = nombrar(new QLabel(Fra[0]), "Lbl", i);
    Lbl[5] = nombrar(new QLabel(Fra[1]), "Lbl", 5);
    // Tab order in Qt follows creation order by default: these boxes are reached as 0, 1, 2, 3,
    // although the grid below places box 3 first.
    for (int i = 0; i < 4; ++i) {
        txt[i] = nombrar(new QLineEdit(Fra[0]), "txt", i);
        txt[i]->installEventFilter(this);
    }
    txt[1]->setAlignment(Qt::AlignCenter);
    txt[2]->setAlignment(Qt::AlignCenter);
    txtFichero = nombrar(new QLineEdit(Fra[1]), "txtFichero");
    // The file name cannot be typed here; the box shows the "FIN" value, which
    // TomarValoresDeControles reads back.
    txtFichero->setReadOnly(true);
    txtFichero->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }"));
    txtFichero->installEventFilter(this);
    LblInternet = nombrar(new QLabel(Fra[1]), "LblInternet");
    LblInternet->setWordWrap(true);
    ChkPreVi = nombrar(new QCheckBox(Fra[5]), "ChkPreVi", 0);
    cboImpresoras = nombrar(new QComboBox(this), "cboImpresoras");
    cboImpresoras->setEditable(false);
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = nombrar(new QPushButton(this), "Cmd", i);
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[0]->setDefault(true);
    Chk[0] = nombrar(new QCheckBox(Fra[2]), "Chk", 0);
    Chk[1] = nombrar(new QCheckBox(Fra[2]), "Chk", 1);
    Chk[3] = nombrar(new QCheckBox(Fra[3]), "Chk", 3);
    // Created after Chk[3] so that Tab goes from left to right, since the layout below also puts
    // Chk[3] first.
    Chk[2] = nombrar(new QCheckBox(Fra[3]), "Chk", 2);
    Chk[4] = nombrar(new QCheckBox(Fra[6]), "Chk", 4);
    // The clicked signal comes from the user and not from setChecked, so Chk_Click can clear the
    // other boxes, and Form_Load can reset them all, without calling the handler again.
    for (int i = 0; i < 5; ++i)
        connect(Chk[i], &QCheckBox::clicked, this, [this, i] { Chk_Click(i); });

    auto datos = new QGridLayout(Fra[0]);
    datos->addWidget(Lbl[3], 0, 0);
    datos->addWidget(Lbl[0], 0, 1, 1, 2);
    datos->addWidget(txt[3], 1, 0);
    datos->addWidget(txt[0], 1, 1, 1, 2);
    datos->addWidget(Lbl[1], 2, 0, 1, 2);
    datos->addWidget(txt[1], 2, 2, Qt::AlignLeft);
    datos->addWidget(Lbl[2], 3, 0, 1, 2);
    datos->addWidget(txt[2], 3, 2, Qt::AlignLeft);
    datos->setColumnStretch(1, 1);
    txt[3]->setMinimumWidth(qv::ui::kTwipsPerPixel ? 930 / qv::ui::kTwipsPerPixel : 62);
    // Designed widths are in twips and are divided down to pixels: at 15 twips to the pixel, 630
    // gives 42 and 645 gives 43.
    txt[1]->setFixedWidth(630 / qv::ui::kTwipsPerPixel);
    txt[2]->setFixedWidth(645 / qv::ui::kTwipsPerPixel);
    auto fichero = new QVBoxLayout(Fra[1]);
    fichero->addWidget(Lbl[5]);
    fichero->addWidget(txtFichero);
    fichero->addWidget(LblInternet);
    txtFichero->setMinimumWidth(3960 / qv::ui::kTwipsPerPixel);
    (new QVBoxLayout(Fra[5]))->addWidget(ChkPreVi);
    auto deuda = new QHBoxLayout(Fra[2]);
    deuda->addWidget(Chk[0]);
    deuda->addWidget(Chk[1]);
    auto complementaria = new QHBoxLayout(Fra[3]);
    complementaria->addWidget(Chk[3]);
    complementaria->addWidget(Chk[2]);
    (new QHBoxLayout(Fra[6]))->addWidget(Chk[4]);
    auto botones = new QHBoxLayout;
    botones->addWidget(cboImpresoras, 1);
    botones->addWidget(Cmd[0]);
    botones->addWidget(Cmd[1]);
    // A layout gives no room to hidden widgets. Form_Load shows just one of Fra[0] and Fra[1], so
    // whichever is visible takes the top place and the rest closes up beneath it.
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(Fra[0]);
    ventana->addWidget(Fra[1]);
    ventana->addWidget(Fra[5]);
    ventana->addLayout(botones);
    ventana->addWidget(Fra[2]);
    ventana->addWidget(Fra[3]);
    ventana->addWidget(Fra[6]);
    // Takes up any spare height, so the frames are not stretched when the window is taller than
    // its contents.
    ventana->addStretch(1);
    // Everything starts hidden; Form_Load decides what to show from flags that are set after
    // construction.
    for (QGroupBox *f : Fra)
        if (f)
            f->setVisible(false);
    // The filter covers the dialog and every widget existing at this point, so a control created
    // later would need its own call. The text boxes were given it before, but Qt keeps a repeated
    // filter once, so their events are not handled twice.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

F_IMPRESORA::~F_IMPRESORA() = default;

// Prepares the window from the flags set by the caller. Order matters: the printer list must be
// filled before the values are shown, because the remembered printer is looked up in it, and the
// frames must be shown or hidden before the window is fitted.
void F_IMPRESORA::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form_Load");
    // Cleared on loading so that a cancelled run does not keep the answer of an earlier one.
    qv::trap(kTitulo, [&] { booAceptarPulsado = false; });
    qv::trap(kTitulo, [&] {
        Cmd[0]->setText(texto("&Aceptar", "&Onartu"));
        Cmd[1]->setText(texto("&Cancelar", "&Utzi"));
        Lbl[0]->setText(texto("Localidad", "Herria"));
        Lbl[1]->setText(booAdministracion ? texto("Copias Interesado", "Interesatuaren Kopiak")
                                          : texto("Número de copias", "Aldakien Kopurua"));
        Lbl[2]->setText(texto("Copias Administración", "Administrazioaren Kopiak"));
        Lbl[3]->setText(texto("Fecha", "Data"));
        Lbl[5]->setText(texto("Fichero Internet", "Interneteko Fitxategia"));
        LblInternet->setText(texto("Impresión de la Hoja Informativa de las presentaciones telemáticas",
                                   "Aurkezpen telematikoen informazio orriaren inprimaketa"));
        Chk[0]->setText(texto("Solicitud de Aplazamiento", "Gerorapen eskabidea"));
        Chk[1]->setText(texto("Reconocimiento de Deuda", "Zorraren aintzatespena"));
        Chk[2]->setText(texto("Sustitutiva", "Ordezkoa"));
        Chk[3]->setText(texto("Complementaria", "Osagarria"));
        Chk[4]->setText(texto("Imprimir Hojas Internas", "Inprimatu barne orriak"));
        ChkPreVi->setText(texto("Previsualizar antes de imprimir", "Inprimatu aurretik aurreikusia"));
        // Only the row is hidden: the "ADM" value is still read, kept and saved.
        Lbl[2]->setVisible(booAdministracion);
        txt[2]->setVisible(booAdministracion);
    });
    qv::trap(kTitulo, [&] {
        // Messages are fetched by position, starting at 1: wrong date, file exists, zero copies.
        // Clearing first keeps those positions right if the form is loaded again; a new text
        // belongs at the end.
        colMensajes.clear();
        colMensajes.add(texto("Fecha incorrecta", "Data oker dago"));
        colMensajes.add(texto("El Fichero ya existe ¿Desea sobreescribirlo?",
                              "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"));
        colMensajes.add(texto("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu"));
    });
    qv::trap(kTitulo, [&] {
        // Two characters hold the copies to 99, the same limit as for remembered values, and ten
        // fit a dd/MM/yyyy date. The limit also cuts text set by code, so a longer remembered
        // place is shortened to 20 characters.
        txt[0]->setMaxLength(20);
        txt[1]->setMaxLength(2);
        txt[2]->setMaxLength(2);
        txt[3]->setMaxLength(10);
    });
    qv::trap(kTitulo, [&] {
        // Unloaded controls come back cleared: the marks are outputs only.
        for (QCheckBox *c : Chk)
            c->setChecked(false);
        ChkPreVi->setChecked(false);
    });
    // Worked heights: printing with the preview frame and two mark frames gives 2460 + 2 × 440 =
    // 3340; file mode without preview gives 2460 - 450 = 2010.
    int lngAlto = kAlto;
    qv::trap(kTitulo, [&] {
        Fra[5]->setVisible(booHabilPrevisualizacion);
        if (!booHabilPrevisualizacion)
            lngAlto -= kAltoPrevisualizacion;
    });
    qv::trap(kTitulo, [&] {
        Fra[0]->setVisible(booImpresion);
        Fra[1]->setVisible(!booImpresion);
        // Mark frames need both their own flag and printing mode. The height loop below tests the
        // same three flags inside the printing branch, so the two must be changed together.
        Fra[2]->setVisible(booImpresion && booHabilDeudaAplaza);
        Fra[6]->setVisible(booImpresion && booHabilImpHojasInternas);
        Fra[3]->setVisible(booImpresion && booHabilCompleSustit);
        if (booImpresion) {
            for (bool booMarca : {booHabilCompleSustit, booHabilDeudaAplaza, booHabilImpHojasInternas})
                if (booMarca)
                    lngAlto += kAltoMarcas;
            setWindowTitle(texto("Opciones de Impresión", "Inprimatzeko aukerak"));
        } else {
            setWindowTitle(texto("Obtener fichero para presentar por Internet",
                                 "Eskuratu Interneten bidez aurkezteko Fitxategia"));
        }
    });
    // Accept is enabled or disabled by the result of filling the printer list.
    qv::trap(kTitulo, [&] { Cmd[0]->setEnabled(QLM_OPCIMP::booLlenarImpresoras(*cboImpresoras)); });
    qv::trap(kTitulo, [&] {
        // The date starts as today on each load and is not among the options kept in the INI file.
        colValores.item(QStringLiteral("FEC")) = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    qv::trap(kTitulo, [&] { LeerOpcionesINI(); });
    qv::trap(kTitulo, [&] { MostrarValoresEnControles(); });
    qv::trapSilently([&] { qv::ui::fitToLayout(this, kAncho, lngAlto, qv::ui::Sizing::Fixed, true); });
    qv::trapSilently([&] { Cmd[0]->setFocus(); });
}

// Loads the four remembered options into colValores and leaves the controls alone;
// MostrarValoresEnControles must follow. The copies go through strCopiasRecordadas because the
// file may hold any text.
void F_IMPRESORA::LeerOpcionesINI()
{
    const QString strFichero = QLM_FIC::strFicheroKweINI();
    auto leer = [&](const char *p_strClave, const char *p_strDefecto) {
        return QLM_FINI::INI_LeerString(strFichero, kSeccionINI, QString::fromLatin1(p_strClave),
                                        QString::fromLatin1(p_strDefecto));
    };
    colValores.item(QStringLiteral("LOC")) = leer("Localidad", "");
    colValores.item(QStringLiteral("INT")) = strCopiasRecordadas(leer("Interesado", "1"));
    colValores.item(QStringLiteral("ADM")) = strCopiasRecordadas(leer("Administracion", "1"));
    colValores.item(QStringLiteral("IMP")) = leer("Impresora", "");
}

// Writes the same four options that LeerOpcionesINI reads, so the INI names must match in both. An
// empty path counts as a failure, and after the first failed write the rest are skipped, though
// earlier ones stay written.
void F_IMPRESORA::GuardarOpcionesINI()
{
    const QString strFichero = QLM_FIC::strFicheroKweINI();
    bool booEscrito = !strFichero.isEmpty();
    const std::pair<const char *, const char *> claves[] = {
        {"Localidad", "LOC"}, {"Interesado", "INT"}, {"Administracion", "ADM"}, {"Impresora", "IMP"}};
    for (const auto &[ini, clave] : claves)
        if (booEscrito)
            booEscrito = QLM_FINI::INI_EscribirString(strFichero, kSeccionINI, QString::fromLatin1(ini),
                                                      colValores.item(QString::fromLatin1(clave)));
    // Told once; the options still hold for this run.
    if (!booEscrito)
        qv::MsgBox(texto("No se han podido guardar las opciones de impresión en el fichero '%1'.",
                         "Ezin izan dira inprimatzeko aukerak '%1' fitxategian gorde.")
                       .arg(strFichero),
                   qv::vbInformation, windowTitle());
}

void F_IMPRESORA::MostrarValoresEnControles()
{
    qv::trapSilently([&] { txt[0]->setText(colValores.item(QStringLiteral("LOC"))); });
    qv::trapSilently([&] { txt[1]->setText(colValores.item(QStringLiteral("INT"))); });
    qv::trapSilently([&] { txt[2]->setText(colValores.item(QStringLiteral("ADM"))); });
    qv::trapSilently([&] { txt[3]->setText(colValores.item(QStringLiteral("FEC"))); });
    qv::trapSilently([&] { txtFichero->setText(colValores.item(QStringLiteral("FIN"))); });
    qv::trapSilently([&] {
        // A printer that is no longer in the list gives -1, and the current selection is then left
        // as it was.
        const int lngPosicion =
            cboImpresoras->findText(colValores.item(QStringLiteral("IMP")), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (lngPosicion >= 0)
            cboImpresoras->setCurrentIndex(lngPosicion);
    });
}

// The reverse of MostrarValoresEnControles, tidying on the way: texts are trimmed, the place is
// put in capitals, copies become plain numbers and check boxes become one-letter marks. With no
// printer selected, "IMP" is stored empty.
void F_IMPRESORA::TomarValoresDeControles()
{
    auto poner = [&](const char *p_strClave, const QString &p_strValor) {
        qv::trapSilently([&] { colValores.item(QString::fromLatin1(p_strClave)) = p_strValor; });
    };
    poner("LOC", qv::vb::Trim(txt[0]->text()).toUpper());
    poner("FEC", qv::vb::Trim(txt[3]->text()));
    poner("IMP", cboImpresoras->currentIndex() >= 0 ? cboImpresoras->currentText() : QString());
    poner("INT", strNumero(txt[1]->text()));
    poner("ADM", strNumero(txt[2]->text()));
    poner("FIN", qv::vb::Trim(txtFichero->text()));
    poner("APL", Chk[0]->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    poner("DEU", Chk[1]->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    poner("SUS", Chk[2]->isChecked() ? QStringLiteral("S") : QStringLiteral(" "));
    poner("COM", Chk[3]->isChecked() ? QStringLiteral("C") : QStringLiteral(" "));
    poner("PREV", ChkPreVi->isChecked() ? QStringLiteral("X") : QStringLiteral(" "));
    poner("HJS", Chk[4]->isChecked() ? QStringLiteral("X") : QStringLiteral(" "));
}

QString F_IMPRESORA::strTextoMensaje(int p_intPosicion) const
{
    // A position outside 1 to the count gives an empty text instead of reaching into the
    // collection.
    return p_intPosicion >= 1 && p_intPosicion <= colMensajes.count() ? colMensajes.item(p_intPosicion) : QString();
}

bool F_IMPRESORA::booDatoObligatorio(const QString &p_strClave, QWidget *p_Control)
{
    // Starts as False, so the value passes only when the check has run to its end and said so.
    bool booCorrecto = false;
    qv::trap(QStringLiteral("Dato Obligatorio"), [&] {
        booCorrecto =
            QLM_OPCIMP::booDatoObligatorio(colValores.item(p_strClave), *p_Control, booCastellano(), windowTitle());
    });
    return booCorrecto;
}

// Needs colValores freshly filled by TomarValoresDeControles. It stops at the first problem, so
// the user gets one message at a time, and the date and copies checks put the focus on the box to
// correct.
bool F_IMPRESORA::booComprobarDatos()
{
    if (booImpresion) {
        if (!booDatoObligatorio(QStringLiteral("LOC"), txt[0]))
            return false;
        if (!booDatoObligatorio(QStringLiteral("FEC"), txt[3]))
            return false;
        orvix40::clsValFecha fecha;
        const QString strFecha = qv::vb::Trim(txt[3]->text());
        fecha.setStrValor(strFecha);
        if (!fecha.booVal_Correcto()) {
            qv::MsgBox(strTextoMensaje(1), qv::vbInformation, windowTitle());
            txt[3]->setFocus();
            return false;
        }
        colValores.item(QStringLiteral("FEC")) = strFecha;
        // Only a total of zero is refused: 0 and 1 pass, 0 and 0 do not. A box left empty was
        // stored as "0" and counts as zero.
        if (qv::vb::Val(colValores.item(QStringLiteral("INT"))) + qv::vb::Val(colValores.item(QStringLiteral("ADM"))) ==
            0) {
            qv::MsgBox(strTextoMensaje(3), qv::vbInformation, windowTitle());
            txt[1]->setFocus();
            return false;
        }
    } else {
        if (!booDatoObligatorio(QStringLiteral("FIN"), txtFichero))
            return false;
        // The question is asked only when the file exists, and any answer but yes keeps the dialog
        // open.
        if (QLM_FIC::booExisteFichero(qv::vb::Trim(colValores.item(QStringLiteral("FIN")))) &&
            qv::MsgBox(strTextoMensaje(2), qv::vbYesNo | qv::vbInformation, windowTitle()) != qv::vbYes)
            return false;
    }
    return true;
}

// Makes the five marks exclude one another across their three frames, where Qt's own grouping
// would not reach. Unchecking returns at once, so having none marked is allowed, unlike with radio
// buttons.
void F_IMPRESORA::Chk_Click(int p_intIndice)
{
    if (!Chk[p_intIndice]->isChecked())
        return;
    for (int i = 0; i < 5; ++i)
        if (i != p_intIndice)
            Chk[i]->setChecked(false);
}

void F_IMPRESORA::Cmd_Click(int p_intIndice)
{
    // Cancelling reads and saves nothing, and booAceptarPulsado stays False.
    if (p_intIndice == 1) {
        reject();
        return;
    }
    const QString kTitulo = QStringLiteral("Cmd_click");
    bool booSeguir = true;
    qv::trap(kTitulo, [&] {
        booAceptarPulsado = false;
        // The values must be taken before they are checked, since booComprobarDatos looks mostly
        // at colValores and not at the controls.
        TomarValoresDeControles();
        booSeguir = booComprobarDatos();
    });
    if (!booSeguir)
        return;
    qv::trap(kTitulo, [&] { GuardarOpcionesINI(); });
    // Saving does not decide the outcome: after a failed write the dialog is still accepted. The
    // flag is set before accept() so that it already holds when the dialog closes.
    booAceptarPulsado = true;
    qv::trap(kTitulo, [&] { accept(); });
}

bool F_IMPRESORA::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto tecla = static_cast<QKeyEvent *>(event);
        // Enter moves on as Tab does, except on a button, which it presses.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            !qobject_cast<QPushButton *>(watched)) {
            focusNextChild();
            return true;
        }
        // Typed letters go in as capitals: the key "a" is swallowed and "A" inserted, replacing
        // any selection and respecting the length limit. Digits equal their capital form and pass
        // through, as do control characters, which are not printable.
        for (QLineEdit *t : txt) {
            if (watched == t && !tecla->text().isEmpty() && tecla->text() != tecla->text().toUpper() &&
                tecla->text().at(0).isPrint()) {
                t->insert(tecla->text().toUpper());
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Selecting waits for the next turn of the event loop, because a mouse click that gives
        // the focus would otherwise clear the selection straight after. Tying the timer to the box
        // cancels it if the box is destroyed first.
        if (auto caja = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        for (QLineEdit *t : txt) {
            // Leaving a box sends the values to colValores and back, so the screen shows what will
            // be used: "05" turns into "5" and an empty copies box into "0". The visibility test
            // skips this when focus is lost because the window is hidden.
            if (watched == t && isVisible()) {
                TomarValoresDeControles();
                MostrarValoresEnControles();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gespre
