// Laid out by Qt layouts inside its fixed frame, so every label and option
// shows whole in either language; the window takes the size its texts need,
// at least the designed one.
#include "printing/gesiimg/f_opcimp.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/qlm_str.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "printing/gesiimg/f_lista_paginas.h"
#include "printing/gesiimg/iconos.h"

namespace gesiimg {

namespace {

// The designed size, in twips.
constexpr int kAncho = 7035;
// At 96 dpi, 15 twips make a pixel, so 7035 by 4080 is 469 by 272 pixels.
constexpr int kAlto = 4080;

// Returns the control it was given, so that creating, naming and storing it fit in one expression.
// A negative index or a null tag leaves that property unset.
template <class W> W *nombrar(W *p_Control, const char *p_Nombre, int p_intIndice = -1, const char *p_Tag = nullptr)
{
    p_Control->setObjectName(QString::fromLatin1(p_Nombre));
    if (p_intIndice >= 0)
        p_Control->setProperty(qv::ui::kIndexProperty, p_intIndice);
    if (p_Tag)
        p_Control->setProperty(qv::ui::kTagProperty, QString::fromLatin1(p_Tag));
    return p_Control;
}

} // namespace

// Sets up controls with built-in texts and the first option chosen. Printers, messages and the
// state of Aceptar depend on fields the opener sets later, so they wait for Form_Load.
F_OPCIMP::F_OPCIMP(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("F_OPCIMP"));
    setWindowTitle(QStringLiteral("Opciones de impresión de borradores"));
    setModal(true);
    fra = nombrar(new QGroupBox(this), "fra");
    lbl[0] = nombrar(new QLabel(QStringLiteral("Número de copias"), fra), "lbl", 0, "MSG:NUM_COPIAS");
    txtCopias = nombrar(new QLineEdit(QStringLiteral("1"), fra), "txtCopias");
    txtCopias->setAlignment(Qt::AlignCenter);
    lbl[1] = nombrar(new QLabel(QStringLiteral("Impresora"), fra), "lbl", 1, "MSG:IMPRESORA");
    cboImpresoras = nombrar(new QComboBox(fra), "cboImpresoras");
    cboImpresoras->setEditable(false);
    cboImpresoras->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const char *opciones[3] = {"Imprimir el borrador de la página actual",
                               "Imprimir los borradores de todas las páginas",
                               "Imprimir los borradores de las páginas indicadas"};
    const char *tags[3] = {"MSG:BORRADOR_PAGINA", "MSG:BORRADOR_TODAS", "MSG:BORRADOR_SELECCION"};
    for (int i = 0; i < 3; ++i) {
        // These texts carry accents and are read as UTF-8; the tags are plain ASCII. The index i
        // is what lngOpcionSeleccionada turns into option i + 1.
        optOpciones[i] = nombrar(new QRadioButton(QString::fromUtf8(opciones[i]), fra), "optOpciones", i, tags[i]);
        connect(optOpciones[i], &QRadioButton::clicked, this, [this] { optOpciones_Click(); });
    }
    optOpciones[0]->setChecked(true);
    lblRango = nombrar(new QLabel(QStringLiteral("Indique las páginas y los intervalos separados por comas, por "
                                                 "ejemplo: 1, 5, 4-8"),
                                  fra),
                       "lblRango", -1, "MSG:RANGO");
    lblRango->setWordWrap(true);
    txtRango = nombrar(new QLineEdit(fra), "txtRango");
    cmdRango = nombrar(new QPushButton(fra), "cmdRango");
    cmdRango->setIcon(iconos::icono(iconos::Boton::Lista));
    cmdRango->setToolTip(QStringLiteral("TTT:SELECCION_LISTA"));
    cmdRango->setAutoDefault(false);
    connect(cmdRango, &QPushButton::clicked, this, [this] { cmdRango_Click(); });
    // Disabled by hand because setChecked does not emit clicked, so optOpciones_Click has not run
    // for the initial option.
    for (QWidget *w :
         {static_cast<QWidget *>(lblRango), static_cast<QWidget *>(txtRango), static_cast<QWidget *>(cmdRango)})
        w->setEnabled(false);
    const char *botones[2] = {"&Aceptar", "&Cancelar"};
    const char *tagsBotones[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromLatin1(botones[i]), this), "cmd", i, tagsBotones[i]);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmd[0]->setDefault(true);
    // Only the two text fields are watched, so that entering either by mouse or keyboard selects
    // its content.
    txtCopias->installEventFilter(this);
    txtRango->installEventFilter(this);

    auto rejilla = new QGridLayout(fra);
    rejilla->setColumnStretch(1, 1);
    rejilla->addWidget(lbl[0], 0, 0);
    rejilla->addWidget(txtCopias, 0, 1, Qt::AlignLeft);
    rejilla->addWidget(lbl[1], 1, 0);
    rejilla->addWidget(cboImpresoras, 1, 1, 1, 2);
    for (int i = 0; i < 3; ++i)
        rejilla->addWidget(optOpciones[i], 2 + i, 0, 1, 3);
    rejilla->addWidget(lblRango, 5, 0, 1, 3);
    rejilla->addWidget(txtRango, 6, 0, 1, 2);
    rejilla->addWidget(cmdRango, 6, 2);
    // Room for five digits plus 16 pixels. This is only a width: the number itself is checked in
    // cmd_Click.
    txtCopias->setMaximumWidth(txtCopias->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmd[0]);
    pie->addWidget(cmd[1]);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(fra);
    ventana->addLayout(pie);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true);
}

F_OPCIMP::~F_OPCIMP() = default;

// Form_Load runs once, before the window first appears. A second run would add every printer to
// the combo box again.
void F_OPCIMP::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool F_OPCIMP::eventFilter(QObject *watched, QEvent *event)
{
    // Getting the focus selects the whole text (after the click that gave it).
    if (event->type() == QEvent::FocusIn) {
        // Waits for the event loop because the click that gives the focus goes on to place the
        // cursor and would undo the selection. The field is the timer's context, so nothing runs
        // if it is destroyed first.
        if (auto texto = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, texto, [texto] { texto->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

QString F_OPCIMP::strMensaje(const QString &p_strCodigo) const
{
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : QString();
}

// The opener's fields must be set before the first show. Aceptar starts disabled and is enabled
// only when there is a printer to choose and the page range is valid, so a step that fails leaves
// it disabled.
void F_OPCIMP::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form_Load");
    qv::trap(kTitulo, [&] {
        colPaginas = listview::ListaNumeros();
        m_booImpresoraCorrecta = false;
        m_booRangoCorrecto = false;
        cmd[0]->setEnabled(false);
    });
    qv::trap(kTitulo, [&] {
        if (objGestorMensajes)
            objGestorMensajes->CargarMensajes(qv::ui::Window(this), QStringLiteral("TITULO_OPCIONES_IMPRESION"), true);
    });
    qv::trap(kTitulo, [&] { CargarImpresoras(); });
    // Pages count from 1 and the range needs at least one: 1 to 1 is valid, while 1 to 0, a
    // document without pages, keeps Aceptar disabled.
    m_booRangoCorrecto = lngPaginaMin > 0 && lngPaginaMax >= lngPaginaMin;
    qv::trap(kTitulo, [&] { cmd[0]->setEnabled(m_booImpresoraCorrecta && m_booRangoCorrecto); });
    // The texts loaded may need more room than the design gave.
    qv::trap(kTitulo, [&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true); });
}

// Gives the option from 1 to 3, or 0 when none is checked, which cmd_Click treats as adding no
// pages.
qint32 F_OPCIMP::lngOpcionSeleccionada() const
{
    for (int i = 0; i < 3; ++i)
        if (optOpciones[i]->isChecked())
            return i + 1;
    return 0;
}

// Fills the combo box and chooses the opener's printer, or the system default if none was named.
// Names are compared trimmed and in capitals, so case and outer blanks do not matter. An error is
// silent and shows only as Aceptar staying disabled.
void F_OPCIMP::CargarImpresoras()
{
    m_booImpresoraCorrecta = false;
    qv::trapSilently([&] {
        // A position from 1, with 0 for not found. Taking count() just after adding gives the new
        // item's position: a match on the second printer gives 2, and so index 1.
        qint32 lngPosicion = 0;
        const QStringList impresoras = qv::printer::installedPrinters();
        if (!impresoras.isEmpty()) {
            if (strImpresora.isEmpty())
                strImpresora = qv::printer::defaultPrinter();
            for (const QString &nombre : impresoras) {
                cboImpresoras->addItem(nombre);
                // The last printer of the name wins.
                if (qv::trimmedUpper(nombre) == qv::trimmedUpper(strImpresora))
                    lngPosicion = cboImpresoras->count();
            }
        }
        // A printer that is no longer installed falls back to the first of the list.
        if (lngPosicion == 0 && cboImpresoras->count() > 0)
            lngPosicion = 1;
        if (lngPosicion >= 1 && lngPosicion <= cboImpresoras->count()) {
            cboImpresoras->setCurrentIndex(lngPosicion - 1);
            m_booImpresoraCorrecta = true;
        } else {
            cboImpresoras->setCurrentIndex(-1);
        }
    });
}

// The three range controls follow the third option together. The text typed is kept while they are
// disabled, so coming back to that option finds it again.
void F_OPCIMP::optOpciones_Click()
{
    qv::trapSilently([&] {
        txtRango->setEnabled(optOpciones[2]->isChecked());
        lblRango->setEnabled(txtRango->isEnabled());
        cmdRango->setEnabled(txtRango->isEnabled());
    });
}

// Opens the page list in tick mode and replaces the range text with the rows ticked. Cancelling
// leaves the text as it was.
void F_OPCIMP::cmdRango_Click()
{
    qv::trap(QString(), [&] {
        F_LISTA_PAGINAS lista(this);
        lista.objGesMensajes = objGestorMensajes;
        lista.colPaginas = colPaginasDocumento;
        lista.booModoSeleccion = true;
        lista.exec();
        if (!lista.booAceptar)
            return;
        QStringList paginas;
        // Row numbers are written as page numbers: rows 2 and 5 become "2, 5". The text goes
        // through the same checks as typed text when Aceptar is pressed.
        for (const qint32 lngPagina : lista.colPaginasSeleccionadas)
            paginas << QString::number(lngPagina);
        txtRango->setText(paginas.join(QStringLiteral(", ")));
    });
}

// Clears the results first, so an earlier choice never survives into a new click. The opener must
// read booAceptar before colPaginas, because a range refused halfway can leave the pages of its
// earlier pieces in the list.
void F_OPCIMP::cmd_Click(int p_intIndex)
{
    colPaginas = listview::ListaNumeros();
    booAceptar = false;
    if (p_intIndex == 1) {
        qv::trapSilently([&] { reject(); });
        return;
    }
    if (p_intIndex != 0)
        return;
    qv::trap(QStringLiteral("cmd_Click"), [&] {
        switch (lngOpcionSeleccionada()) {
        // AgregarPaginas clips to the document, so a current page outside the range adds nothing.
        case 1: AgregarPaginas(lngPaginaActual, lngPaginaActual); break;
        case 2: AgregarPaginas(lngPaginaMin, lngPaginaMax); break;
        case 3:
            if (!booAgregarIntervalo(txtRango->text())) {
                qv::MsgBox(strMensaje(QStringLiteral("ERROR_RANGO_IMPRESION")), qv::vbInformation);
                return;
            }
            break;
        default: break;
        }
        // A number of copies outside 1..99 is a slip the user corrects here,
        // rather than a draft that prints nothing or a hundred times.
        const double dblCopias = qv::vb::Val(txtCopias->text());
        // The limits are tested before rounding, so a huge number never reaches the conversion to
        // a whole one. The second test is for the upper edge: 99.5 passes the first but rounds to
        // 100 and is refused, while 99.4 gives 99. Text without a leading number reads as 0 and is
        // refused too.
        if (!(dblCopias >= 0.5 && dblCopias <= kCopiasMaximas + 0.5) ||
            qv::vb::roundToLong(dblCopias) > kCopiasMaximas) {
            // Takes back the pages added above, since this attempt is refused.
            colPaginas = listview::ListaNumeros();
            qv::MsgBox(strMensaje(QStringLiteral("ERROR_COPIAS")), qv::vbInformation);
            return;
        }
        // The opener's printer and copies are overwritten only here, after every check, so a
        // refused or cancelled window leaves them unchanged by this method.
        strImpresora = cboImpresoras->currentText();
        lngCopias = qv::vb::roundToLong(dblCopias);
        booAceptar = true;
        accept();
    });
}

// Reads a list such as "1, 5, 4-8", cutting at commas and then at hyphens. One bad piece refuses
// the whole text. Pages are added in the order written and repeats are not filtered here: the
// example adds 1, 5, 4, 5, 6, 7 and 8.
bool F_OPCIMP::booAgregarIntervalo(const QString &p_strRango)
{
    bool booCorrecto = false;
    qv::trap(QStringLiteral("booAgregarIntervalo"), [&] {
        colPaginas = listview::ListaNumeros();
        ListaNombres piezas;
        QLM_STR::DescomponerCadena(p_strRango, QStringLiteral(","), piezas, 0, true, false);
        for (const QString &pieza : piezas) {
            if (pieza.contains(u'-')) {
                ListaNombres extremos;
                QLM_STR::DescomponerCadena(pieza, QStringLiteral("-"), extremos, 0, true, false);
                qint32 lngDesde = 0, lngHasta = 0;
                // The count is tested first, so the two ends exist before they are read. "4-8-9"
                // has three ends and is refused, "8-4" runs backwards and is refused, and "-3" is
                // refused for want of a first page.
                if (extremos.count() != 2 || !booValidarPagina(extremos.item(1), lngDesde) ||
                    !booValidarPagina(extremos.item(2), lngHasta) || lngHasta < lngDesde)
                    return;
                AgregarPaginas(lngDesde, lngHasta);
            } else {
                qint32 lngPagina = 0;
                if (!booValidarPagina(pieza, lngPagina))
                    return;
                AgregarPaginas(lngPagina, lngPagina);
            }
        }
        // A text that yields no page at all is an error as well, so an empty field is not taken as
        // a valid range.
        booCorrecto = !colPaginas.isEmpty();
    });
    return booCorrecto;
}

// Sets p_lngPagina to the page on success and to 0 on failure. Decimals are rounded rather than
// refused: with pages 1 to 10, "10.4" is page 10.
bool F_OPCIMP::booValidarPagina(const QString &p_strTexto, qint32 &p_lngPagina) const
{
    p_lngPagina = 0;
    const qv::Variant varTexto(p_strTexto);
    if (!qv::vb::IsNumeric(varTexto))
        return false;
    const double dblValor = qv::vb::CDbl(varTexto);
    // Far outside any page range before it is rounded to a whole number.
    if (!(dblValor >= lngPaginaMin - 1.0 && dblValor <= lngPaginaMax + 1.0))
        return false;
    // Rounding can still land just outside, because the test above allows one page of margin: with
    // pages 1 to 10, "11" passes it and is refused here.
    const qint32 lngValor = qv::vb::roundToLong(dblValor);
    if (lngValor < lngPaginaMin || lngValor > lngPaginaMax)
        return false;
    p_lngPagina = lngValor;
    return true;
}

// Adds the part of the interval that lies inside the document: with pages 1 to 10, asking for 8 to
// 20 adds 8, 9 and 10. A backwards interval adds nothing.
void F_OPCIMP::AgregarPaginas(qint32 p_lngDesde, qint32 p_lngHasta)
{
    if (p_lngHasta < p_lngDesde)
        return;
    // The counter is 64 bits wide so that it can step past the largest 32-bit page number and end
    // the loop instead of overflowing.
    for (qint64 n = qMax<qint64>(p_lngDesde, lngPaginaMin); n <= qMin<qint64>(p_lngHasta, lngPaginaMax); ++n)
        colPaginas.add(qint32(n));
}

} // namespace gesiimg
