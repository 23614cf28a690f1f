// The return entry window: one return of form 847 of one taxpayer, bound to
// the return object "DEC847" through the screen "F_DECLARACION847". Leaving
// a changed box recalculates the return; accept calculates, validates and
// stores it; print and filing file hand the window's objects to the filing
// bridge without storing them. Its opener waits while booActivo is True and
// then reads DatosGrabados.
#pragma once

#include <QWidget>

#include <memory>

#include "data/gesodao/objetomem.h"
#include "main/clsdeclaracion.h"
#include "main/globales.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace ctltextbox {
class ctlTextBox;
}

namespace tolve {

class F_DECLARACION847 : public QWidget
{
    Q_OBJECT

public:
    explicit F_DECLARACION847(Globales &p_Globales, QWidget *parent = nullptr);
    ~F_DECLARACION847() override;

    QString strIdioma = QStringLiteral("C");
    QString strNombre = QStringLiteral("F_DECLARACION847");
    gesodao::colObjetosMEM Datos;
    std::shared_ptr<gesodao::colObjetosMEM> DatosGrabados;
    bool booAlta = false;
    bool booAceptado = false;
    bool booActivo = false;

    // The boxes by their index in the control array: 0 to 36 and 80.
    static constexpr int kCajas = 81;
    ctltextbox::ctlTextBox *txt[kCajas] = {};
    QLabel *Lbl[39] = {};
    QLabel *LblDato[4] = {};
    QLabel *lblTitulo[1] = {};
    QLabel *imgEscudo = nullptr;
    QFrame *fra[1] = {};
    QGroupBox *Frame1[1] = {};
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QCheckBox *chk[3] = {};
    QPushButton *cmd[4] = {};
    QMenuBar *Mnuvacio = nullptr;

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

signals:
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ObtenerDatosPantalla(gesodao::colObjetosMEM &p_Datos);
    bool CalcularDeclaracion(gesodao::colObjetosMEM &p_Datos);
    bool MostrarDatosPantalla(gesodao::colObjetosMEM &p_Datos);
    void PresentarOImprimir(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo, bool &p_booFallo);
    void Descargar();
    QList<ctltextbox::ctlTextBox *> cajas() const;

    Globales &g;
    clsDeclaracion objDeclaracion;
    bool booDatosCambiados = false;
    // Something differs from the stored return: a new one, or a box
    // changed since the window showed it.
    bool m_booSinGrabar = false;
    bool m_booMostrando = false;
    bool m_booDescargado = false;
};

} // namespace tolve
