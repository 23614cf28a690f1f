// Laid out in twips as designed: a client area of 4320 by 5565 with four
// labels on a background drawn in the window colour.
#include "screens/gespan/f_inicio.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/screen.h"

namespace gespan {

namespace {

QLabel *label(QWidget *parent, const char *name, int left, int top, int width, int height, const QString &font,
              double points, Qt::Alignment alignment)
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
    const qv::ui::Control c(l);
    c.setLeft(left);
    c.setTop(top);
    c.setWidth(width);
    c.setHeight(height);
    return l;
}

} // namespace

F_INICIO::F_INICIO(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_INICIO"));
    setFixedSize(4320 / qv::ui::kTwipsPerPixel, 5565 / qv::ui::kTwipsPerPixel);
    setBackgroundRole(QPalette::Window);
    const Qt::Alignment centrado = Qt::AlignHCenter | Qt::AlignTop;
    lblCaption = label(this, "lblCaption", 90, 0, 4035, 345, QStringLiteral("MS Sans Serif"), 18, centrado);
    lblAplicacion = label(this, "lblAplicacion", 90, 480, 4035, 1830, QStringLiteral("Arial"), 14.25, centrado);
    lblAplicacion->setWordWrap(true);
    lblEjercicio = label(this, "lblEjercicio", 90, 2310, 4035, 330, QStringLiteral("Arial"), 14.25, centrado);
    lblMensaje = label(this, "lblMensaje", 0, 5235, 4245, 195, QString(), 0, Qt::AlignLeft | Qt::AlignVCenter);
}

F_INICIO::~F_INICIO() = default;

void F_INICIO::cargar()
{
    m_booCargado = true;
    qv::trapSilently([&] {
        const qv::ui::Control form(this);
        form.setLeft(qv::vb::roundToLong((qv::ui::screenWidth() - form.width()) / 2.0));
        form.setTop(qv::vb::roundToLong((qv::ui::screenHeight() - form.height()) / 2.0));
    });
    lblCaption->setText(strCaption);
    lblAplicacion->setText(strAplicacion);
    lblEjercicio->setText(strEjercicio);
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
