// The contact window. Its layout is in twips, as its lines are moved by
// their tops; the captions are "#" until the screen definitions apply.
#include "main/f_attcon.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "main/pantallas.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"

namespace tolve {
namespace {

constexpr int kAncho = 6615;
constexpr int kAlto = 4290;
constexpr int kMargen = 120;
constexpr int kAnchoTitulo = 2400;
constexpr int kAltoFila = 270;

// The tops of the rows, in twips: the heading, a line, the administration's
// block (title and four rows), a line, the help desk's block, a line, the
// cost note.
constexpr int kCabecera = 60;
constexpr int kLinea1 = 390;
constexpr int kBloque1 = 450;
constexpr int kLinea2 = 1860;
constexpr int kBloque2 = 1920;
constexpr int kLinea3 = 3330;
constexpr int kNota = 3390;

void colocar(QWidget *p_Control, int p_lngIzquierda, int p_lngArriba, int p_lngAncho, int p_lngAlto)
{
    const qv::ui::Control c(p_Control);
    c.setLeft(p_lngIzquierda);
    c.setTop(p_lngArriba);
    c.setWidth(p_lngAncho);
    c.setHeight(p_lngAlto);
}

int top(QWidget *p_Control)
{
    return qv::ui::Control(p_Control).top();
}

void ponerTop(QWidget *p_Control, int p_lngArriba)
{
    qv::ui::Control(p_Control).setTop(p_lngArriba);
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

    const int ancho = kAncho - 2 * kMargen - 30;
    colocar(Lbl[0], kMargen, kCabecera, ancho, kAltoFila);
    for (int linea : {kLinea1, kLinea2, kLinea3}) {
        auto raya = new QFrame(this);
        raya->setFrameShape(QFrame::HLine);
        raya->setFrameShadow(QFrame::Sunken);
        colocar(raya, kMargen, linea, ancho, 30);
    }
    // Each block: its title, then Monday, Friday, telephone and e-mail.
    const int filas[2][4][2] = {{{5, 0}, {6, 1}, {2, 2}, {3, 3}}, {{9, 4}, {8, 5}, {11, 6}, {10, 7}}};
    const int titulos[2] = {4, 7};
    const int bloques[2] = {kBloque1, kBloque2};
    for (int b = 0; b < 2; ++b) {
        colocar(Lbl[titulos[b]], kMargen, bloques[b], ancho, kAltoFila);
        for (int f = 0; f < 4; ++f) {
            const int arriba = bloques[b] + (f + 1) * (kAltoFila + 60);
            colocar(Lbl[filas[b][f][0]], kMargen, arriba, kAnchoTitulo, kAltoFila);
            colocar(LblDat[filas[b][f][1]], kMargen + kAnchoTitulo + 120, arriba, ancho - kAnchoTitulo - 120,
                    kAltoFila);
        }
    }
    colocar(Lbl[1], kMargen, kNota, ancho, 2 * kAltoFila);
    qv::ui::Control(this).setWidth(kAncho);
    qv::ui::Control(this).setHeight(kAlto);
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
    if (!booModoLV)
        return;
    qv::trap(kTitulo, [&] {
        for (QLabel *viernes : {Lbl[6], Lbl[8], LblDat[1], LblDat[5]})
            viernes->hide();
        // Each line takes the top of the one above it, read before it is overwritten.
        const auto subir = [](QLabel *p_Titulo, QLabel *p_Dato, QLabel *p_Arriba) {
            const int arriba = top(p_Arriba);
            ponerTop(p_Titulo, arriba);
            ponerTop(p_Dato, arriba);
        };
        subir(Lbl[3], LblDat[3], Lbl[2]);
        subir(Lbl[2], LblDat[2], Lbl[6]);
        subir(Lbl[6], LblDat[1], Lbl[5]);
        subir(Lbl[10], LblDat[7], Lbl[11]);
        subir(Lbl[11], LblDat[6], Lbl[8]);
        subir(Lbl[8], LblDat[5], Lbl[9]);
    });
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
