// The disclaimer window, laid out by a grid. Its picture is drawn here: a
// shield bearing the form's number.
#include "main/f_escudo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace tolve {
namespace {

// Integer division, so any remainder of the designed measure is dropped.
int pixeles(int p_lngTwips)
{
    return p_lngTwips / qv::ui::kTwipsPerPixel;
}

// Draws on a pixmap of the size given, with the shield's shape in proportion to it. For a picture
// of 200 by 112 the shield takes the middle half of the width, x 50 to 150, and runs from y 6 to
// 106. The application object must exist first, as QPixmap needs it.
QPixmap escudo(const QSize &p_tamano)
{
    QPixmap imagen(p_tamano);
    // A new QPixmap has undefined pixels, so it is cleared before painting; the dialog's grey then
    // shows around the shield.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The 6 pixels above and below leave room for the outline, which is 5 wide and so reaches 2.5
    // beyond the path.
    const QRectF r = QRectF(imagen.rect()).adjusted(p_tamano.width() * 0.25, 6, -p_tamano.width() * 0.25, -6);
    QPainterPath forma;
    forma.moveTo(r.topLeft());
    forma.lineTo(r.topRight());
    // The sides are straight for 55% of the height, then two mirrored curves meet at the middle of
    // the bottom edge. In the 200 by 112 example the sides end at y 61 and the curves meet at
    // (100, 106).
    forma.lineTo(r.right(), r.top() + r.height() * 0.55);
    forma.quadTo(r.right(), r.bottom() - r.height() * 0.12, r.center().x(), r.bottom());
    forma.quadTo(r.left(), r.bottom() - r.height() * 0.12, r.left(), r.top() + r.height() * 0.55);
    forma.closeSubpath();
    p.fillPath(forma, QColor(0, 64, 128));
    p.setPen(QPen(QColor(212, 175, 55), 5));
    p.drawPath(forma);
    p.setPen(QColor(212, 175, 55));
    QFont letra = p.font();
    letra.setBold(true);
    letra.setPixelSize(int(r.height() * 0.3));
    p.setFont(letra);
    // Taking a tenth of the height off the bottom of the box lifts the centred text by a
    // twentieth, towards the shield's wider part.
    p.drawText(r.adjusted(0, 0, 0, -r.height() * 0.1), Qt::AlignCenter, QStringLiteral("847"));
    return imagen;
}

} // namespace

F_ESCUDO::F_ESCUDO(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ESCUDO"));
    // No control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(gris);
    // Labels of one array share an object name and are told apart by the index property. Word wrap
    // makes their height depend on their width, so the final size can be worked out only once the
    // texts are in.
    const auto etiqueta = [this](const char *p_strNombre, int p_intIndice) {
        auto l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(p_strNombre));
        l->setProperty(qv::ui::kIndexProperty, p_intIndice);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    imgEscudo = new QLabel(this);
    imgEscudo->setObjectName(QStringLiteral("imgEscudo"));
    imgEscudo->setPixmap(escudo(QSize(pixeles(4470), pixeles(3570))));
    imgEscudo->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        lblTitulo[i] = etiqueta("lblTitulo", i);
        QFont negrita = lblTitulo[i]->font();
        negrita.setBold(true);
        lblTitulo[i]->setFont(negrita);
    }
    for (int i = 0; i < 4; ++i)
        lblMsg[i] = etiqueta("lblMsg", i);
    cmdAceptar = new QPushButton(QStringLiteral("Onartu/Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto rejilla = new QGridLayout(this);
    rejilla->addWidget(imgEscudo, 0, 0, 1, 2);
    rejilla->addWidget(lblTitulo[0], 1, 0);
    rejilla->addWidget(lblTitulo[1], 1, 1);
    // Panel 0 takes lblMsg 0 and 1, panel 1 takes 2 and 3; showEvent hands out the texts in the
    // same order. Adding a label to the column also makes the frame its parent.
    for (int panel = 0; panel < 2; ++panel) {
        auto marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("fraPanel"));
        marco->setProperty(qv::ui::kIndexProperty, panel);
        marco->setFrameShape(QFrame::Panel);
        marco->setFrameShadow(QFrame::Sunken);
        auto columna = new QVBoxLayout(marco);
        columna->addWidget(lblMsg[2 * panel]);
        columna->addWidget(lblMsg[2 * panel + 1]);
        rejilla->addWidget(marco, 2, panel);
    }
    rejilla->addWidget(cmdAceptar, 3, 0, 1, 2, Qt::AlignCenter);
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnStretch(1, 1);
    resize(pixeles(9090), pixeles(6135));
}

// The strings are copied to the labels at the first show only, so the caller must set them before
// that; later changes to them do not reach the window.
void F_ESCUDO::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        // A label whose text cannot be set keeps its design caption.
        const QString *textos[] = {&strTituloEus, &strTituloCas};
        for (int i = 0; i < 2; ++i)
            qv::trapSilently([&] { lblTitulo[i]->setText(*textos[i]); });
        const QString *mensajes[] = {&strMsgEus1, &strMsgEus2, &strMsgCas1, &strMsgCas2};
        for (int i = 0; i < 4; ++i)
            qv::trapSilently([&] { lblMsg[i]->setText(*mensajes[i]); });
        // The designed size, or what the picture and the wrapped texts need
        // at that width, so that nothing is squeezed; centred on the screen.
        qv::trapSilently([&] { qv::ui::fitToLayout(this, 9090, 6135, qv::ui::Sizing::Resizable, true); });
    }
    QDialog::showEvent(event);
}

} // namespace tolve
