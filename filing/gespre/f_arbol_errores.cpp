// The tree is a tree view of the window model (keyed nodes under their
// parents, pictures of an image list), so the listing walks the nodes in the
// order they were added, as the tree view keeps them. Laid out by Qt layouts
// at the designed size at least.
#include "filing/gespre/f_arbol_errores.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/qlm_imp.h"
#include "common/qlm_str.h"
#include "filing/gespre/f_avance.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/screen.h"
#include "platform/ui/treeview.h"
#include "platform/ui/window.h"

namespace gespre {

namespace {

constexpr int kAncho = 8640;
constexpr int kAlto = 6585;
constexpr int vbHourglass = 11;
constexpr int vbDefault = 0;

// The constructor adds the pictures in this order and the nodes refer to them by these numbers, so
// the values and that loop must change together.
enum Imagen : int { kImagenError = 1, kImagenGrupo = 2, kImagenInformativo = 3 };

// The pictures of the image list, drawn here: a red cross, a yellow folder,
// a blue "i".
QIcon dibujo(int p_intImagen)
{
    QPixmap p(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    switch (p_intImagen) {
    case kImagenError:
        pintor.setBrush(QColor(200, 0, 0));
        pintor.setPen(Qt::NoPen);
        pintor.drawEllipse(1, 1, 14, 14);
        pintor.setPen(QPen(Qt::white, 2));
        pintor.drawLine(5, 5, 11, 11);
        pintor.drawLine(11, 5, 5, 11);
        break;
    case kImagenGrupo:
        pintor.setPen(QColor(128, 96, 0));
        pintor.setBrush(QColor(240, 200, 60));
        pintor.drawRect(1, 4, 14, 10);
        pintor.drawRect(1, 2, 6, 2);
        break;
    // Any number other than the error and group ones gets the blue "i".
    default:
        pintor.setBrush(QColor(0, 0, 192));
        pintor.setPen(Qt::NoPen);
        pintor.drawEllipse(1, 1, 14, 14);
        pintor.setPen(QPen(Qt::white, 2));
        pintor.drawPoint(8, 4);
        pintor.drawLine(8, 7, 8, 12);
        break;
    }
    return QIcon(p);
}

QIcon impresora()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setPen(Qt::black);
    pintor.setBrush(Qt::white);
    pintor.drawRect(4, 1, 8, 5);
    pintor.setBrush(QColor(160, 160, 160));
    pintor.drawRect(1, 6, 14, 6);
    pintor.setBrush(Qt::white);
    pintor.drawRect(4, 10, 8, 5);
    return QIcon(p);
}

// A negative count gives an empty string.
QString blancos(int n)
{
    return QString(qMax(0, n), u' ');
}

} // namespace

// Builds the controls and layouts but adds no nodes; the tree and the printer list are filled by
// Form_Load at the first show, after the caller has had the chance to set colErrores and
// objGestorMensajes.
F_ARBOL_ERRORES::F_ARBOL_ERRORES(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("F_ARBOL_ERRORES"));
    setWindowTitle(QStringLiteral("Listado de Errores _"));
    setModal(true);
    Fra = new QGroupBox(this);
    Fra->setObjectName(QStringLiteral("Fra"));
    Arbol = new QTreeWidget(Fra);
    Arbol->setObjectName(QStringLiteral("Arbol"));
    Arbol->setHeaderHidden(true);
    Arbol->setRootIsDecorated(true);
    Arbol->setMinimumSize(int(8205 / qv::ui::kTwipsPerPixel), int(5235 / qv::ui::kTwipsPerPixel));
    cboImpresoras = new QComboBox(Fra);
    cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    cboImpresoras->setEditable(false);
    cmdImprimir = new QPushButton(Fra);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setIcon(impresora());
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start
    // a print.
    cmdImprimir->setAutoDefault(false);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    Imagenes = new qv::ui::ImageList(this);
    Imagenes->setObjectName(QStringLiteral("Imagenes"));
    for (int i : {kImagenError, kImagenGrupo, kImagenInformativo})
        Imagenes->add(dibujo(i));
    cmd4 = new QPushButton(QStringLiteral("&Salir_"), this);
    cmd4->setObjectName(QStringLiteral("cmd"));
    // Name, index and tag are set for the window model: the control is known as element 4 of
    // "cmd", and the tag carries its message code.
    cmd4->setProperty(qv::ui::kIndexProperty, 4);
    cmd4->setProperty(qv::ui::kTagProperty, QStringLiteral("M_SALIR"));
    cmd4->setAutoDefault(false);
    connect(cmd4, &QPushButton::clicked, this, [this] { accept(); });

    auto abajo = new QHBoxLayout;
    abajo->addWidget(cboImpresoras, 1);
    abajo->addWidget(cmdImprimir);
    auto marco = new QVBoxLayout(Fra);
    marco->addWidget(Arbol, 1);
    marco->addLayout(abajo);
    auto pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmd4);
    auto ventana = new QVBoxLayout(this);
    ventana->addWidget(Fra, 1);
    ventana->addLayout(pie);
    // The tree looks up node pictures by number in this list, so it is attached before Form_Load
    // adds nodes. The size is fitted last, when the layouts are complete.
    qv::ui::TreeView(qv::ui::Window(this).control(QStringLiteral("Arbol"))).setImageList(Imagenes);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true);
}

F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

// Gives an empty text when there is no message manager, so callers need no check of their own.
QString F_ARBOL_ERRORES::strMensaje(const char *p_strCodigo) const
{
    return objGestorMensajes ? objGestorMensajes->strMensaje(QString::fromLatin1(p_strCodigo)) : QString();
}

void F_ARBOL_ERRORES::showEvent(QShowEvent *event)
{
    // The flag is set before loading because Form_Load processes events, and another show event
    // arriving then must not fill the tree twice. Hiding and showing the dialog again does not
    // reload it, so errors set after the first show do not appear.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// Joins the message (item 1), field (item 2) and value (item 3) as field, message, quoted value;
// missing or empty items are left out. For example "Dato erróneo", "NIF" and "123" give "NIF:",
// then "NIF: Dato erróneo", then "NIF: Dato erróneo '123'". Three empty items give an empty text,
// for which Form_Load adds no line.
QString F_ARBOL_ERRORES::strTextoError(const colTernaError &p_Error)
{
    const QString strMensaje = p_Error.count() >= 1 ? p_Error.item(1) : QString();
    const QString strCampo = p_Error.count() >= 2 ? p_Error.item(2) : QString();
    const QString strValor = p_Error.count() >= 3 ? p_Error.item(3) : QString();
    QString strTexto;
    if (!strCampo.isEmpty())
        strTexto = strCampo + u':';
    if (!strMensaje.isEmpty())
        strTexto = qv::vb::Trim(strTexto + u' ' + strMensaje);
    if (!strValor.isEmpty())
        strTexto = qv::vb::Trim(strTexto + QStringLiteral(" '") + strValor + u'\'');
    return qv::vb::Trim(strTexto);
}

// Translates the window, fills the printer list, then adds one node per group with its errors
// beneath, while a progress window advances. The steps are trapped separately, so a failure in one
// leaves the others to run.
void F_ARBOL_ERRORES::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form Load");
    qv::trap(kTitulo, [&] {
        if (objGestorMensajes)
            objGestorMensajes->CargarMensajes(qv::ui::Window(this), QStringLiteral("M_LISTA_ERRORES"));
    });
    qv::trapSilently([&] { CargarComboImpresoras(); });
    F_AVANCE avance;
    const qsizetype lngGrupos = colErrores ? colErrores->count() : 0;
    qv::trap(kTitulo, [&] {
        // The count is capped before it is narrowed to 32 bits, so a huge collection cannot turn
        // into a negative maximum.
        avance.lngMaximo = qint32(qMin<qsizetype>(lngGrupos, 1 << 30));
        avance.lngMinimo = 1;
        avance.lngIncremento = 1;
        avance.setStrTitulo(strMensaje("M_CARGA_ERRORES"));
        avance.setStrCancelar(strMensaje("M_CANCELAR"));
        avance.Mostrar();
    });
    const QString strEspere = strMensaje("M_ESPERE");
    const qv::ui::TreeView arbol(qv::ui::Window(this).control(QStringLiteral("Arbol")));
    // The collection counts from 1. Groups past kMaximoGrupos are not loaded.
    for (qsizetype i = 1; i <= lngGrupos; ++i) {
        avance.Avanzar(strEspere);
        if (i > kMaximoGrupos)
            break;
        F_AVANCE::ProcesarEventos();
        const GrupoErroresRef grupo = colErrores->item(i);
        // A group whose parent is not in the tree cannot be placed: one box,
        // and its errors get no lines.
        qv::trap(kTitulo, [&] {
            // A parent is found by its key among the nodes already added, so in colErrores a
            // parent group must come before its children. Top-level groups start without a
            // picture, nested ones with the folder.
            const qv::ui::TreeNode nodo =
                grupo->strClavePadre.isEmpty()
                    ? arbol.addNode({}, qv::ui::TreeView::tvwLast, grupo->strClave, grupo->strDescripcion)
                    : arbol.addNode(grupo->strClavePadre, qv::ui::TreeView::tvwChild, grupo->strClave,
                                    grupo->strDescripcion, kImagenGrupo);
            nodo.setExpanded(grupo->booDesplegado);
            // A positive number replaces the starting picture; zero or less keeps it.
            if (grupo->intImagen() > 0)
                nodo.setImage(grupo->intImagen());
            for (const colTernaError &error : grupo->colErrores) {
                const QString strTexto = strTextoError(error);
                // Error lines get an empty key, as no later node is placed under them.
                if (!strTexto.isEmpty())
                    arbol.addNode(grupo->strClave, qv::ui::TreeView::tvwChild, {}, strTexto, kImagenError);
                F_AVANCE::ProcesarEventos();
            }
        });
    }
    // Outside the traps of the loop, so the progress window is taken down even when some groups
    // could not be placed.
    avance.Descargar(true);
}

// Selects the entry that matches the process printer, comparing names trimmed and without regard
// to case. With no printers installed the print button is disabled.
void F_ARBOL_ERRORES::CargarComboImpresoras()
{
    const QString strActual = qv::trimmedUpper(qv::printer::processPrinter().deviceName());
    for (const QString &strNombre : qv::printer::installedPrinters()) {
        cboImpresoras->addItem(strNombre);
        if (qv::trimmedUpper(strNombre) == strActual)
            cboImpresoras->setCurrentIndex(cboImpresoras->count() - 1);
    }
    cmdImprimir->setEnabled(cboImpresoras->count() > 0);
}

// Reads the installed printers again instead of relying on the list made at load: if the chosen
// one has gone since, the process printer stays as it was.
void F_ARBOL_ERRORES::SeleccionarImpresora()
{
    if (cboImpresoras->currentIndex() < 0)
        return;
    const QString strElegida = qv::trimmedUpper(cboImpresoras->currentText());
    QString strDispositivo;
    for (const QString &strNombre : qv::printer::installedPrinters())
        if (qv::trimmedUpper(strNombre) == strElegida)
            strDispositivo = strNombre;
    if (!strDispositivo.isEmpty())
        qv::printer::processPrinter().setDeviceName(strDispositivo);
}

// Returns how many characters to keep, counting the blank at which the text breaks, so the
// remainder starts with the next word. For "uno dos tres" and width 6 the search goes back from
// position 6 to the blank at 4: "uno " is kept and "dos tres" remains. Without a blank within the
// width it returns the width itself and the word is cut.
qint32 F_ARBOL_ERRORES::lngCalcularPosicionCorte(const QString &p_strTexto, qint32 p_lngAncho)
{
    for (qint32 n = qMin<qint32>(p_lngAncho, qint32(p_strTexto.size())); n >= 1; --n)
        if (p_strTexto.at(n - 1) == u' ')
            return n;
    return p_lngAncho;
}

// Appends the pieces to p_colTrozos without clearing it. "uno dos tres" at width 6 gives "uno ",
// "dos " and "tres"; the pieces keep their blanks and join up to the original text. The width must
// be at least 1, since at 0 nothing would be cut off and the loop would not end.
void F_ARBOL_ERRORES::SepararEnTrozos(const QString &p_strTexto, qint32 p_lngAncho, QStringList &p_colTrozos)
{
    QString strResto = p_strTexto;
    while (strResto.size() >= p_lngAncho) {
        const qint32 lngCorte = lngCalcularPosicionCorte(strResto, p_lngAncho);
        p_colTrozos << strResto.left(lngCorte);
        strResto = strResto.mid(lngCorte);
    }
    p_colTrozos << strResto;
}

// Turns the tree into print lines of limited width, indented by two blanks per level. Collapsed
// nodes are listed too, as the walk goes by node number and not by what is visible.
QStringList F_ARBOL_ERRORES::colLineasListado() const
{
    QStringList colLineas;
    // The window model takes a non-const widget; the tree is only read here.
    const qv::ui::TreeView arbol(qv::ui::Window(const_cast<F_ARBOL_ERRORES *>(this)).control(QStringLiteral("Arbol")));
    qint32 lngNivelAnterior = 0;
    for (int n = 1; n <= arbol.nodeCount(); ++n) {
        // The limit counts nodes, not printed lines, so wrapped texts and separators can make the
        // listing longer than this number.
        if (n > kMaximoNodosListado) {
            colLineas << QStringLiteral("---------- Listado truncado por excesivo número de líneas -------------");
            break;
        }
        const qv::ui::TreeNode nodo = arbol.node(n);
        const qint32 lngNivel = nodo.level();
        // A blank line marks the return to a shallower level: levels 0, 1, 1, 0 get one before the
        // fourth node.
        if (lngNivel < lngNivelAnterior)
            colLineas << QStringLiteral(" ");
        lngNivelAnterior = lngNivel;
        const QString strSangria = blancos(2 * lngNivel);
        const QString strLinea = strSangria + nodo.text();
        if (strLinea.size() <= kAnchoLinea) {
            colLineas << strLinea;
            continue;
        }
        // k is the column where wrapped text continues, just after the colon and its blank: in "
        // NIF: texto" the colon is at index 5, so k is 7, where "texto" starts. Without a colon
        // indexOf gives -1 and k is 1. Then, or when the colon lies so far right that little width
        // would remain, the node's own indentation is used.
        qint32 k = qint32(strLinea.indexOf(u':')) + 2;
        if (k == 1 || k >= 105)
            k = qint32(strSangria.size());
        const qint32 lngCorte = lngCalcularPosicionCorte(strLinea, kAnchoLinea);
        colLineas << strLinea.left(lngCorte);
        QStringList colTrozos;
        // The first piece could use the full width; the others lose the k blanks put in front of
        // them. Trimming removes the blank left at each break.
        SepararEnTrozos(strLinea.mid(lngCorte), kAnchoLinea - k, colTrozos);
        for (const QString &strTrozo : std::as_const(colTrozos))
            colLineas << blancos(k) + qv::vb::Trim(strTrozo);
    }
    return colLineas;
}

// Returns the eight heading lines of a page. Labels are Spanish when the message manager's
// language is "C" or there is no manager, and Basque otherwise.
QStringList F_ARBOL_ERRORES::colCabeceras(const QString &p_strFecha, const QString &p_strHora,
                                          const QString &p_strTitulo, qint32 p_lngPagina, qint32 p_lngPaginas,
                                          const QString &p_strModelo) const
{
    const bool booCastellano =
        objGestorMensajes ? qv::trimmedUpper(objGestorMensajes->strIdioma) == QLatin1String("C") : true;
    // The accented literal is UTF-8, hence fromUtf8. The common width of 6 keeps the values after
    // the labels in one column.
    auto etiqueta = [](const char *p_strTexto) {
        return QLM_STR::strJustificar(QString::fromUtf8(p_strTexto), QLM_STR::kTipoTexto, QLM_STR::kAlineacionDerecha,
                                      6);
    };
    const QString strFecha = etiqueta(booCastellano ? "Fecha" : "Data");
    const QString strHora = etiqueta(booCastellano ? "Hora" : "Ordua");
    const QString strPagina = etiqueta(booCastellano ? "Página" : "Orria");
    const QString strModeloEtiqueta = etiqueta(booCastellano ? "Modelo" : "Eredua");
    const QString strTitulo =
        QLM_STR::strJustificar(p_strTitulo, QLM_STR::kTipoTexto, QLM_STR::kAlineacionIzquierda, 70);
    const QString strRaya(125, u'_');
    return {strRaya,
            blancos(125),
            blancos(90) + strFecha + u' ' + p_strFecha,
            blancos(5) + strTitulo + blancos(15) + strHora + u' ' + p_strHora,
            blancos(90) + strPagina + u' ' + QString::number(p_lngPagina) + u'/' + QString::number(p_lngPaginas),
            blancos(90) + strModeloEtiqueta + u' ' + qv::vb::Trim(p_strModelo),
            strRaya,
            blancos(125)};
}

// If building the headings fails, the list stays empty and the page goes on without them.
void F_ARBOL_ERRORES::ImprimirCabeceras(const QString &p_strFecha, const QString &p_strHora, const QString &p_strTitulo,
                                        qint32 p_lngPagina, qint32 p_lngPaginas, const QString &p_strModelo)
{
    QStringList colLineas;
    qv::trap(QStringLiteral("Imprimir Cabeceras"), [&] {
        colLineas = colCabeceras(p_strFecha, p_strHora, p_strTitulo, p_lngPagina, p_lngPaginas, p_strModelo);
    });
    for (const QString &strLinea : std::as_const(colLineas))
        QLM_IMP::ImprimirCadena(false, strLinea, lngTamaLetraListado);
}

// Prints the listing on the printer chosen in the drop-down: lines are made first, because the
// headings show the total number of pages, and then sent page by page.
void F_ARBOL_ERRORES::cmdImprimir_Click()
{
    qv::trapSilently([] { qv::ui::setScreenMousePointer(vbHourglass); });
    qv::trapSilently([&] {
        // This leaves only the trapped block, so the mouse pointer is still restored below.
        if (cboImpresoras->count() == 0)
            return;
        // The printer choice and the orientation have traps of their own; if either fails,
        // printing goes on with the printer's current setting.
        qv::trapSilently([&] { SeleccionarImpresora(); });
        qv::printer::Printer &impresora = qv::printer::processPrinter();
        qv::trapSilently([&] { impresora.setOrientation(qv::printer::vbPRORPortrait); });
        const QStringList colLineas = colLineasListado();
        // Rounds up: one line more than a full page gives two pages, and an empty listing gives
        // none.
        const qint32 lngPaginas = qint32((colLineas.size() + kLineasPagina - 1) / kLineasPagina);
        // Taken once, so every page bears the same date and time.
        const QDateTime ahora = QDateTime::currentDateTime();
        const QString strFecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
        const QString strHora = ahora.toString(QStringLiteral("HH:mm:ss"));
        const QString strTitulo = windowTitle();
        qint32 lngPagina = 0;
        for (qsizetype i = 0; i < colLineas.size(); ++i) {
            // kLineasPagina counts listing lines alone; the headings come on top of it. The first
            // page needs no page break.
            if (i % kLineasPagina == 0) {
                if (i > 0)
                    qv::trapSilently([&] { impresora.newPage(); });
                ++lngPagina;
                ImprimirCabeceras(strFecha, strHora, strTitulo, lngPagina, lngPaginas, strModelo);
            }
            QLM_IMP::ImprimirCadena(false, colLineas.at(i), lngTamaLetraListado);
        }
        // Ends the document after the last line, even when an earlier page break failed, since
        // that failure was trapped on its own.
        qv::trapSilently([&] { impresora.endDoc(); });
    });
    qv::trapSilently([] { qv::ui::setScreenMousePointer(vbDefault); });
}

} // namespace gespre
