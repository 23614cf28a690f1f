// The search for a data base file by hand: a text box with the file's path,
// "Examinar" (the common dialog) and "&Aceptar", which takes only an
// existing file named like the one proposed (case aside). For the recovery
// of last year's data its texts are fixed and Spanish; for general use the
// caller gives the title and the message, and Basque buttons for "E".
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolve {

class F_BUSCAR_BD : public QDialog
{
    Q_OBJECT

public:
    explicit F_BUSCAR_BD(QWidget *parent = nullptr);

    // In: the file proposed (its full path); out: the file accepted.
    QString strBDE;
    QString strAplicacion;
    bool booRecuperarAnoAnterior = true;
    QString strTitulo;
    QString strMensaje;
    QString strFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb");
    QString strErrorNombreFichero = QStringLiteral("Nombre de Fichero incorrecto.");
    QString strErrorFicheroInexistente = QStringLiteral("No existe el fichero.");
    bool booAceptado = false;
    QString strIdioma = QStringLiteral("C");

    // lblEtiqueta(0) the message, (1) the note; cmdBoton(0) Examinar,
    // (1) Aceptar, (2) Cancelar.
    QLabel *lblEtiqueta[2];
    QLineEdit *txtRuta;
    QPushButton *cmdBoton[3];

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmdBoton_Click(int p_intIndice);
    bool m_booCargado = false;
};

} // namespace tolve
