// The window in which the two persons of a document are typed: the
// contributor (for the appeal, the appellant, with a bank account) and the
// optional representative. One window serves the three documents; its
// caller names the business object, the connections, the screen and the
// property prefixes. Accept builds a new object from the screen, has the
// document class validate it, and stores both persons in PERSONAS and the
// document in one transaction.
#pragma once

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/ventanadocumento.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ctltextbox {
class ctlTextBox;
}

namespace daqv06 {

// A postcode as it is stored: empty stays empty, zeros become empty, one to
// four digits are padded with zeros on the left to five, and anything else
// is kept as typed.
QString strFormatearCodigoPostal(const QString &p_strCodigo);
// A postcode box as it is left: empty when the number its text starts with
// is 0, else a text shorter than five filled with zeros on the left.
QString strCodigoPostalCaja(const QString &p_strTexto);

class F_PERSONAS : public VentanaDocumento
{
public:
    explicit F_PERSONAS(QWidget *parent = nullptr);

    void Inicializar(clsDocumento &p_objClase, const QString &p_strObjeto, const QString &p_strIdioma, bool p_booAlta,
                     const QString &p_strConPer, const QString &p_strConRep, const QString &p_strConMod,
                     const QString &p_strNombre, const QString &p_strCabPer, const QString &p_strCabRep,
                     bool p_booDatosBancarios, const colDatosPersona &p_colRecurrente,
                     const colDatosPersona &p_colRepresentante);
    // Form_Load, then the modal show.
    int Mostrar();

    bool booAceptar = false;

    static constexpr int kCajas = 28;
    ctltextbox::ctlTextBox *txt[kCajas];
    QLabel *lbl[25];
    QGroupBox *fra[3] = {};
    QPushButton *cmd[2];

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PAN_MEM(gesodao::colObjetosMEM &p_Datos);
    void MEM_PAN();
    void CargarDatosPersona(bool p_booRepresentante);
    void MostrarValor(const QString &p_strPropiedad, const QString &p_strValor);
    void FormatearCodigoPostal(gesodao::colObjetosMEM &p_Datos, const QString &p_strPropiedad);
    bool booGuardarPersona(gesodao::colObjetosMEM &p_Datos);

    clsDocumento *m_Documento = nullptr;
    QString m_strObjeto;
    QString m_strIdioma = QStringLiteral("C");
    bool m_booAlta = true;
    QString m_strConPer;
    QString m_strConRep;
    QString m_strConMod;
    QString m_strNombre;
    QString m_strCabPer;
    QString m_strCabRep;
    bool m_booDatosBancarios = false;
    const colDatosPersona *m_colRecurrente = nullptr;
    const colDatosPersona *m_colRepresentante = nullptr;
};

} // namespace daqv06
