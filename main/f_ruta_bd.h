// The network folder of a network installation: typed or chosen with
// "Examinar", made with every missing parent on "&Aceptar". The folder must
// be absolute; it keeps the case it was typed or chosen with. It has no
// close box; Escape is "&Cancelar".
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tolve {

class F_RUTA_BD : public QDialog
{
    Q_OBJECT

public:
    explicit F_RUTA_BD(QWidget *parent = nullptr);

    bool booAceptado = false;
    QString strRuta;
    // Not used by the window.
    QString strIdioma = QStringLiteral("C");

    QLineEdit *txtRuta;
    QPushButton *cmdExaminar;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

private:
    void cmdExaminar_Click();
    void cmdAceptar_Click();
};

} // namespace tolve
