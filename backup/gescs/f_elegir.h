// The window that chooses the copy file to restore: a drive, a folder and a
// file of a file list narrowed by a filter chosen in a drop-down list. It
// reads and writes no file; the caller fills the public fields and the
// filters, shows it modally and reads the outcome from it afterwards.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;

namespace gescs {

class ListaCarpetas;

class F_ELEGIR : public QDialog
{
    Q_OBJECT

public:
    explicit F_ELEGIR(QWidget *parent = nullptr);

    bool booAceptar = false;
    QString strPathDefecto;
    QString strIdioma = QStringLiteral("C");
    // A filter: its pattern and its description in each language. The
    // caller's come before the "*.*" the window adds when it loads.
    void AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus);
    // The accepted folder and file.
    QString strArchivoEscogido() const;

    QComboBox *Unidad;
    ListaCarpetas *Carpeta;
    QListWidget *Archivo;
    QComboBox *cboExtension;
    QPushButton *cmd[2];

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Filtro
    {
        QString EXT, CAS, EUS;
    };

    void Form_Load();
    void Cmd_Click(int p_intIndice);
    void Unidad_Change();
    void Carpeta_Change();
    void cboExtension_Click();

    bool m_booCargado = false;
    QList<Filtro> m_colFiltros;
    QString m_strPatron = QStringLiteral("*.*");
    QString m_strCarpeta;
    QString m_strArchivo;
};

} // namespace gescs
