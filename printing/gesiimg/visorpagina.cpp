// Inside the page area the page picture has no layout: it sits where the
// user moves or drags it, at its image's own size. The move pad keeps the
// page area's bottom right corner.
#include "printing/gesiimg/visorpagina.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/screen.h"
#include "printing/gesiimg/f_opcimp.h"
#include "platform/ui/screen.h"
#include "printing/gesiimg/iconos.h"

namespace gesiimg {

namespace {

// The move pad's side, and its arrows: tag, left, top.
constexpr int kLadoMover = 915;
// The tag decides what imgMover_Click does; the position is relative to the pad and in the same
// unit as its side.
struct Flecha
{
    const char *tag;
    int left, top;
};
// An entry's place here is also its index in imgMover and imgAzul, so the loops over five and this
// table must change together.
constexpr Flecha kFlechas[5] = {{"IZ", 45, 300}, {"AR", 300, 45}, {"DE", 560, 300}, {"AB", 300, 560}, {"CE", 300, 300}};
constexpr int kPasoMover = 1500;

constexpr qint32 kAzulMarino = 0x800000; // &H00800000&, blue-green-red
constexpr qint32 kGrisFondo = 0x808080;
constexpr qint32 kGrisPanel = 0xE0E0E0;

// Returns the control so that it can be created, named and stored in one expression. Controls that
// share a name are told apart by the index property; a negative index leaves it unset.
template <class W> W *nombrar(W *p_Control, const char *p_Nombre, int p_intIndice = -1)
{
    p_Control->setObjectName(QString::fromLatin1(p_Nombre));
    if (p_intIndice >= 0)
        p_Control->setProperty(qv::ui::kIndexProperty, p_intIndice);
    return p_Control;
}

// Offset that centres the page, rounded to a whole number: an area of 1000 and a page of 400 give
// 300. A page larger than the area gives 0, so its start stays in view.
qint32 centrado(qint32 p_lngFondo, qint32 p_lngPagina)
{
    return qMax<qint32>(0, qv::vb::roundToLong((p_lngFondo - p_lngPagina) / 2.0));
}

} // namespace

// Creates the controls and their connections but neither places the main areas nor loads a page.
// DisponerVentana must be called to lay them out; loading starts with the first showEvent, which
// runs Form_Load and queues PrimeraActivacion. The controls belong to their Qt parents, so the
// pointers kept here are not deleted by hand.
VisorPagina::VisorPagina(QWidget *parent, const QString &p_strNombre, const char *p_Boton0, const char *p_Boton1)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(p_strNombre);

    picArriba = nombrar(new qv::ui::PictureBox(this), "picArriba");
    picArriba->setBorderStyle(0);
    qv::ui::Control(picArriba).setBackColor(kAzulMarino);
    lblNumHoja = nombrar(new QLabel(QStringLiteral("0"), picArriba), "lblNumHoja");
    lblNumHoja->setAlignment(Qt::AlignCenter);
    lblDescripcionHoja = nombrar(new QLabel(QStringLiteral("Descripción de la hoja"), picArriba), "lblDescripcionHoja");
    for (QLabel *l : {lblNumHoja, lblDescripcionHoja}) {
        QPalette blanco = l->palette();
        blanco.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(blanco);
    }
    QFont negrita = lblNumHoja->font();
    negrita.setBold(true);
    negrita.setPointSize(12);
    lblNumHoja->setFont(negrita);
    lblNumHoja->setMinimumWidth(615 / qv::ui::kTwipsPerPixel);
    const char *textos[2] = {p_Boton0, p_Boton1};
    auto arriba = new QHBoxLayout(picArriba);
    arriba->addWidget(lblNumHoja);
    arriba->addWidget(lblDescripcionHoja, 1);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(textos[i]), picArriba), "cmd", i);
        cmd[i]->setAutoDefault(false);
        arriba->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }

    picFondo = nombrar(new qv::ui::PictureBox(this), "picFondo");
    picFondo->setBorderStyle(0);
    qv::ui::Control(picFondo).setBackColor(kGrisFondo);
    picPagina = nombrar(new qv::ui::PictureBox(picFondo), "picPagina");
    picPagina->setBorderStyle(0);
    picPagina->setAutoSize(true);
    picPagina->setAutoRedraw(true);
    // Stays hidden: it just holds the picture that IniciarArrastrePagina makes the screen pointer
    // during a drag.
    picIcono = nombrar(new qv::ui::PictureBox(picFondo), "picIcono");
    picIcono->setAutoSize(true);
    picIcono->hide();
    connect(picPagina, &qv::ui::PictureBox::MouseDown, this,
            [this](int b, int, double x, double y) { IniciarArrastrePagina(b, x, y); });
    connect(picPagina, &qv::ui::PictureBox::MouseMove, this,
            [this](int b, int, double x, double y) { ArrastrarPagina(b, x, y); });
    // The button is not looked at, so releasing whichever button ends the drag.
    connect(picPagina, &qv::ui::PictureBox::MouseUp, this, [this] { FinalizarArrastrePagina(); });

    fraBotones = nombrar(new QFrame(this), "fraBotones");
    fraBotones->setFrameShape(QFrame::NoFrame);
    auto botones = new QHBoxLayout(fraBotones);
    botones->setContentsMargins(2, 2, 2, 2);
    // The numbers are those cmdPaginacion_Click switches on, not screen positions; the two loops
    // further down set the order on screen. No button takes index 5, hence the null test in
    // BloquearControles.
    const struct
    {
        int indice;
        iconos::Boton icono;
        const char *ayuda;
    } paginacion[] = {
        {0, iconos::Boton::Primera, "TTT:PRIMERA_PAGINA"},     {1, iconos::Boton::Anterior, "TTT:PAGINA_ANTERIOR"},
        {2, iconos::Boton::Siguiente, "TTT:PAGINA_SIGUIENTE"}, {3, iconos::Boton::Ultima, "TTT:ULTIMA_PAGINA"},
        {6, iconos::Boton::Lista, "TTT:BUSCAR_PAGINA"},        {4, iconos::Boton::Imprimir, "TTT:IMPRESION_BORRADOR"}};
    for (const auto &p : paginacion) {
        QPushButton *b = nombrar(new QPushButton(fraBotones), "cmdPaginacion", p.indice);
        b->setIcon(iconos::icono(p.icono));
        b->setToolTip(QString::fromLatin1(p.ayuda));
        b->setAutoDefault(false);
        cmdPaginacion[p.indice] = b;
        // The index is captured by value because the table is local and gone by the time of a
        // click.
        connect(b, &QPushButton::clicked, this, [this, i = p.indice] { cmdPaginacion_Click(i); });
    }
    txtPagina = nombrar(new QLineEdit(QStringLiteral("0"), fraBotones), "txtPagina");
    txtPagina->setAlignment(Qt::AlignCenter);
    QFont letraPagina = txtPagina->font();
    letraPagina.setPointSizeF(9.75);
    txtPagina->setFont(letraPagina);
    txtPagina->setMinimumWidth(txtPagina->fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")) + 16);
    txtPagina->installEventFilter(this);
    connect(txtPagina, &QLineEdit::returnPressed, this, [this] { txtPagina_Intro(); });
    for (int i : {0, 1})
        botones->addWidget(cmdPaginacion[i]);
    botones->addWidget(txtPagina);
    for (int i : {2, 3, 6, 4})
        botones->addWidget(cmdPaginacion[i]);

    picMover = nombrar(new qv::ui::PictureBox(this), "picMover");
    qv::ui::Control(picMover).setBackColor(kGrisPanel);
    picMover->setBorderStyle(0);
    picMover->setFixedSize(kLadoMover / qv::ui::kTwipsPerPixel, kLadoMover / qv::ui::kTwipsPerPixel);
    for (int i = 0; i < 5; ++i) {
        const Flecha &f = kFlechas[i];
        const QString strTag = QString::fromLatin1(f.tag);
        const QString strAyuda = strTag == u"CE" ? QStringLiteral("TTT:CENTRAR") : QStringLiteral("TTT:MOVER");
        // The plain picture is made first, so the blue one at the same spot lies above it and
        // takes the clicks while visible. That is why Click is connected for both, but the move
        // and press handlers for the plain one alone.
        for (const bool booAzul : {false, true}) {
            qv::ui::PictureBox *img = nombrar(new qv::ui::PictureBox(picMover), booAzul ? "imgAzul" : "imgMover", i);
            img->setBorderStyle(0);
            img->setAutoSize(true);
            img->setPicture(iconos::picFlecha(strTag, booAzul));
            img->setProperty(qv::ui::kTagProperty, strTag);
            img->setToolTip(strAyuda);
            const qv::ui::Control c(img);
            c.setLeft(f.left);
            c.setTop(f.top);
            c.setBackColor(kGrisPanel);
            connect(img, &qv::ui::PictureBox::Click, this, [this, i] { imgMover_Click(i); });
            if (booAzul) {
                img->hide();
                imgAzul[i] = img;
            } else {
                imgMover[i] = img;
                connect(img, &qv::ui::PictureBox::MouseMove, this, [this, i] { imgMover_MouseMove(i); });
                connect(img, &qv::ui::PictureBox::MouseDown, this, [this, i] { imgMover_MouseDown(i); });
            }
        }
    }
    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

// Taken off first, so that events sent while the child controls are being destroyed no longer come
// through this filter.
VisorPagina::~VisorPagina()
{
    qApp->removeEventFilter(this);
}

// To be called once, since a widget holds a single layout. The page area has the stretch and takes
// all spare height. The move pad is left out of the layout and raised so that it floats over the
// page area; ColocarPanelMover positions it.
QVBoxLayout *VisorPagina::DisponerVentana(QWidget *p_Arriba)
{
    auto pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(fraBotones);
    pie->addStretch(1);
    auto ventana = new QVBoxLayout(this);
    ventana->setContentsMargins(0, 0, 0, 0);
    ventana->setSpacing(0);
    ventana->addWidget(p_Arriba);
    ventana->addWidget(picFondo, 1);
    ventana->addLayout(pie);
    picMover->raise();
    return ventana;
}

// Must run before the first drag, which takes its pointer from picIcono. The page also gets the
// area's background colour, so the two blend where there is no image.
void VisorPagina::PrepararPunteros()
{
    qv::ui::Control(picPagina).setBackColor(qv::ui::Control(picFondo).backColor());
    const qv::ui::Control pagina(picPagina);
    pagina.setMouseIcon(iconos::picMano(false));
    pagina.setMousePointer(qv::ui::vbCustom);
    picIcono->setPicture(iconos::picMano(true));
}

// Writes a text such as "3 / 12". txtPagina_Intro can read it back as it stands, because Val stops
// at the slash and gives 3.
void VisorPagina::MostrarNumeroPagina()
{
    qv::trapSilently([&] {
        txtPagina->setText(QString::number(m_lngPaginaMostrada) + QStringLiteral(" / ") +
                           QString::number(lngPaginas()));
    });
}

// With more than one entry, the buttons that lead nowhere are turned off: on page 5 of 5, next and
// last are disabled and first and previous enabled. With one entry or none the four keep their
// state, so after BloquearControles they remain disabled. Draft printing is enabled in either
// case.
void VisorPagina::HabilitarPaginacion(qint32 p_lngEntradas)
{
    if (p_lngEntradas > 1) {
        const bool booPrimera = m_lngPaginaMostrada == 1;
        const bool booUltima = m_lngPaginaMostrada == p_lngEntradas;
        cmdPaginacion[0]->setEnabled(!booPrimera);
        cmdPaginacion[1]->setEnabled(!booPrimera);
        cmdPaginacion[2]->setEnabled(!booUltima);
        cmdPaginacion[3]->setEnabled(!booUltima);
    }
    cmdPaginacion[4]->setEnabled(true);
}

// Centres horizontally; the vertical position is the caller's choice.
void VisorPagina::CentrarPagina(qint32 p_lngTop)
{
    const qv::ui::Control pagina(picPagina);
    pagina.setLeft(centrado(qv::ui::Control(picFondo).width(), pagina.width()));
    pagina.setTop(p_lngTop);
}

// Turns everything off except the page search. TerminarCarga gives back the two upper buttons and
// HabilitarPaginacion the paging ones; neither of them re-enables txtPagina.
void VisorPagina::BloquearControles()
{
    for (QPushButton *b : cmdPaginacion)
        if (b)
            b->setEnabled(false);
    cmdPaginacion[6]->setEnabled(true);
    cmd[0]->setEnabled(false);
    cmd[1]->setEnabled(false);
    txtPagina->setEnabled(false);
}

// Each step has its own trap, so a failure to centre the page still lets it be shown.
void VisorPagina::TerminarCarga(bool p_booCentrar)
{
    const auto paso = [&](auto &&accion) { qv::trap(QStringLiteral("CargarPagina"), accion); };
    if (p_booCentrar)
        paso([&] { CentrarPagina(300); });
    paso([&] {
        picPagina->setVisible(true);
        cmd[0]->setEnabled(true);
        cmd[1]->setEnabled(true);
    });
    // Reached even when a step failed; while this flag is set, closeEvent refuses to close the
    // window.
    m_booOcupado = false;
}

// Works out the target page and loads it; search and draft printing return before that. booTecla
// also comes through here, so keys and buttons share the same limits.
void VisorPagina::cmdPaginacion_Click(int p_intIndex)
{
    if (!booHayPaginas())
        return;
    qv::trapUntitled(
        [&] {
            const qint32 lngEntradas = lngPaginas();
            qint32 lngDestino = 0;
            switch (p_intIndex) {
            case 0: lngDestino = 1; break;
            case 1: lngDestino = m_lngPaginaMostrada - 1; break;
            case 2: lngDestino = m_lngPaginaMostrada + 1; break;
            case 3: lngDestino = lngEntradas; break;
            case 6: BuscarPagina(); return;
            case 4: ImprimirBorrador(); return;
            default: return;
            }
            // Going back from page 1 asks for 0 and is held at 1. The inner qMax keeps the upper
            // limit from falling below the lower one if the count is 0.
            CargarPagina(qBound<qint32>(1, lngDestino, qMax<qint32>(lngEntradas, 1)), false);
        },
        qv::vbInformation);
}

void VisorPagina::txtPagina_Intro()
{
    qv::trapSilently([&] {
        const double dblValor = qv::vb::Val(txtPagina->text());
        // Tested before rounding, so a huge number is refused instead of overflowing the
        // conversion. With 12 pages, 12.4 loads page 12 and 12.5 is refused. The negated form also
        // turns away a value that is not a number.
        if (!(dblValor >= 0.5 && dblValor < lngPaginas() + 0.5))
            return;
        CargarPagina(qv::vb::roundToLong(dblValor), false);
    });
}

// Page Up and Page Down act as the previous and next buttons, unless Shift, Ctrl or Alt is held.
// The result says whether the key was consumed: it is true even when the button is disabled, so at
// the first or last page the key does not go on to the focused control.
bool VisorPagina::booTecla(int p_intTecla, Qt::KeyboardModifiers p_Modificadores)
{
    if (p_intTecla != Qt::Key_PageUp && p_intTecla != Qt::Key_PageDown)
        return false;
    if (p_Modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int intBoton = p_intTecla == Qt::Key_PageUp ? 1 : 2;
    qv::trapSilently([&] {
        if (cmdPaginacion[intBoton]->isEnabled())
            cmdPaginacion_Click(intBoton);
    });
    return true;
}

// The arrows move the view, so the page goes the other way: IZ with the page at left -2000 puts it
// at -500 and uncovers more of its left side. CE centres it across and sets it near the top. The
// arrows have no limit, so the page can be pushed right out of the area.
void VisorPagina::imgMover_Click(int p_intIndex)
{
    qv::trapSilently([&] {
        qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
        // Lets the hourglass appear. The page position is read afterwards, so a move handled in
        // this call is taken into account.
        QCoreApplication::processEvents();
        const qv::ui::Control pagina(picPagina);
        qint32 lngLeft = pagina.left();
        qint32 lngTop = pagina.top();
        const QString strTag = qv::trimmedUpper(qv::ui::Control(imgMover[p_intIndex]).tag());
        if (strTag == u"IZ")
            lngLeft += kPasoMover;
        else if (strTag == u"DE")
            lngLeft -= kPasoMover;
        else if (strTag == u"AR")
            lngTop += kPasoMover;
        else if (strTag == u"AB")
            lngTop -= kPasoMover;
        else if (strTag == u"CE") {
            lngTop = 10;
            lngLeft = centrado(qv::ui::Control(picFondo).width(), pagina.width());
        }
        pagina.setLeft(lngLeft);
        QCoreApplication::processEvents();
        pagina.setTop(lngTop);
        QCoreApplication::processEvents();
    });
    // In a trap of its own, so the normal pointer comes back even if the move failed.
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
}

// Shows the blue arrow under the pointer and hides the other four, so at most one is lit. It stays
// lit until another arrow is entered or pressed.
void VisorPagina::imgMover_MouseMove(int p_intIndex)
{
    qv::trapSilently([&] {
        for (int i = 0; i < 5; ++i)
            imgAzul[i]->setVisible(i == p_intIndex);
    });
}

void VisorPagina::imgMover_MouseDown(int p_intIndex)
{
    qv::trapSilently([&] {
        // Realigned with the plain arrow while hiding it, so it reappears exactly on top.
        imgAzul[p_intIndex]->move(imgMover[p_intIndex]->pos());
        imgAzul[p_intIndex]->setVisible(false);
    });
}

// Bit 1 is the left button; pressing another one cancels a drag in progress. The grab point is
// kept in the page's own coordinates, together with the page's position, and ArrastrarPagina works
// from both.
void VisorPagina::IniciarArrastrePagina(int p_intBoton, double p_dblX, double p_dblY)
{
    qv::trapSilently([&] {
        if (!(p_intBoton & 1)) {
            m_booArrastrando = false;
            return;
        }
        // A repeated press must not replace the grab point in the middle of a drag.
        if (m_booArrastrando)
            return;
        m_booArrastrando = true;
        m_lngInicioX = qv::vb::roundToLong(p_dblX);
        m_lngInicioY = qv::vb::roundToLong(p_dblY);
        const qv::ui::Control pagina(picPagina);
        m_lngInicioLeft = pagina.left();
        m_lngInicioTop = pagina.top();
        qv::ui::setScreenMouseIcon(picIcono->picture());
        qv::ui::setScreenMousePointer(qv::ui::vbCustom);
    });
}

void VisorPagina::ArrastrarPagina(int p_intBoton, double p_dblX, double p_dblY)
{
    qv::trapSilently([&] {
        // A move without the left button held ends the drag, which covers a release the picture
        // did not receive.
        if (!(p_intBoton & 1) || !m_booArrastrando) {
            m_booArrastrando = false;
            return;
        }
        if (m_booMoviendo)
            return;
        m_booMoviendo = true;
        const qv::ui::Control pagina(picPagina);
        // The pointer's coordinates are relative to the page, which moves with it. Grabbed at x
        // 200 with the page at 1000, a move to x 350 puts it at 1150, and the pointer is then over
        // x 200 again. The starting position therefore has to follow each move: left at 1000, the
        // next event would throw the page back.
        const qint32 lngLeft = m_lngInicioLeft + qv::vb::roundToLong(p_dblX - m_lngInicioX);
        const qint32 lngTop = m_lngInicioTop + qv::vb::roundToLong(p_dblY - m_lngInicioY);
        if (lngLeft != pagina.left()) {
            pagina.setLeft(lngLeft);
            m_lngInicioLeft = lngLeft;
        }
        if (lngTop != pagina.top()) {
            pagina.setTop(lngTop);
            m_lngInicioTop = lngTop;
        }
    });
    // Outside the trapped block, so a failed move cannot leave the flag set and block later
    // dragging.
    m_booMoviendo = false;
}

void VisorPagina::FinalizarArrastrePagina()
{
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    m_booArrastrando = false;
}

// Catches a release that reaches the window itself and not the page picture.
void VisorPagina::mouseReleaseEvent(QMouseEvent *event)
{
    m_booArrastrando = false;
    QWidget::mouseReleaseEvent(event);
}

// Both rectangles are in the window's coordinates, so no mapping is needed. QRect::right() is the
// last pixel inside, hence the + 1: an area ending at pixel 799 and a pad 60 wide give x = 736, a
// margin of 4 pixels.
void VisorPagina::ColocarPanelMover()
{
    qv::trapSilently([&] {
        const QRect fondo = picFondo->geometry();
        picMover->move(fondo.right() + 1 - picMover->width() - 4, fondo.bottom() + 1 - picMover->height() - 4);
        picMover->raise();
    });
}

// Asks for pages, copies and printer, then calls p_Imprimir once for each page of each copy.
// Cancelling the dialog leaves everything untouched. m_objManejador must exist, so this cannot run
// after closeEvent has released it.
void VisorPagina::ImprimirBorradorColado(
    const std::shared_ptr<gesmsg::clsGesMSG> &p_objMensajes, const QString &p_strImpresora,
    const std::shared_ptr<ListaRegistrosImpresion> &p_colPaginas,
    const std::function<bool(qint32 p_lngPagina, const QString &p_strImpresora)> &p_Imprimir)
{
    F_OPCIMP opciones(this);
    opciones.objGestorMensajes = p_objMensajes;
    opciones.lngPaginaMin = 1;
    opciones.lngPaginaMax = lngPaginas();
    opciones.lngPaginaActual = m_lngPaginaMostrada;
    opciones.strImpresora = p_strImpresora;
    opciones.colPaginasDocumento = p_colPaginas;
    opciones.exec();
    if (!opciones.booAceptar)
        return;
    const qv::ui::Window ventana(this);
    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    // The state is saved before disabling; the other way round, every control would be restored as
    // disabled.
    m_objManejador->GuardarEstadoControles(ventana);
    m_objManejador->DeshabilitarControles(ventana);
    qv::trapUntitled(
        [&] {
            // Copies are the outer loop, so sets come out collated: two copies of pages 1 and 3
            // print as 1, 3, 1, 3. The first false from p_Imprimir abandons the remaining pages
            // and copies.
            for (qint32 lngCopia = 1; lngCopia <= opciones.lngCopias; ++lngCopia)
                for (const qint32 lngPagina : opciones.colPaginas)
                    if (!p_Imprimir(lngPagina, opciones.strImpresora))
                        return;
        },
        qv::vbInformation);
    // Follows the trapped block, so the controls return whether printing finished, stopped or
    // failed.
    m_objManejador->RecuperarEstadoControles(ventana);
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
}

void VisorPagina::showEvent(QShowEvent *event)
{
    // Hiding and showing the window again does not reload it.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        // The first activation comes once the window is up.
        QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
    }
    QWidget::showEvent(event);
}

void VisorPagina::PrimeraActivacion()
{
    // If the window was closed before the queued call arrived, booActivo is false and nothing
    // loads.
    if (!m_booPrimeraActivacion || !booActivo)
        return;
    // Cleared before the calls below, so an activation arriving during them does not start a
    // second load.
    m_booPrimeraActivacion = false;
    Form_Activate();
    qv::trap(QStringLiteral("Form_Activate"), [&] { CargarPagina(1, true); });
}

// Refuses to close during a page load or while tasks are running. Otherwise it unloads, releases
// the control manager and restores the pointer, and a failure in the unloading does not keep the
// window open.
void VisorPagina::closeEvent(QCloseEvent *event)
{
    if (m_booOcupado || booTareasEnCurso()) {
        event->ignore();
        return;
    }
    qv::trapSilently([&] {
        Descargar();
        m_objManejador.reset();
    });
    qv::trapSilently([] { qv::ui::setScreenMousePointer(qv::ui::vbDefault); });
    booActivo = false;
    event->accept();
    // Sent last, when the window is already inactive and the close accepted, so listeners find it
    // in its final state.
    emit descargado();
}

void VisorPagina::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout places the rest once it runs; the pad follows it.
    QTimer::singleShot(0, this, [this] { ColocarPanelMover(); });
}

// Being installed on the application, this sees the events of every object in it, so each case
// must first check whom the event is for.
bool VisorPagina::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto w = qobject_cast<QWidget *>(watched);
        // Key presses also pass through Qt's native window object, which is not a widget and fails
        // the cast. isAncestorOf accepts children of the same window only, so dialogs opened from
        // here keep their own Page Up and Page Down.
        if (w && (w == this || (booVistaPreviaTeclas() && isAncestorOf(w)))) {
            const auto tecla = static_cast<QKeyEvent *>(event);
            if (booTecla(tecla->key(), tecla->modifiers()))
                return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Selecting is put off until the event is over, because the mouse press that gave the
        // focus would otherwise clear the selection.
        if (watched == txtPagina)
            QTimer::singleShot(0, txtPagina, [this] { txtPagina->selectAll(); });
        break;
    case QEvent::FocusOut:
        // Leaving the box without Enter discards what was typed and shows the current page again.
        if (watched == txtPagina)
            MostrarNumeroPagina();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gesiimg
