/*
 * Builds a small modal dialog with two number boxes and gives their values back to the caller as
 * 64-bit integers. The constructor makes the widgets, lays them out and connects the two buttons;
 * the texts are loaded once, when the window is first shown, so objGestorImportacion has to be set
 * before that. Typed text is reduced to plain digits by strNumero, both when a box loses the focus
 * and again on acceptance. The caller reads lngPosicion and lngLongitud after the dialog closes,
 * and booAceptado tells whether they were accepted.
 */
#include "import/gesimpordao/f_mod_campo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "import/gesimpordao/clsgesimportacion.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace gesimpordao {

namespace {

// The labels of a group share one object name, so the index property is what tells them apart.
// Plain text format shows any markup in a description literally; a null tag leaves the tag
// property unset.
QLabel *etiqueta(QWidget *padre, const char *nombre, int indice, const char *tag)
{
    auto *l = new QLabel(padre);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setProperty(qv::ui::kIndexProperty, indice);
    if (tag)
        l->setProperty(qv::ui::kTagProperty, QString::fromLatin1(tag));
    return l;
}

} // namespace

QString F_MOD_CAMPO::strNumero(const QString &p_strTexto)
{
    // Counts the ASCII digits at the start and stops at the first other character: "012a" gives n
    // = 3 and then "12", while "-5" and "abc" give n = 0 and so "0".
    qsizetype n = 0;
    while (n < p_strTexto.size() && p_strTexto.at(n) >= u'0' && p_strTexto.at(n) <= u'9')
        ++n;
    // Leading zeros go; so many digits that they make no number give 0.
    bool booNumero = false;
    // Eighteen digits always fit in a qint64, so the conversion can fail only on an empty prefix.
    const qint64 lngValor = p_strTexto.left(std::min<qsizetype>(n, 18)).toLongLong(&booNumero);
    return booNumero && n <= 18 ? QString::number(lngValor) : QStringLiteral("0");
}

F_MOD_CAMPO::F_MOD_CAMPO(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_MOD_CAMPO"));
    setModal(true);
    const char *tags[7] = {"M_REGISTRO",       "M_CAMPO",           "M_POSICION_INICIAL", "M_LONGITUD",
                           "M_AVISO_POSICION", "M_LONGITUD_MAXIMA", "M_AVISO_LONGITUD"};
    for (int i = 0; i < 7; ++i)
        lbl[i] = etiqueta(this, "lbl", i, tags[i]);
    for (int i = 0; i < 4; ++i)
        lblDato[i] = etiqueta(this, "lblDato", i, nullptr);
    for (int i = 0; i < 2; ++i) {
        txt[i] = new QLineEdit(this);
        txt[i]->setObjectName(QStringLiteral("txt"));
        txt[i]->setProperty(qv::ui::kIndexProperty, i);
        txt[i]->setAlignment(Qt::AlignCenter);
        txt[i]->installEventFilter(this);
    }
    const char *botones[2] = {"M_ACEPTAR", "M_CANCELAR"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(this);
        cmd[i]->setObjectName(QStringLiteral("cmd"));
        cmd[i]->setProperty(qv::ui::kIndexProperty, i);
        cmd[i]->setProperty(qv::ui::kTagProperty, QString::fromLatin1(botones[i]));
        cmd[i]->setAutoDefault(false);
    }
    auto rejilla = new QGridLayout(this);
    rejilla->addWidget(lbl[0], 0, 0);
    rejilla->addWidget(lblDato[0], 0, 1, 1, 2);
    rejilla->addWidget(lbl[1], 1, 0);
    rejilla->addWidget(lblDato[1], 1, 1);
    rejilla->addWidget(lblDato[2], 1, 2);
    rejilla->addWidget(lbl[2], 2, 0);
    rejilla->addWidget(txt[0], 2, 1);
    rejilla->addWidget(lbl[4], 3, 0, 1, 3);
    rejilla->addWidget(lbl[3], 4, 0);
    rejilla->addWidget(txt[1], 4, 1);
    rejilla->addWidget(lbl[5], 5, 0);
    rejilla->addWidget(lblDato[3], 5, 1);
    rejilla->addWidget(lbl[6], 6, 0, 1, 3);
    auto fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(cmd[0]);
    fila->addWidget(cmd[1]);
    rejilla->addLayout(fila, 7, 0, 1, 3);
    // Both boxes are normalized here too, so the result does not depend on a focus change having
    // happened before the click.
    connect(cmd[0], &QPushButton::clicked, this, [this] {
        txt[0]->setText(strNumero(txt[0]->text()));
        txt[1]->setText(strNumero(txt[1]->text()));
        lngPosicion = txt[0]->text().toLongLong();
        lngLongitud = txt[1]->text().toLongLong();
        booAceptado = true;
        accept();
    });
    connect(cmd[1], &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

F_MOD_CAMPO::~F_MOD_CAMPO() = default;

void F_MOD_CAMPO::showEvent(QShowEvent *event)
{
    if (!m_booCargado) {
        // Set before loading, so a load that fails or returns early is not tried again at the next
        // show.
        m_booCargado = true;
        qv::trap(QStringLiteral("Form Load"), [&] {
            if (!objGestorImportacion || !objGestorImportacion->objGestorMensajes)
                return;
            // The caption is kept aside and put back after the messages are loaded, so the one the
            // caller gave survives.
            const QString strCaption = windowTitle();
            objGestorImportacion->objGestorMensajes->CargarMensajes(qv::ui::Window(this), QString());
            setWindowTitle(strCaption);
        });
    }
    QDialog::showEvent(event);
}

bool F_MOD_CAMPO::eventFilter(QObject *watched, QEvent *event)
{
    for (QLineEdit *t : txt) {
        if (watched != t)
            continue;
        // Queued because a mouse click places the cursor after the focus event; selecting at once
        // would be undone by that click.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(t, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            t->setText(strNumero(t->text()));
    }
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace gesimpordao
