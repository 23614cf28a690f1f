// The hub windows of the three documents, F_RECTIF, F_REQUER and F_RECURSO:
// a column of section buttons, each opening one section window modally on
// the shared document object, a button that reopens a saved document, the
// print button and the exit button. The section buttons are enabled in the
// order in which the document is filled in, and the alta flag tells every
// section window whether the document's rows exist yet.
#pragma once

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/ventanadocumento.h"

class QFrame;
class QLabel;
class QPushButton;

namespace daqv06 {

class F_HUB_BASE : public VentanaDocumento
{
public:
    // All by reference: the object and the records are the caller's own.
    void Inicializar(clsDocumento &p_objDocumento, colDatosPersona &p_colContribuyente,
                     colDatosPersona &p_colRepresentante, const QString &p_strIdioma, const QString &p_strModelo);
    // Form_Load, then the modal show.
    int Mostrar();

    // The saved document chosen with the open button (0 none).
    qint32 lngSecuencia = 0;
    // True while the document's rows have been neither written nor read.
    bool booAlta = true;

    QFrame *fra[1];
    QLabel *lbl[5] = {};
    QPushButton *cmd[8] = {};

    void Form_Load();
    void cmd_Click(int p_intIndice);

    // The buttons by role.
    QPushButton *cmdImprimir() const { return cmd[m_Diseno.intSecciones]; }
    QPushButton *cmdSalir() const { return cmd[m_Diseno.intSecciones + 1]; }
    QPushButton *cmdAbrir() const { return cmd[m_Diseno.intSecciones + 2]; }

protected:
    enum class Seccion { Cabecera, Personas, Identificacion, Alegaciones, Documentacion, Suspension };
    struct Diseno
    {
        const char *strNombre;
        const char *strTitulo;
        TipoDocumento tipo;
        int intSecciones;
        QList<Seccion> secciones; // by button
        QStringList etiquetas;    // design captions of the section labels
        QString strTituloInicializar;
        QString strConPersona;
        QString strConRepresentante;
        QString strConDocumento;
    };
    F_HUB_BASE(const Diseno &p_Diseno, QWidget *parent);

private:
    void MostrarCabecera();
    void MostrarDatosIdentificativos();
    void MostrarIdentificacion();
    void MostrarSuspension();
    void MostrarTexto(bool p_booAlegacion, const QString &p_strPropiedad, const QString &p_strConexion);
    void AbrirDocumento();
    void Imprimir();
    // Enables the buttons from..to (no button is disabled again).
    void Habilitar(int p_intDesde, int p_intHasta);
    clsDocumento &documento();

    const Diseno m_Diseno;
    std::unique_ptr<clsDocumento> m_objPropio;
    clsDocumento *m_objDocumento = nullptr;
    colDatosPersona m_colContribuyentePropio;
    colDatosPersona m_colRepresentantePropio;
    colDatosPersona *m_colContribuyente = &m_colContribuyentePropio;
    colDatosPersona *m_colRepresentante = &m_colRepresentantePropio;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strModelo;
};

class F_RECTIF : public F_HUB_BASE
{
public:
    explicit F_RECTIF(QWidget *parent = nullptr);
};

class F_REQUER : public F_HUB_BASE
{
public:
    explicit F_REQUER(QWidget *parent = nullptr);
};

class F_RECURSO : public F_HUB_BASE
{
public:
    explicit F_RECURSO(QWidget *parent = nullptr);
};

} // namespace daqv06
