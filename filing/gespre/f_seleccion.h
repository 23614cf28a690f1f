// The selection screen of a filing job: the returns of the job's list, its
// filter drop-downs and sort order, the printed list, and the buttons that
// hand the selected returns to the main program's filing object to print
// them, to write the electronic filing file or to change a payment form.
// The job shows it modeless and waits until it has gone (booActivo False).
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

#include "common/listview/clslistview.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace gespre {

class clsGesPresentacion;

class F_SELECCION : public QWidget
{
    Q_OBJECT

public:
    explicit F_SELECCION(QWidget *parent = nullptr);
    ~F_SELECCION() override;

    // The job; set before the screen is shown. Not owned.
    clsGesPresentacion *objGesPresentacion = nullptr;
    // True from creation until the screen is closed.
    bool booActivo = true;

    // Prints every row of the job's list as loaded, in plain fixed-pitch
    // text, on the default printer.
    void ImprimirLista();

    QFrame *fra;
    QList<QLabel *> lblCombo;
    QList<QComboBox *> cboSeleccion;
    QPushButton *cmdSelAll;
    QPushButton *cmdImprimirLista;
    QTreeWidget *lstPresentacion;
    QLabel *lbl[5];
    QPushButton *cmd[5];

    // What a button press does, as the press itself (also for tests).
    void cmd_Click(int p_intIndex);
    void cboSeleccion_Click(int p_intIndex);

signals:
    void descargada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void InicializarPantalla();
    void CargarLista();
    void RecargarCombos();
    void EjecutarPresentacion(int p_intIndex);
    void CambiarFormaPago();
    QString strCabeceraLista();
    QString strLineaDeclaracion(const registrobas::RegistroBAS &p_colDeclaracion);

    std::unique_ptr<listview::clsListView> m_objListView;
    listview::ListaNumeros m_colSeleccionados;
    QHBoxLayout *m_filtros;
    bool m_booCargando = false;
    bool m_booProcesando = false;
    bool m_booCargado = false;
};

} // namespace gespre
