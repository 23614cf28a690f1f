// A window for the control manager: a form of a known size in twips with a
// control of each kind the manager meets (text, label, button, check box, an
// array of option buttons in a frame, a line, a timer, a menu), the
// message-box recorder, and the boxes as "title | style | prompt" lines.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

#include "platform/testing/messageboxrecorder.h"
#include "platform/ui/window.h"

namespace manejadorcontroles::testing {

using qv::ui::Control;
using qv::ui::Window;

template <class W, class P> W *named(P *parent, const char *name, int index = -1)
{
    auto w = new W(parent);
    w->setObjectName(name);
    if (index >= 0)
        w->setProperty(qv::ui::kIndexProperty, index);
    return w;
}

struct Form
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit *txtNombre = named<QLineEdit>(form.get(), "txtNombre");
    QLabel *lblTitulo = named<QLabel>(form.get(), "lblTitulo");
    QPushButton *cmdAceptar = named<QPushButton>(form.get(), "cmdAceptar");
    QCheckBox *chkActivo = named<QCheckBox>(form.get(), "chkActivo");
    QGroupBox *fraTipo = named<QGroupBox>(form.get(), "fraTipo");
    QRadioButton *opt0 = named<QRadioButton>(fraTipo, "optTipo", 0);
    QRadioButton *opt1 = named<QRadioButton>(fraTipo, "optTipo", 1);
    QFrame *linSeparador = named<QFrame>(form.get(), "linSeparador");
    QTimer *tmrReloj = named<QTimer>(form.get(), "tmrReloj");
    QMenuBar *bar = new QMenuBar(form.get());
    QMenu *mnuArchivo = bar->addMenu("&Archivo");

    // The form's size in twips.
    Form(int width = 9000, int height = 6000)
    {
        form->setObjectName("frmPrueba");
        linSeparador->setFrameShape(QFrame::HLine);
        mnuArchivo->setObjectName("mnuArchivo");
        window().setWidth(width);
        window().setHeight(height);
    }
    Window window() const { return Window(form.get()); }
    Control operator[](const char *name) const { return window().control(name); }
};

inline QStringList boxes(const qv::testing::MessageBoxRecorder &recorder)
{
    QStringList out;
    for (const qv::MessageBoxRequest &b : recorder.boxes())
        out << b.title + QStringLiteral(" | ") + QString::number(b.style) + QStringLiteral(" | ") + b.prompt;
    return out;
}

inline QString line(const QString &title, int style, const QString &prompt)
{
    return title + QStringLiteral(" | ") + QString::number(style) + QStringLiteral(" | ") + prompt;
}

} // namespace manejadorcontroles::testing

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(" ;; ").toStdString() << '}';
}
