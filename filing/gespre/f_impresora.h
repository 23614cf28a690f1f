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

#include <QDialog>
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

class QV_EXPORT F_IMPRESORA : public QDialog
{
    Q_OBJECT

public:
    // The section of KWE.INI the options are remembered in.
    static const QString kSeccionINI;

    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");
    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    registrobas::ListaNombres colMensajes;

    // The value of a key of the table (any case); a box and "" for another.
    QString strValorParametro(const QString &p_strParametro) const;
    // A box, and nothing stored, for a key outside the table.
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor);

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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    bool booCastellano() const { return strIdioma == QLatin1String("C"); }
    QString texto(const char *p_strCas, const char *p_strEus) const
    {
        return QLM_OPCIMP::strTexto(booCastellano(), p_strCas, p_strEus);
    }
    void Form_Load();
    void LeerOpcionesINI();
    void GuardarOpcionesINI();
    void MostrarValoresEnControles();
    void TomarValoresDeControles();
    bool booDatoObligatorio(const QString &p_strClave, QWidget *p_Control);
    bool booComprobarDatos();
    QString strTextoMensaje(int p_intPosicion) const;
    void Chk_Click(int p_intIndice);
    void Cmd_Click(int p_intIndice);

    QLM_OPCIMP::ValoresOpciones colValoresParametro;
    QLM_OPCIMP::CargaAlMostrar m_Carga;
};

} // namespace gespre
