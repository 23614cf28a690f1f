// The returns of one taxpayer, one row per stored return: a new return for
// a chosen exercise and period, a return opened for changing, deleted or
// moved to another exercise and period (under exclusive use of the user
// data base, turned exclusive and back in place on the open handle). An MDI
// child; while a command waits for the window it opened, the other commands
// do nothing.
#pragma once

#include <QWidget>

#include <memory>

#include "data/gesodao/objetomem.h"
#include "main/clsdeclaracion.h"
#include "main/globales.h"
#include "main/ventanalista.h"

class QPushButton;
class QTableWidget;

namespace gespan {
class clsControladorGrid;
}

namespace tolve {

class LanzadorListas;

class F_DECLARACION_LISTA : public VentanaLista
{
    Q_OBJECT

public:
    explicit F_DECLARACION_LISTA(LanzadorListas &p_Lanzador, QWidget *parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    QTableWidget *grdDEclaraciones;
    QPushButton *cmd[5];

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void RecargarLista(qint32 p_lngEjercicio, qint32 p_lngContador);

private:
    // The change of period under exclusive use of the user data base; the
    // exercise and period are those the return ends with.
    void CambiarPeriodo(const QString &p_strNif, QString &p_strPeriodo, qint32 &p_lngEjercicio, qint32 p_lngContador);

    LanzadorListas &m_Lanzador;
    Globales &g;
    std::unique_ptr<gespan::clsControladorGrid> m_Grid;
    clsDeclaracion m_Declaracion;
};

// The end of the program when the user data base cannot be shared again:
// the main window and the managers go in order, this copy's slot and locks
// with them. Replaced in tests.
using FinPrograma = void (*)();
void setFinPrograma(FinPrograma p_Fin);

} // namespace tolve
