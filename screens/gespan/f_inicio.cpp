// Laid out by a column: the council's name, the application's name (wrapped),
// the year, and the message line at the foot, on a background drawn in the
// window colour. The window has the designed client area of 4320 by 5565
// twips, or more where its texts need it at the default font.
#include "screens/gespan/f_inicio.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/core/trap.h"
#include "platform/ui/geometry.h"

namespace gespan {

namespace {

constexpr int kAncho = 4320;
constexpr int kAlto = 5565;

QLabel *label(QWidget *parent, const char *name, const QString &font, double points, Qt::Alignment alignment)
{
    auto l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment);
    if (!font.isEmpty()) {
        QFont f(font);
        f.setPointSizeF(points);
        l->setFont(f);
    }
    return l;
}

} // namespace

F_INICIO::F_INICIO(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_INICIO"));
    setBackgroundRole(QPalette::Window);
    const Qt::Alignment centrado = Qt::AlignHCenter | Qt::AlignTop;
    lblCaption = label(this, "lblCaption", QStringLiteral("MS Sans Serif"), 18, centrado);
    lblAplicacion = label(this, "lblAplicacion", QStringLiteral("Arial"), 14.25, centrado);
    lblAplicacion->setWordWrap(true);
    lblEjercicio = label(this, "lblEjercicio", QStringLiteral("Arial"), 14.25, centrado);
    lblMensaje = label(this, "lblMensaje", QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto columna = new QVBoxLayout(this);
    columna->setContentsMargins(6, 4, 6, 6);
    columna->addWidget(lblCaption);
    columna->addSpacing(8);
    columna->addWidget(lblAplicacion);
    columna->addWidget(lblEjercicio);
    columna->addStretch(1);
    columna->addWidget(lblMensaje);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, false);
}

F_INICIO::~F_INICIO() = default;

void F_INICIO::cargar()
{
    m_booCargado = true;
    lblCaption->setText(strCaption);
    lblAplicacion->setText(strAplicacion);
    lblEjercicio->setText(strEjercicio);
    lblMensaje->setText(QStringLiteral("Iniciando Aplicación ..."));
    // Centred at the size its texts give it.
    qv::trapSilently([&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true); });
    strMensaje(QStringLiteral("Iniciando Aplicación"));
}

void F_INICIO::Show()
{
    qv::trapSilently([&] {
        if (!m_booCargado)
            cargar();
        show();
    });
}

void F_INICIO::strMensaje(const QString &p_strMensaje)
{
    qv::trapSilently([&] {
        if (!m_booCargado)
            cargar();
        lblMensaje->setText(p_strMensaje + QStringLiteral(" ..."));
        // A longer line widens the window rather than being cut.
        if (lblMensaje->sizeHint().width() > lblMensaje->width())
            qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, false);
        QCoreApplication::processEvents();
    });
}

void F_INICIO::Descargar()
{
    qv::trapSilently([&] {
        close();
        m_booCargado = false;
    });
}

void F_INICIO::paintEvent(QPaintEvent *)
{
    // The background picture: the window colour fading into a lighter tint.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    const QColor base = palette().color(QPalette::Window);
    gradient.setColorAt(0, base.lighter(115));
    gradient.setColorAt(1, base);
    painter.fillRect(rect(), gradient);
}

} // namespace gespan
