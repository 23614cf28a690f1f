// A window for the control manager: a form of a known size in twips with a
// control of each kind the manager meets (text, label, button, check box, an
// array of option buttons in a frame, a line, a timer, a menu).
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

#include "common/testing/windowfixture.h"

namespace manejadorcontroles::testing {

using namespace common_testing;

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

} // namespace manejadorcontroles::testing
