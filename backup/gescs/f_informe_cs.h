// The backup content report: the path and date of the copy file, the
// presenter's data when its query is registered, and the list of the
// declarants the copy holds with their number, which the user accepts (and
// confirms once more) or cancels. The list's columns are the rows of
// COPIASEGURIDAD_CAMPOS of the program's data base, its rows those of the
// copy's stored query RESUMEN_DECLARANTES; a click on a column header sorts
// by that column (amounts as numbers), a second one on the same column the
// other way. Its column widths are kept in the INI file given. Shown
// without blocking; it says when it is no longer active (BooActivo,
// cerrada()).
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/store/database.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace gescs {

class F_INFORME_CS : public QDialog
{
    Q_OBJECT

public:
    explicit F_INFORME_CS(QWidget *parent = nullptr);
    ~F_INFORME_CS() override;

    QString strNombre = QStringLiteral("COPIASEGURIDAD_CAMPOS");
    bool booAceptar = false;
    QString strBDE;
    QString strBDL;
    QString strConfiguracion;
    QString strRutaCs;
    // True from the start of the load until the window is closed.
    bool BooActivo = false;
    // The queries registered, shared with the caller.
    std::shared_ptr<registrobas::ListaNombres> colConsultas;
    QString strTituloListaElementos;
    QString strTituloNumElementos;

    QString strIdioma() const { return m_strIdioma; }
    // Also the base of the window's texts: 200 for "E", 100 otherwise.
    void setStrIdioma(const QString &p_strIdioma);

    // The controls, by their names and indexes.
    QLabel *Lbl[5];
    QLabel *LblDato[3];
    QGroupBox *Fra;
    QTreeWidget *LtCS;
    QPushButton *Cmd[2];

    // The declarant rows, in the order shown.
    const registrobas::ListaRegistros &colDeclarantes() const;
    // As a click on a column header (1-based) sorts.
    void LtCS_ColumnClick(int p_intColumna);

    // The text of the window's string table.
    static QString strTexto(int p_intNumero);

signals:
    void cerrada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Estado;

    void Form_Load();
    bool booInicializarInforme();
    void CargarMensajes();
    bool booCargarColumnas(const qv::store::DatabaseRef &p_Dtb);
    bool booCargarPresentador(const qv::store::DatabaseRef &p_Dtb);
    bool booCargarDeclarantes(const qv::store::DatabaseRef &p_Dtb);
    void LLenarLista();
    registrobas::RegistroBAS FormatearImportes(const registrobas::RegistroBAS &p_Fila) const;
    void Cmd_Click(int p_intIndice);

    QString m_strIdioma = QStringLiteral("C");
    int m_intBase = 100;
    bool m_booCargado = false;
    bool m_booDescargado = false;
    std::unique_ptr<Estado> m;
};

} // namespace gescs
