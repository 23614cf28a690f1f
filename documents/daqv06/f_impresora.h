// The print options of an attached document: place and date of signature,
// copies and printer (the copies for the administration exist but the
// library hides them). The place, the copies and the printer are remembered
// in KWE.INI, section "OPCIONES IMPRESION", shared with the other help
// programs; the date is today's at each showing. The caller sets strIdioma
// and booAdministracion, shows it modally and, when booAceptarPulsado is
// True, reads "LOC", "FEC", "IMP" and "INT" through strValorParametro.
// Aceptar keeps the window open unless the copies that print are 1 to 99.
#pragma once

#include <QDialog>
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

class F_IMPRESORA : public QDialog
{
public:
    static const QString kSeccionINI;

    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");
    bool booAdministracion = true;

    // The value of "LOC", "FEC", "IMP", "INT" or "ADM" (any case); another
    // key shows its box and gives "".
    QString strValorParametro(const QString &p_strParametro) const;
    // Another key shows its box and stores nothing.
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor);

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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QString texto(const char *p_strCas, const char *p_strEus) const
    {
        return QLM_OPCIMP::strTexto(strIdioma == u"C", p_strCas, p_strEus);
    }
    void Form_Load();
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

    QLM_OPCIMP::ValoresOpciones colValores{{"LOC", ""}, {"FEC", ""}, {"IMP", ""}, {"INT", "1"}, {"ADM", "1"}};
    QStringList colMensajes;
    QLM_OPCIMP::CargaAlMostrar m_Carga;
};

} // namespace daqv06
