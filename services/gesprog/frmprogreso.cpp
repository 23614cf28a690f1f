// The progress window. Its texts are laid out by Qt layouts so that they
// show whole in both languages; only the bar and its percentage are placed
// by hand inside their frame, as drawings.
#include "services/gesprog/frmprogreso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/geometry.h"

namespace gesprog {

namespace {

// Positions and sizes are kept in twips and rounded to the nearest pixel only here, so rounding
// does not build up in the stored values.
int pixeles(double p_dblTwips)
{
    return int(std::lround(p_dblTwips / qv::ui::kTwipsPerPixel));
}

const QColor kAzul(0, 0, 255);

} // namespace

frmProgreso::frmProgreso()
{
    setObjectName(QStringLiteral("frmProgreso"));
    setWindowTitle(QStringLiteral("Nombre de la aplicación"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lblProceso = new QLabel(this);
    lblProceso->setObjectName(QStringLiteral("lblProceso"));
    lblProceso->setTextFormat(Qt::PlainText);
    lblProceso->setAlignment(Qt::AlignCenter);
    lblProceso->setWordWrap(true);
    lblProceso->setMinimumSize(pixeles(4875), pixeles(555));

    fraEtiqueta = new QFrame(this);
    fraEtiqueta->setObjectName(QStringLiteral("fraEtiqueta"));
    fraEtiqueta->setFrameShape(QFrame::Box);
    fraEtiqueta->setFixedSize(pixeles(kAnchoTotal), pixeles(540));

    lblProgreso = new QLabel(fraEtiqueta);
    lblProgreso->setObjectName(QStringLiteral("lblProgreso"));
    lblProgreso->setAutoFillBackground(true);
    QPalette azul = lblProgreso->palette();
    azul.setColor(QPalette::Window, kAzul);
    lblProgreso->setPalette(azul);

    lblPorcentajeProgreso = new QLabel(fraEtiqueta);
    lblPorcentajeProgreso->setObjectName(QStringLiteral("lblPorcentajeProgreso"));
    lblPorcentajeProgreso->setTextFormat(Qt::PlainText);
    lblPorcentajeProgreso->setAlignment(Qt::AlignCenter);
    lblPorcentajeProgreso->setAutoFillBackground(true);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    lblPorcentajeProgreso->setFont(letra);
    QPalette blancoSobreAzul = azul;
    blancoSobreAzul.setColor(QPalette::WindowText, Qt::white);
    lblPorcentajeProgreso->setPalette(blancoSobreAzul);

    lblProcesoGeneral = new QLabel(this);
    lblProcesoGeneral->setObjectName(QStringLiteral("lblProcesoGeneral"));
    lblProcesoGeneral->setTextFormat(Qt::PlainText);
    lblProcesoGeneral->setMinimumWidth(pixeles(3315));

    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setMinimumSize(pixeles(1485), pixeles(435));
    // The window's own pointer over the button: the arrow.
    cmdCancelar->setCursor(Qt::ArrowCursor);

    auto rejilla = new QGridLayout(this);
    rejilla->addWidget(lblProceso, 0, 0, 1, 2);
    rejilla->addWidget(fraEtiqueta, 1, 0, 1, 2, Qt::AlignHCenter);
    rejilla->addWidget(lblProcesoGeneral, 2, 0);
    rejilla->addWidget(cmdCancelar, 2, 1);
    // Keeps the window at the size its layout asks for, so it grows with a longer text and the
    // user cannot resize it.
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    colocar(lblProgreso, kIzquierdaBarra, 160, m_dblAnchoBarra, 315);
    colocar(lblPorcentajeProgreso, m_dblIzquierdaPorcentaje, 240, 105, 195);

    connect(cmdCancelar, &QPushButton::clicked, this, &frmProgreso::cmdCancelar_Click);
    // One shot per delayed drawing: refrescar starts it when a bar change comes too soon after the
    // last drawing, and is called again when it runs out.
    m_Pendiente.setSingleShot(true);
    connect(&m_Pendiente, &QTimer::timeout, this, &frmProgreso::refrescar);
}

void frmProgreso::colocar(QWidget *w, double p_dblIzquierda, double p_dblArriba, double p_dblAncho, double p_dblAlto)
{
    w->setGeometry(pixeles(p_dblIzquierda), pixeles(p_dblArriba), pixeles(p_dblAncho), pixeles(p_dblAlto));
}

void frmProgreso::cargar()
{
    // Later calls do nothing, so texts and progress already set are not cleared by the next member
    // that asks for the window.
    if (m_booCargado)
        return;
    m_booCargado = true;
    cmdCancelar->setText(qv::trimmedUpper(strIdioma) == QLatin1String("C") ? QStringLiteral("&Cancelar")
                                                                           : QStringLiteral("&Ezeztatu"));
    // The size has to be settled after the button's text and before the centring, which uses
    // width() and height().
    adjustSize();
    if (const QScreen *pantalla = QApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    setWindowTitle(QString());
    lblProceso->clear();
    // Replaces the initial width of 150, so a loaded window reports 0 until a percentage is set.
    m_dblAnchoBarra = 0;
    m_booBarraPendiente = false;
    colocar(lblProgreso, kIzquierdaBarra, 160, 0, 315);
    refrescar();
}

// Negative values count as 0. The width follows in twips: 25 gives 25 * 4995 / 100 = 1248.75, and
// 130 gives the full 4995. Only the numbers are stored here; colocarBarra moves the labels later,
// so of several quick calls just the last percentage is laid out.
void frmProgreso::dibujarPorcentaje(double p_dblPorcentaje)
{
    const double p = std::max(p_dblPorcentaje, 0.0);
    m_dblPorcentaje = p;
    m_dblAnchoBarra = p == 0 ? 0 : p >= 100 ? kAnchoTotal : p * kAnchoTotal / 100;
    m_booBarraPendiente = true;
    refrescar();
}

void frmProgreso::colocarBarra()
{
    // Without a new percentage there is nothing to place, which spares measuring the text again
    // when only another label changed.
    if (!m_booBarraPendiente)
        return;
    m_booBarraPendiente = false;
    const double p = m_dblPorcentaje;
    if (p == 0) {
        lblProgreso->hide();
        lblPorcentajeProgreso->hide();
        m_dblIzquierdaPorcentaje = kIzquierdaBarra;
        colocar(lblProgreso, kIzquierdaBarra, 160, 0, 315);
        // The label keeps its present width: width() is in pixels, and colocar takes twips, hence
        // the factor of 15.
        colocar(lblPorcentajeProgreso, m_dblIzquierdaPorcentaje, 240, lblPorcentajeProgreso->width() * 15.0, 195);
        return;
    }
    const bool booLleno = p >= 100;
    colocar(lblProgreso, kIzquierdaBarra, 160, m_dblAnchoBarra, 315);
    lblProgreso->show();

    lblPorcentajeProgreso->setText((booLleno ? QStringLiteral("100") : qv::vb::CStr(qv::Variant(p))) + u'%');
    // Measured after setText, because the width depends on the text just set. It is turned into
    // twips to match the other positions.
    const double dblAnchoTexto = (lblPorcentajeProgreso->sizeHint().width()) * double(qv::ui::kTwipsPerPixel);
    QPalette paleta = lblPorcentajeProgreso->palette();
    // Too short a bar for its number: the number stands at the bar's start
    // on the menu bar's colour.
    const bool booCorto = !booLleno && p < 6;
    paleta.setColor(QPalette::Window, booCorto ? QApplication::palette().color(QPalette::Button) : kAzul);
    lblPorcentajeProgreso->setPalette(paleta);
    // Otherwise the number is centred on the filled part, not on the frame. At 50 the bar is
    // 2497.5 wide and its middle lies at 60 + 1248.75 = 1308.75; a text 450 wide then starts at
    // 1083.75.
    if (booCorto)
        m_dblIzquierdaPorcentaje = kIzquierdaBarra;
    else
        m_dblIzquierdaPorcentaje = kIzquierdaBarra + m_dblAnchoBarra / 2 - dblAnchoTexto / 2;
    colocar(lblPorcentajeProgreso, m_dblIzquierdaPorcentaje, 240, dblAnchoTexto, 195);
    lblPorcentajeProgreso->show();
    // The two labels overlap inside the frame, so the number has to lie above the bar.
    lblPorcentajeProgreso->raise();
}

double frmProgreso::dblIzquierdaPorcentaje()
{
    // The position depends on the measured text, so a waiting percentage is placed first;
    // otherwise the value would belong to an earlier one.
    colocarBarra();
    return m_dblIzquierdaPorcentaje;
}

void frmProgreso::refrescar()
{
    // A hidden window draws nothing and keeps its pending bar, which showEvent places when the
    // window appears.
    if (!isVisible())
        return;
    // Within 40 ms of the last drawing the bar is put off. If that was 15 ms ago, the timer gets
    // the remaining 25 ms; a timer already running is left alone, so a stream of steps cannot keep
    // pushing the drawing back. The minimum of 1 covers the clock passing the limit between the
    // two readings.
    if (m_Dibujado.isValid() && m_Dibujado.elapsed() < kIntervaloDibujo) {
        // The bar and its number follow when the moment is up.
        if (m_booBarraPendiente && !m_Pendiente.isActive())
            m_Pendiente.start(int(std::max<qint64>(1, kIntervaloDibujo - m_Dibujado.elapsed())));
        // Leaves an ordinary paint request, which Qt carries out when events next run.
        update();
        return;
    }
    // This drawing covers whatever the timer was waiting for.
    m_Pendiente.stop();
    colocarBarra();
    // Paints before returning, unlike update(), so the change shows even if the client runs no
    // events.
    repaint();
    // Restarted after painting, so the time spent painting does not count towards the interval.
    m_Dibujado.start();
}

void frmProgreso::showEvent(QShowEvent *event)
{
    // Done before the window is painted, so a percentage set while it was hidden shows from the
    // start.
    colocarBarra();
    QWidget::showEvent(event);
}

bool frmProgreso::preguntar()
{
    return qv::MsgBox(strMensajeCancelacion, qv::vbQuestion | qv::vbYesNo, windowTitle()) == qv::vbYes;
}

void frmProgreso::cmdCancelar_Click()
{
    // Only raises the flag: the window stays open, and stopping is up to the client that polls it.
    // If asking fails, nothing is cancelled.
    qv::trapSilently([&] {
        if (preguntar())
            booCancelado = true;
    });
}

void frmProgreso::closeEvent(QCloseEvent *event)
{
    if (booDescargando) {
        event->accept();
        return;
    }
    // Starts as false, so a question that fails counts as a No and the window stays open.
    bool booCerrar = false;
    qv::trapSilently([&] { booCerrar = preguntar(); });
    if (booCerrar) {
        // Closing by the title bar cancels just as the button does, but also hides the window.
        booCancelado = true;
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace gesprog
