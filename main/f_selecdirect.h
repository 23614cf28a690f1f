// The folder chooser, in Spanish or Basque: a list of the folders of the
// current folder (one click moves into one, ".." back up), a list of the
// file systems to start from, the current path (shortened with ".." when it
// is wider than its frame), and "Seleccionar", "Cancelar" and "Crear
// Carpeta", which asks for the new folder's name.
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tolve {

class F_SELECDIRECT : public QDialog
{
    Q_OBJECT

public:
    explicit F_SELECDIRECT(QWidget *parent = nullptr);

    bool booAceptado = false;
    QString strPath;
    // The starting folder; the first file system when empty.
    QString strArchivoDefecto;
    QString strIdioma = QStringLiteral("C");

    // The folder the list has open.
    QString strCarpetaLista() const { return m_strCarpeta; }
    // The path label's text.
    QString strEtiquetaRuta() const;

    // lblEtiqueta(0) heading of the folder list, (1) the path, (2) heading of
    // the file systems; cmdBoton(0) Seleccionar, (1) Cancelar, (2) Crear Carpeta.
    QLabel *lblEtiqueta[3];
    QPushButton *cmdBoton[3];
    QListWidget *dirCarpetas;
    QComboBox *drvUnidades;
    QFrame *fraMarco;

    // The path as the label shows it within the width: the part up to and
    // including the first separator kept, then folder names after it
    // replaced by ".." from the left, one at a time, until it fits or only
    // the last name is left.
    static QString strAcortarRuta(const QString &p_strRuta, const std::function<bool(const QString &)> &p_cabe);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void abrirCarpeta(const QString &p_strCarpeta);
    void mostrarRuta(const QString &p_strRuta);
    void dirCarpetas_Click(QListWidgetItem *p_Item);
    void drvUnidades_Change();
    void cmdBoton_Click(int p_intIndice);

    QString m_strCarpeta;
    QString m_strRutaMostrada;
    bool m_booCargado = false;
};

} // namespace tolve
