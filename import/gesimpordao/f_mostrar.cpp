// Laid out by Qt layouts (the printer list and the print button across the
// top, the lines below taking the room), so the window keeps its parts in
// place at any size without measuring them by hand.
#include "import/gesimpordao/f_mostrar.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

#include "platform/core/codec.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"
#include "platform/printer/printfont.h"
#include "platform/ui/screen.h"

namespace gesimpordao {

namespace {

// One face and size for the screen and the paper; the screen font goes through substituteFamily,
// the printer is given this name directly.
const QString kFuente = QStringLiteral("Courier New");
constexpr double kPuntos = 8.25;

// The drawing is held in the code, so the button needs no image file; it is rendered at 20 by 20
// pixels.
QIcon iconoImprimir()
{
    const QByteArray svg = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20px\" height=\"20px\" viewBox=\"0 0 20 20\">"
        "<rect x=\"6\" y=\"2.5\" width=\"8\" height=\"5\" fill=\"white\" stroke=\"#1f3f7f\"/>"
        "<rect x=\"2.5\" y=\"7.5\" width=\"15\" height=\"7\" rx=\"1.5\" fill=\"#1f3f7f\"/>"
        "<rect x=\"6\" y=\"12\" width=\"8\" height=\"5.5\" fill=\"white\" stroke=\"#1f3f7f\"/>"
        "<circle cx=\"15\" cy=\"9.75\" r=\"0.9\" fill=\"#7fdf7f\"/></svg>");
    return QIcon(QPixmap::fromImage(qv::printer::Picture::fromData(svg).toImage(QSize(20, 20))));
}

// Prints one line, continued on the next printed lines while it is wider
// than the page: each printed line takes as many characters as fit (at
// least one), so nothing of it is cut at the page's edge.
void imprimirLinea(qv::printer::Printer &p_Impresora, const QString &p_strLinea)
{
    // The width is read once per line, in the same unit that textWidth is compared with.
    const double ancho = p_Impresora.scaleWidth();
    QString resto = p_strLinea;
    while (!resto.isEmpty() && p_Impresora.textWidth(resto) > ancho) {
        // Binary search for the longest prefix that fits: cabe is a length taken as fitting (1
        // without measuring) and noCabe one known to be too wide. With 200 characters of which 80
        // fit, the tries are 100, 50, 75, 87, 81, 78, 79 and 80, and it stops at cabe = 80, noCabe
        // = 81.
        qsizetype cabe = 1;
        qsizetype noCabe = resto.size();
        while (noCabe - cabe > 1) {
            const qsizetype medio = cabe + (noCabe - cabe) / 2;
            if (p_Impresora.textWidth(resto.left(medio)) <= ancho)
                cabe = medio;
            else
                noCabe = medio;
        }
        // Never between the two halves of a character outside the basic plane.
        if (cabe > 1 && resto.at(cabe - 1).isHighSurrogate())
            --cabe;
        p_Impresora.printLine(resto.left(cabe));
        // cabe is at least 1 here, so resto gets shorter on every pass and the loop ends.
        resto.remove(0, cabe);
    }
    // Prints what is left once it fits. An empty line skips the loop and still takes one printed
    // line, which keeps blank lines on the paper.
    p_Impresora.printLine(resto);
}

} // namespace

// Walks the text once, with inicio at the start of the current line. "a\r\nb\n\nc" gives "a", "b",
// an empty line and "c"; "a\n" gives only "a".
QStringList lineasDeTexto(const QString &p_strTexto)
{
    QStringList lineas;
    const qsizetype n = p_strTexto.size();
    const QChar *datos = p_strTexto.constData();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = datos[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lineas.append(p_strTexto.mid(inicio, i - inicio));
        // The LF of a CR LF pair is skipped, otherwise it would count as a second line end and add
        // an empty line.
        if (c == u'\r' && i + 1 < n && datos[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    // After a final line end inicio equals n, so no empty line is added for it.
    if (inicio < n)
        lineas.append(p_strTexto.mid(inicio));
    return lineas;
}

// fra is declared before the combo box and the button in the class, so it already exists when they
// take it as their parent. Both viewers are created here and hidden; Form_Load shows the one of
// the chosen style.
F_MOSTRAR::F_MOSTRAR(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      fra(new QFrame(this)), cboImpresoras(new QComboBox(fra)), cmd(new QPushButton(fra)),
      txtMensajes(new QPlainTextEdit(this)), lstMensajes(new QListWidget(this))
{
    setObjectName(QStringLiteral("F_MOSTRAR"));
    setModal(true);
    setSizeGripEnabled(true);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setFrameShape(QFrame::NoFrame);
    cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    cboImpresoras->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->setIcon(iconoImprimir());
    // Keeps Enter from pressing the print button by way of the dialog's default button handling.
    cmd->setAutoDefault(false);
    txtMensajes->setObjectName(QStringLiteral("txtMensajes"));
    txtMensajes->setReadOnly(true);
    txtMensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMensajes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMensajes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstMensajes->setObjectName(QStringLiteral("lstMensajes"));
    // The list may take one item's size for all of them, which keeps long files quick to lay out;
    // the items are single lines in one font.
    lstMensajes->setUniformItemSizes(true);
    QFont fuente(qv::printer::substituteFamily(kFuente));
    fuente.setPointSizeF(kPuntos);
    txtMensajes->setFont(fuente);
    lstMensajes->setFont(fuente);
    txtMensajes->hide();
    lstMensajes->hide();

    auto arriba = new QHBoxLayout(fra);
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addWidget(cboImpresoras, 1);
    arriba->addWidget(cmd);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(fra);
    // Both viewers have the same stretch, but a hidden widget takes no room in the layout, so the
    // visible one gets all the space under the top bar.
    ventana->addWidget(txtMensajes, 1);
    ventana->addWidget(lstMensajes, 1);
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });
    setWindowState(Qt::WindowMaximized);
}

F_MOSTRAR::~F_MOSTRAR() = default;

// Only sets a flag that Form_Load reads, so a change after the first show has no effect on the
// display.
void F_MOSTRAR::EstiloTexto()
{
    m_booEstiloLista = false;
}

void F_MOSTRAR::EstiloLista()
{
    m_booEstiloLista = true;
}

void F_MOSTRAR::AddMensaje(const QString &p_strMensaje)
{
    qv::trapSilently([&] { colMensajes.append(p_strMensaje); });
}

void F_MOSTRAR::Clear()
{
    colMensajes.clear();
}

// Each call appends the file's lines again, and Form_Load makes one call itself, so a caller that
// only wants the file shown just sets strFichero.
void F_MOSTRAR::CargarFichero()
{
    if (strFichero.isEmpty())
        return;
    // Text in the workstation's ANSI code page; a file that cannot be read
    // adds nothing, without a message.
    const std::optional<QByteArray> bytes = qv::regularfile::read(strFichero, kLimiteFichero);
    if (!bytes)
        return;
    const QStringList lineas = lineasDeTexto(qv::codec::fromAnsi(*bytes));
    if (colMensajes.isEmpty())
        colMensajes = lineas;
    else
        colMensajes += lineas;
}

void F_MOSTRAR::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        // Set before the load, so hiding and showing the window again does not fill it, or append
        // the file, a second time.
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_MOSTRAR::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    // Every step of the load goes through its own trap call rather than one around them all, so
    // the steps are handled separately. Their order matters: the file is read before the viewer is
    // filled.
    const auto paso = [&](auto &&accion) { qv::trap(kTitulo, accion); };
    paso([&] {
        if (m_booEstiloLista) {
            lstMensajes->show();
            lstMensajes->clear();
        } else {
            txtMensajes->clear();
            txtMensajes->show();
        }
    });
    paso([&] { setWindowTitle(strTitulo); });
    paso([&] {
        cboImpresoras->clear();
        const QStringList impresoras = qv::printer::installedPrinters();
        cboImpresoras->addItems(impresoras);
        const QString actual = qv::printer::processPrinter().deviceName();
        // If the process printer is not in the list, the combo box stays on its first entry, which
        // Qt selects when items are added to an empty one.
        const qsizetype indice = impresoras.indexOf(actual);
        if (indice >= 0)
            cboImpresoras->setCurrentIndex(int(indice));
    });
    paso([&] {
        // Looks at the count after the list is filled; with no printer installed, neither the list
        // nor the button can be used.
        const bool hay = cboImpresoras->count() > 0;
        cboImpresoras->setEnabled(hay);
        cmd->setEnabled(hay);
    });
    paso([&] { CargarFichero(); });
    paso([&] {
        if (m_booEstiloLista) {
            lstMensajes->addItems(colMensajes);
        } else if (!colMensajes.isEmpty()) {
            // Each line followed by a line break, the last one too.
            qsizetype total = 0;
            // Adds up the final length first, so that the text is built in one allocation: the
            // lines "ab" and "" need 3 + 1 = 4 characters.
            for (const QString &linea : std::as_const(colMensajes))
                total += linea.size() + 1;
            QString texto;
            texto.reserve(total);
            for (const QString &linea : std::as_const(colMensajes)) {
                texto += linea;
                texto += QLatin1Char('\n');
            }
            txtMensajes->setPlainText(texto);
        }
    });
#ifdef QV_MOSTRAR_IMPORTACION
    paso([&] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
#endif
}

// Prints from colMensajes, not from the viewer, so both styles give the same paper. The pointer is
// set back outside the condition, so that also happens when there is nothing to print or no
// printer could be made.
void F_MOSTRAR::cmd_Click()
{
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbHourglass); });
    if (!colMensajes.isEmpty()) {
        // The printer chosen in the list, the installed one of that name; the
        // application's current printer keeps its own settings.
        std::unique_ptr<qv::printer::Printer> impresora;
        qv::trapSilently([&] {
            impresora = std::make_unique<qv::printer::Printer>(qv::printer::printSystem());
            const QString elegida = cboImpresoras->currentText();
            if (!elegida.isEmpty() && elegida != impresora->deviceName())
                impresora->setDeviceName(elegida);
        });
        // Null when the printer object could not be created; nothing is printed then.
        if (impresora) {
            qv::trapSilently([&] { impresora->setFontName(kFuente); });
            qv::trapSilently([&] { impresora->setFontSize(kPuntos); });
            // One trap for each line, so trouble with one line is kept apart from the others.
            for (const QString &linea : std::as_const(colMensajes))
                qv::trapSilently([&] { imprimirLinea(*impresora, linea); });
            // Ends the document after the last line, once for the whole job.
            qv::trapSilently([&] { impresora->endDoc(); });
        }
    }
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
}

} // namespace gesimpordao
