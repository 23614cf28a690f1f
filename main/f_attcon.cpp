// The contact window. It is laid out by a grid (row titles right-aligned in
// the first column, values in the second), so every text shows whole in
// either language at any font; it takes the size its texts need, at least
// the designed size. The Friday rows, when hidden, leave no gap: the rows
// below them move up.
#include "main/f_attcon.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "main/pantallas.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace tolve {
namespace {

// The designed size, in twips.
constexpr int kAncho = 6615;
constexpr int kAlto = 4290;

QFrame *raya(QWidget *p_Padre)
{
    auto linea = new QFrame(p_Padre);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

} // namespace

F_ATTCON::F_ATTCON(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ATTCON"));
    setWindowTitle(QStringLiteral("#"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    const QString tags[12] = {QStringLiteral("INFORMACION"), QStringLiteral("COSTO"),    QStringLiteral("TELEFONO"),
                              QStringLiteral("EMAIL"),       QStringLiteral("IMPUESTO"), QStringLiteral("LUNES"),
                              QStringLiteral("VIERNES"),     QStringLiteral("PROGRAMA"), QStringLiteral("VIERNES"),
                              QStringLiteral("LUNES"),       QStringLiteral("EMAIL"),    QStringLiteral("TELEFONO")};
    for (int i = 0; i < 12; ++i) {
        Lbl[i] = new QLabel(QStringLiteral("#"), this);
        Lbl[i]->setObjectName(QStringLiteral("Lbl"));
        Lbl[i]->setProperty(qv::ui::kIndexProperty, i);
        Lbl[i]->setProperty(qv::ui::kTagProperty, tags[i]);
        Lbl[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const QString tagsDat[8] = {QStringLiteral("KWE_HOR_LJ"),    QStringLiteral("KWE_HOR_V"),
                                QStringLiteral("KWE_TEL"),       QStringLiteral("KWE_EMAIL"),
                                QStringLiteral("VORSTA_HOR_LJ"), QStringLiteral("VORSTA_HOR_V"),
                                QStringLiteral("VORSTA_TEL"),    QStringLiteral("VORSTA_EMAIL")};
    for (int i = 0; i < 8; ++i) {
        LblDat[i] = new QLabel(QStringLiteral("#"), this);
        LblDat[i]->setObjectName(QStringLiteral("LblDat"));
        LblDat[i]->setProperty(qv::ui::kIndexProperty, i);
        LblDat[i]->setProperty(qv::ui::kTagProperty, tagsDat[i]);
        LblDat[i]->setAlignment(Qt::AlignCenter);
        LblDat[i]->setAutoFillBackground(true);
        QPalette blanco = LblDat[i]->palette();
        blanco.setColor(QPalette::Window, Qt::white);
        LblDat[i]->setPalette(blanco);
    }
    const auto negrita = [](QLabel *l, const QColor &color) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    };
    negrita(Lbl[4], QColor(0, 0, 128));
    negrita(Lbl[7], QColor(0, 100, 0));
    for (int i : {3, 7}) {
        QFont f = LblDat[i]->font();
        f.setBold(true);
        f.setUnderline(true);
        LblDat[i]->setFont(f);
        LblDat[i]->setCursor(Qt::PointingHandCursor);
        LblDat[i]->installEventFilter(this);
    }
    negrita(LblDat[7], QColor(0, 100, 0));
    QFont nota = Lbl[1]->font();
    nota.setItalic(true);
    nota.setPointSizeF(nota.pointSizeF() * 0.85);
    Lbl[1]->setFont(nota);
    Lbl[0]->setAlignment(Qt::AlignCenter);
    Lbl[1]->setAlignment(Qt::AlignCenter);
    Lbl[1]->setWordWrap(true);
    for (QLabel *l : {Lbl[4], Lbl[7]})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Top to bottom: the heading, a line, each block (its title, then
    // Monday, Friday, telephone and e-mail) followed by a line, the cost note.
    auto rejilla = new QGridLayout(this);
    rejilla->setColumnStretch(1, 1);
    int fila = 0;
    rejilla->addWidget(Lbl[0], fila++, 0, 1, 2);
    rejilla->addWidget(raya(this), fila++, 0, 1, 2);
    const int filas[2][4][2] = {{{5, 0}, {6, 1}, {2, 2}, {3, 3}}, {{9, 4}, {8, 5}, {11, 6}, {10, 7}}};
    const int titulos[2] = {4, 7};
    for (int b = 0; b < 2; ++b) {
        rejilla->addWidget(Lbl[titulos[b]], fila++, 0, 1, 2);
        for (const auto &[titulo, dato] : filas[b]) {
            rejilla->addWidget(Lbl[titulo], fila, 0);
            rejilla->addWidget(LblDat[dato], fila++, 1);
        }
        rejilla->addWidget(raya(this), fila++, 0, 1, 2);
    }
    rejilla->addWidget(Lbl[1], fila, 0, 1, 2);
    qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, false);
}

void F_ATTCON::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ATTCON::Form_Load()
{
    const QString kTitulo = QStringLiteral("Form load");
    qv::trap(kTitulo, [&] { AplicarPantalla(this, strPantalla, strIdioma, true); });
    // The grid closes the gap the hidden rows leave.
    if (booModoLV) {
        qv::trap(kTitulo, [&] {
            for (QLabel *viernes : {Lbl[6], Lbl[8], LblDat[1], LblDat[5]})
                viernes->hide();
        });
    }
    // Centred at the size its texts give it.
    qv::trap(kTitulo, [&] { qv::ui::fitToLayout(this, kAncho, kAlto, qv::ui::Sizing::Fixed, true); });
}

bool F_ATTCON::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The result is not checked.
        if (auto etiqueta = qobject_cast<QLabel *>(watched))
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + etiqueta->text()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tolve
