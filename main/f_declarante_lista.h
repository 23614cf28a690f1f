// The taxpayer list: every taxpayer command starts here (new, modify under
// the taxpayer's lock, delete, the taxpayer's returns, the NIF change under
// exclusive access, the attached documents pre-filled with the taxpayer). An MDI child shown maximised; while a command
// waits for a window it opened, the list's controls are disabled and its commands do nothing.
#pragma once

#include <QWidget>

#include <memory>

#include "data/gesodao/objetomem.h"
#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/globales.h"
#include "main/ventanalista.h"

class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace gespan {
class clsControladorGrid;
}

namespace tolve {

class LanzadorListas;
class clsGestorRed;

class F_DECLARANTE_LISTA : public VentanaLista
{
    Q_OBJECT

public:
    explicit F_DECLARANTE_LISTA(LanzadorListas &p_Lanzador, QWidget *parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    QTableWidget *grdDeclarantes;
    QPushButton *cmd[7];
    QMenuBar *Mnu;
    QMenu *mnuOtrasOpciones;
    QAction *mnuDAdjuntos[4] = {};

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void RecargarLista(const QString &p_strNif);
    // The pop-up's attached documents (1 to 3), pre-filled with the selected
    // taxpayer.
    void mnuDAdjuntos_Click(int p_intIndice);

private:
    bool booDeclaranteSeleccionado(QString &p_strNif, QString &p_strNifSiguiente) const;
    // The taxpayer's lock, or the message that another copy holds it.
    bool booBloquear(clsGestorRed *p_Red, const QString &p_strNif);
    void Modificar(const QString &p_strNif, bool p_booNuevo, QString &p_strNifFinal);
    void Borrar(const QString &p_strNif, const QString &p_strNifSiguiente);
    void Declaraciones(const QString &p_strNif);
    void ModificarNif(const QString &p_strNif);

    LanzadorListas &m_Lanzador;
    Globales &g;
    std::unique_ptr<gespan::clsControladorGrid> m_Grid;
    clsDeclarante m_Declarante;
    clsDeclaracion m_Declaracion;
};

} // namespace tolve
