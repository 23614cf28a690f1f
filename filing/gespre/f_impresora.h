// The print options of one filing run, in one of two layouts: for printing,
// the date and place of signature, the copies for the taxpayer and for the
// administration and, when enabled, one mark (deferral, debt, complementary
// or substitute return, inner sheets); for an electronic filing file, the
// path the caller proposes, shown for confirmation. Both have the printer
// and the preview choice. The place, the copies and the printer are
// remembered in the shared options file KWE.INI, section "OPCIONES
// IMPRESION". The caller sets the fields and "FIN", shows it modally and,
// when booAceptarPulsado is True, reads the values by key.
#pragma once

#include <QString>
#include <QStringList>

#include "common/qlm_opcimp.h"
#include "common/registrobas.h"
#include "platform/core/export.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gespre {

class QV_EXPORT F_IMPRESORA : public QLM_OPCIMP::VentanaOpciones
{
    Q_OBJECT

public:
    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    registrobas::ListaNombres colMensajes;

    // Every key of the table, in its order.
    static QStringList claves();

    QGroupBox *Fra[7] = {};
    QLabel *Lbl[6] = {};
    QLineEdit *txt[4] = {};
    QLineEdit *txtFichero;
    QLabel *LblInternet;
    QCheckBox *ChkPreVi;
    QCheckBox *Chk[5] = {};
    QComboBox *cboImpresoras;
    QPushButton *Cmd[2] = {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Form_Load() override;

private:
    void LeerOpcionesINI();
    void GuardarOpcionesINI();
    void MostrarValoresEnControles();
    void TomarValoresDeControles();
    bool booDatoObligatorio(const QString &p_strClave, QWidget *p_Control);
    bool booComprobarDatos();
    QString strTextoMensaje(int p_intPosicion) const;
    void Chk_Click(int p_intIndice);
    void Cmd_Click(int p_intIndice);
};

} // namespace gespre
