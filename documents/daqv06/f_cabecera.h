// The windows of one design in which the header of a document is filled in:
// F_CAB_REC (rectification letter), F_CAB_REQ (reply to a requirement) and
// the appeal's identification window F_IDENTIFICACION. Each shows the issuing
// body, the tax concept, the year and the period (the last three as lists the
// window fills from the document's concepts and the data base's years and
// periods of the form number), and its own bound boxes; Accept builds a new
// object from the screen, has the document class validate it and stores it
// through the window's connection (insert while the alta flag is set, else
// update).
#pragma once

#include <QDate>

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/ventanadocumento.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ctltextbox {
class ctlTextBox;
}

namespace daqv06 {

class F_CABECERA_BASE : public VentanaDocumento
{
public:
    void Inicializar(clsDocumento &p_Documento, const QString &p_strIdioma, const QString &p_strModelo, bool p_booAlta);
    // Form_Load, then the modal show.
    int Mostrar();

    bool booAceptar = false;

    // The day whose year the year list prefers.
    QDate datHoy = QDate::currentDate();
    // The values in force.
    QString strConcepto;
    QString strEjercicio;
    QString strPeriodo;

    QFrame *fra[1];
    ctltextbox::ctlTextBox *txt[5] = {};
    QComboBox *cbo[3];
    QPushButton *cmd[2];

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void cbo_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

protected:
    struct Diseno
    {
        const char *strNombre; // the window's name
        QString strObjeto;     // business object
        QString strPrefijo;    // of its properties
        QString strConexion;   // that stores the window's part
        QString strTituloInicializar;
        QString strTituloMEM_PAN;
        QString strTituloLista; // of the list clicks
        // The values are shown after the load at start also when it failed.
        bool booMostrarSiempre;
        // The issuing body stays editable while the document gives none.
        bool booOrganoEditable;
        int lngAncho; // design size in twips
        int lngAlto;
    };
    F_CABECERA_BASE(const Diseno &p_Diseno, QWidget *parent);
    // The concept, year and period lists (fixed heights), for the layout.
    QComboBox *nuevaLista(int p_intIndice);
    ctltextbox::ctlTextBox *nuevaCaja(int p_intIndice);
    // The concept list under its label across p_intColumnas columns from
    // row p_intFila, then the year and period lists side by side under theirs.
    void ColocarListas(QGridLayout *p_Rejilla, int p_intFila, int p_intColumnas, QLabel *p_lblConcepto,
                       QLabel *p_lblEjercicio, QLabel *p_lblPeriodo);
    // The frame over the row of buttons, once the frame is filled.
    void Componer();
    bool eventFilter(QObject *watched, QEvent *event) override;

    const Diseno m_Diseno;

private:
    void PAN_MEM(gesodao::colObjetosMEM &p_Datos);
    void MEM_PAN(gesodao::colObjetosMEM &p_Datos);
    void MostrarValor(const QString &p_strPropiedad, const QString &p_strValor);
    void CargarListaConceptos();
    void CargarListaEjercicios();
    void CargarListaPeriodos();
    void MostrarValoresCombo();
    // Selects the entry (-1 none) as a click of the user would.
    void Seleccionar(int p_intLista, int p_intPosicion);
    QString strModeloListas() const;
    // The entry names the window's concept (by its model when the document
    // holds several).
    bool booEsConcepto(const QString &p_strTexto) const;
    QString strPropiedad(const char *p_strSufijo) const;

    clsDocumento *m_Documento = nullptr;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strModelo;
    bool m_booAlta = true;
    QHBoxLayout *m_filaBotones = nullptr;
};

class F_CAB_REC : public F_CABECERA_BASE
{
public:
    explicit F_CAB_REC(QWidget *parent = nullptr);
    QLabel *lblCab[4];
};

class F_CAB_REQ : public F_CABECERA_BASE
{
public:
    explicit F_CAB_REQ(QWidget *parent = nullptr);
    QLabel *lblCab[5];
};

class F_IDENTIFICACION : public F_CABECERA_BASE
{
public:
    explicit F_IDENTIFICACION(QWidget *parent = nullptr);
    QLabel *lbl[8];
    QCheckBox *chk[7];
};

} // namespace daqv06
