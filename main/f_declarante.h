// The window in which a taxpayer is created or changed, bound to the
// taxpayer object "DECLARANTE" through the screen "F_DECLARANTE": its
// personal data, address, activity and bank account. Some boxes are checked
// as they are left (a NIF that exists already, the street type, the
// province, the postal code); Aceptar validates and stores the taxpayer.
// The taxpayer list opens it and waits for booActivo to turn False, then
// reads DatosGrabados.
#pragma once

#include <QDialog>

#include "data/gesodao/objetomem.h"
#include "main/clsdeclarante.h"
#include "main/globales.h"

class QLabel;
class QPushButton;

namespace ctltextbox {
class ctlTextBox;
}

namespace tolve {

class F_DECLARANTE : public QDialog
{
    Q_OBJECT

public:
    explicit F_DECLARANTE(Globales &p_Globales, QWidget *parent = nullptr);
    ~F_DECLARANTE() override;

    QString strIdioma = QStringLiteral("C");
    QString strNombre = QStringLiteral("F_DECLARANTE");
    gesodao::colObjetosMEM Datos;
    // Null until Aceptar stored the taxpayer.
    std::shared_ptr<gesodao::colObjetosMEM> DatosGrabados;
    bool booActivo = false;

    static constexpr int kCajas = 18;
    ctltextbox::ctlTextBox *txt[kCajas];
    QLabel *lbl[15];
    QPushButton *cmdL[2];
    QPushButton *cmd[2];

    // Loads the window and shows it modeless.
    void Mostrar();
    void cmd_Click(int p_intIndice);
    void cmdL_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

signals:
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Descargar();
    bool PasarPantallaAMemoria(gesodao::colObjetosMEM &p_Datos);
    bool PasarMemoriaAPantalla(gesodao::colObjetosMEM &p_Datos);

    Globales &g;
    clsDeclarante m_Declarante;
    bool m_booNuevo = false;
    bool m_booCambiado = false;
    bool m_booNifCambiado = false;
    bool m_booDescargado = false;
};

} // namespace tolve
