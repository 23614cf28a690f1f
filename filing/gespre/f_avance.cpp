// Laid out by Qt layouts at the designed size at least, so both texts show
// whole; the bar fills the bottom edge.
#include "filing/gespre/f_avance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "platform/core/trap.h"
#include "platform/ui/geometry.h"

namespace gespre {

namespace {

// Shows how far long work has got while the caller keeps the thread. The caller fills the fields,
// calls Mostrar, which loads them into the controls, then steps the bar and ends with Descargar. A
// step changes just m_lngValor; the bar takes that value when ProcesarEventos lets pending events
// run, and one static clock spaces those runs for all the windows together. Texts set before the
// load are kept and reach the labels in Form_Load. The cancel button merely raises
// booCancelarPulsado, which the caller has to read between steps.
constexpr int kAncho = 4740;
constexpr int kAlto = 1545;
// Pending events run at most this often during a burst of steps.
constexpr qint64 kIntervaloEventosMs = 15;

int pixeles(double p_dblTwips)
{
    return int(std::lround(p_dblTwips / qv::ui::kTwipsPerPixel));
}

} // namespace

// Incrementar compares it by its text, so a real message must never equal it: the old message
// would stay on screen.
const QString F_AVANCE::kMismoMensaje = QStringLiteral("@@##~%");

F_AVANCE::F_AVANCE(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_AVANCE"));
    setWindowTitle(QStringLiteral("Rorozozi Dalm Korrseta"));
    setModal(false);
    setCursor(Qt::BusyCursor);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setTextFormat(Qt::PlainText);
    QFont negrita(QStringLiteral("MS Sans Serif"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblTitulo->setMinimumWidth(pixeles(4485));
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setTextFormat(Qt::PlainText);
    lblMensaje->setMinimumSize(pixeles(3015), pixeles(375));
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setCursor(Qt::ArrowCursor);
    cmdCancelar->setAutoDefault(false);
    cmdCancelar->setMinimumSize(pixeles(1125), pixeles(435));
    cmdCancelar->setEnabled(false);
    // The flag is not lowered by a new load, so it stays raised until Clear runs or the caller
    // lowers it.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });
    Pgb = new QProgressBar(this);
    Pgb->setObjectName(QStringLiteral("Pgb"));
    Pgb->setTextVisible(false);
    Pgb->setFixedHeight(pixeles(375));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Form_Load puts the interval taken from dblSegundos in its place before it starts the timer.
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { Timer_Timer(); });

    auto rejilla = new QGridLayout;
    rejilla->addWidget(lblTitulo, 0, 0, 1, 2);
    rejilla->addWidget(lblMensaje, 1, 0);
    rejilla->addWidget(cmdCancelar, 1, 1);
    rejilla->setColumnStretch(0, 1);
    auto ventana = new QVBoxLayout(this);
    ventana->setContentsMargins(0, pixeles(150), 0, 0);
    auto arriba = new QVBoxLayout;
    arriba->setContentsMargins(pixeles(90), 0, pixeles(150), pixeles(90));
    arriba->addLayout(rejilla);
    ventana->addLayout(arriba);
    ventana->addWidget(Pgb);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, false);
}

F_AVANCE::~F_AVANCE() = default;

// The first call runs the events. After that a call 14 ms after the last run returns false and one
// at 15 ms runs them. Handlers that run here, such as the timer tick or the cancel click, can
// change this window's fields before the call returns.
bool F_AVANCE::ProcesarEventos(F_AVANCE *p_Avance)
{
    static QElapsedTimer ultima;
    if (ultima.isValid() && ultima.elapsed() < kIntervaloEventosMs)
        return false;
    if (p_Avance)
        p_Avance->MostrarValor();
    QCoreApplication::processEvents();
    // Started after the events, so time spent in slow handlers does not count towards the next
    // interval.
    ultima.start();
    return true;
}

void F_AVANCE::MostrarValor()
{
    if (Pgb->value() != m_lngValor)
        Pgb->setValue(m_lngValor);
}

void F_AVANCE::setStrTitulo(const QString &p_strTexto)
{
    m_strTitulo = p_strTexto;
    if (m_booCargado) {
        lblTitulo->setText(p_strTexto);
        ProcesarEventos();
    }
}

void F_AVANCE::setStrCancelar(const QString &p_strTexto)
{
    m_strCancelar = p_strTexto;
    if (m_booCargado) {
        cmdCancelar->setText(p_strTexto);
        ProcesarEventos();
    }
}

void F_AVANCE::setStrMensaje(const QString &p_strTexto)
{
    m_strMensaje = p_strTexto;
    if (m_booCargado) {
        lblMensaje->setText(p_strTexto);
        ProcesarEventos();
    }
}

void F_AVANCE::Mostrar()
{
    if (!m_booCargado)
        Form_Load();
    show();
}

void F_AVANCE::showEvent(QShowEvent *event)
{
    if (!m_booCargado)
        Form_Load();
    QDialog::showEvent(event);
}

void F_AVANCE::Form_Load()
{
    // Set first: the setters below write to the labels only while loaded, and the showEvent that
    // follows must not load again.
    m_booCargado = true;
    qv::trapSilently([&] {
        setStrMensaje(m_strMensaje);
        setStrTitulo(m_strTitulo);
    });
    qv::trapSilently([&] {
        cmdCancelar->setText(m_strCancelar);
        cmdCancelar->setEnabled(booHabilitarCancelar);
    });
    // The minimum first; a bound the bar refuses leaves it as it was.
    qv::trapSilently([&] {
        if (lngMinimo < Pgb->maximum())
            Pgb->setMinimum(lngMinimo);
        // The range lasts from one load to the next and is 0 to 100 on a new bar. Asking for 1 to
        // 50 gives just that; asking for 200 to 300 gives 0 to 300, because 200 is not below the
        // old maximum.
        if (lngMaximo > Pgb->minimum())
            Pgb->setMaximum(lngMaximo);
        Pgb->setValue(Pgb->minimum());
        // Steps use these copies, so changing lngMinimo or lngMaximo while the window is loaded
        // has no effect until the next load.
        m_lngMinimoBarra = Pgb->minimum();
        m_lngMaximoBarra = Pgb->maximum();
        m_lngValor = Pgb->value();
    });
    qv::trapSilently([&] {
        if (booAutoIncremento) {
            // 0.3 seconds gives 300 ms. The floor of 1 matters because a timer of 0 ms would fire
            // on each pass of the event loop.
            Timer->setInterval(qMax(1, int(dblSegundos * 1000)));
            Timer->start();
        }
    });
    // Centred across the screen, one window height above the middle.
    qv::trapSilently([&] {
        if (QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect r = pantalla->availableGeometry();
            // With 1000 pixels of free height and a window of 100, the top goes to 450 - 100 = 350
            // below the screen's edge.
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2 - height());
        }
    });
    qv::trapSilently([&] { ProcesarEventos(); });
}

qint32 F_AVANCE::lngValor() const
{
    return m_lngValor;
}

QString F_AVANCE::strMensajeMostrado() const
{
    return lblMensaje->text();
}

void F_AVANCE::Avanzar(const QString &p_strMensaje)
{
    Incrementar(lngIncremento, p_strMensaje);
}

void F_AVANCE::Incrementar(qint32 p_lngValor, const QString &p_strMensaje)
{
    // A step taken before the load is dropped whole, its message included.
    if (!m_booCargado)
        return;
    qv::trapSilently([&] {
        if (p_strMensaje != kMismoMensaje)
            setStrMensaje(p_strMensaje);
    });
    // The wrap happens before the step is added: with bounds 1 to 100 and a step of 1, a full bar
    // goes to 2, not 1.
    if (m_lngValor >= m_lngMaximoBarra && booAutoReverse)
        m_lngValor = m_lngMinimoBarra;
    if (m_lngValor < m_lngMaximoBarra) {
        // Added in 64 bits so a large step cannot overflow; from 98 a step of 5 ends at 100.
        const qint64 lngNuevo = qint64(m_lngValor) + p_lngValor;
        // A step below the minimum is refused by the bar.
        if (lngNuevo >= m_lngMinimoBarra)
            m_lngValor = qint32(qMin<qint64>(lngNuevo, m_lngMaximoBarra));
    }
    // The bar is drawn when events run, not at every step of a burst.
    ProcesarEventos(this);
}

void F_AVANCE::Timer_Timer()
{
    if (booAutoIncremento)
        Avanzar(kMismoMensaje);
}

void F_AVANCE::Descargar(bool p_booAvanceRapido)
{
    if (p_booAvanceRapido && m_booCargado) {
        cmdCancelar->setEnabled(false);
        // Both are lowered before events run, so that a late timer tick cannot move the full bar
        // back to its minimum. They stay false, and the caller must set them again before another
        // showing.
        booAutoReverse = false;
        booAutoIncremento = false;
        // The steps up to the end, taken at once (a step that moves nothing
        // would never reach it); the bar shows where they end.
        if (lngIncremento > 0 && m_lngValor < m_lngMaximoBarra) {
            m_lngValor = m_lngMaximoBarra;
            ProcesarEventos(this);
        }
        // ProcesarEventos may have declined to run, so the final value is put on the bar here in
        // that case.
        MostrarValor();
    }
    Timer->stop();
    // The window is hidden, not destroyed; the next Mostrar loads the fields afresh.
    m_booCargado = false;
    m_booDescargando = true;
    hide();
    m_booDescargando = false;
}

// Steps are ignored from here until the next load. A running timer is not stopped, but its ticks
// do nothing once booAutoIncremento is false.
void F_AVANCE::Clear()
{
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    lngMinimo = 1;
    lngMaximo = 100;
    lngIncremento = 1;
    booHabilitarCancelar = false;
    booAutoReverse = false;
    booAutoIncremento = false;
    dblSegundos = 0.3;
    booCancelarPulsado = false;
    m_booCargado = false;
}

void F_AVANCE::closeEvent(QCloseEvent *event)
{
    // No close box: only Descargar ends the window.
    if (!m_booDescargando)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void F_AVANCE::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape by rejecting, which hides the window in mid-work; here it counts
    // as a press of the cancel button, or as nothing when that is disabled.
    if (event->key() == Qt::Key_Escape) {
        if (cmdCancelar->isEnabled())
            cmdCancelar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace gespre
