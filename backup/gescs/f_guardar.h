// The window that names the copy file to make: a drive, a folder and a file
// name typed in, which the window turns into a name with the extension
// ".KWE". It reads and writes no file; the caller fills the public fields,
// shows it modally and reads the outcome from it afterwards.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gescs {

class ListaCarpetas;

class F_GUARDAR : public QDialog
{
    Q_OBJECT

public:
    explicit F_GUARDAR(QWidget *parent = nullptr);

    // True only after the user accepted.
    bool booAceptar = false;
    // The folder shown first; empty leaves the lists on the first drive.
    QString strPathDefecto;
    // The name shown first.
    QString strArchivoDefecto;
    // "E" Basque, anything else Spanish.
    QString strIdioma = QStringLiteral("C");
    // The accepted folder and name: the name up to its first point, and
    // ".KWE".
    QString strArchivoEscogido() const;

    QComboBox *Unidad;
    ListaCarpetas *Carpeta;
    QLineEdit *txtArchivo;
    // 0 accepts, 1 cancels.
    QPushButton *cmd[2];

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmd_Click(int p_intIndice);
    void Unidad_Change();
    void txtArchivo_Change();

    bool m_booCargado = false;
    QString m_strCarpeta;
    QString m_strArchivo;
};

} // namespace gescs
