// The choice of installation type on the first run: a network installation
// or not. It has no close box and ends only with "Continuar": neither the
// window manager nor Escape closes it, so the first run cannot go on
// without a choice.
#pragma once

#include <QDialog>

class QRadioButton;

namespace tolve {

// The band across the top of the installation windows: a small picture and
// "Instalación en Red", white bold on dark blue.
QWidget *crearCabeceraRed(QWidget *p_Padre);

class F_RED : public QDialog
{
    Q_OBJECT

public:
    explicit F_RED(QWidget *parent = nullptr);

    // True when the window was closed with "Instalación en Red" chosen.
    bool booRed = false;

    // optTipo(0) "Instalación NO de Red" (chosen when the window opens),
    // optTipo(1) "Instalación en Red".
    QRadioButton *optTipo[2];

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdContinuar_Click();
    bool m_booCerrar = false;
};

} // namespace tolve
