// The print options of an attached document: place and date of signature,
// copies and printer (the copies for the administration exist but the
// library hides them). The place, the copies and the printer are remembered
// in KWE.INI, section "OPCIONES IMPRESION", shared with the other help
// programs; the date is today's at each showing. The caller sets strIdioma
// and booAdministracion, shows it modally and, when booAceptarPulsado is
// True, reads "LOC", "FEC", "IMP" and "INT" through strValorParametro.
// Aceptar keeps the window open unless the copies that print are 1 to 99.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "common/qlm_opcimp.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace daqv06 {

// Its keys are "LOC", "FEC", "IMP", "INT" and "ADM".
class F_IMPRESORA : public QLM_OPCIMP::VentanaOpciones
{
public:
    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    bool booAdministracion = true;

    // Controls, for the tests' scripts.
    QFrame *fraDatos;
    QLabel *lblFecha;
    QLabel *lblLocalidad;
    QLabel *lblCopias;
    QLabel *lblCopiasAdm;
    QLabel *lblImpresora;
    QLineEdit *txtFecha;
    QLineEdit *txtLocalidad;
    QLineEdit *txtCopias;
    QLineEdit *txtCopiasAdm;
    QComboBox *cboImpresoras;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Form_Load() override;

private:
    void CargarOpcionesINI();
    void GuardarOpcionesINI();
    void ValoresAPantalla();
    void PantallaAValores();
    bool booDatoObligatorio(const QString &p_strClave, QWidget *p_Control);
    bool booDatosCorrectos();
    QString strMensajeVentana(int p_intPosicion) const;
    void Aceptar_Click();
    void FechaEditada(const QString &p_strTexto);
    friend bool booMostrarOpcionesImpresion(const QString &, bool, QHash<QString, QString> &);

    QStringList colMensajes;
};

} // namespace daqv06
