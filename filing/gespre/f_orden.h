// The sort order of a filing job's list: the fields the user may sort by on
// the left, the fields the list is sorted by on the right, first to last.
// It edits the job's colOrden in place; there is no cancel.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace gespre {

class clsGesPresentacion;

class F_ORDEN : public QDialog
{
    Q_OBJECT

public:
    explicit F_ORDEN(QWidget *parent = nullptr);
    ~F_ORDEN() override;

    // True when the sort order changed while the window was open.
    bool booDatosModificados = false;
    // Set before the window is shown. Not owned.
    clsGesPresentacion *objGesPresentacion = nullptr;

    QLabel *lbl[2];
    QListWidget *lst[2];
    // ">", ">>", "<", "<<".
    QPushButton *cmd[4];
    QPushButton *cmdSalir;

    void cmd_Click(int p_intIndex);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void CargarDisponibles();
    void CargarOrdenados();

    bool m_booCargado = false;
};

} // namespace gespre
