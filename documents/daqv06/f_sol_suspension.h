// The appeal's window in which a request to suspend the appealed act states
// its guarantee: four guarantee kinds and the guaranteed amount, every
// control bound by the screen "F_SOL_SUSPENSION". Accept builds a new object
// from the screen, has the document class validate it and stores it through
// "RECURSO_SOLICITUD" (insert while the alta flag is set, else update).
#pragma once

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/ventanadocumento.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace ctltextbox {
class ctlTextBox;
}

namespace daqv06 {

class F_SOL_SUSPENSION : public VentanaDocumento
{
public:
    explicit F_SOL_SUSPENSION(QWidget *parent = nullptr);

    void Inicializar(clsDocumento &p_Documento, const QString &p_strIdioma, bool p_booAlta);
    // Form_Load, then the modal show.
    int Mostrar();

    bool booAceptar = false;

    QFrame *fra[1];
    QLabel *lbl[4];
    QCheckBox *chk[4];
    ctltextbox::ctlTextBox *txt[1];
    QPushButton *cmd[2];

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void txt_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PAN_MEM(gesodao::colObjetosMEM &p_Datos);
    void MEM_PAN(gesodao::colObjetosMEM &p_Datos);

    clsDocumento *m_Documento = nullptr;
    QString m_strIdioma = QStringLiteral("C");
    bool m_booAlta = true;
};

} // namespace daqv06
