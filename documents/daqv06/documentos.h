// The three document classes, the library's whole interface towards the main
// program: it creates one per command, sets the issuing body, the concept
// captions and, from the taxpayer list, the taxpayer's data, and calls the
// show operation once. While the hub is open the same instance numbers,
// creates, stores, loads and validates the document for the library's
// windows.
#pragma once

#include <QString>
#include <QStringList>

#include "data/gesodao/objetomem.h"
#include "platform/core/keyedcollection.h"

namespace daqv06 {

// A person record: texts under "NIF", "NOM", "VIA", "NUM", "PISO", "CPO",
// "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA", stored as given. When it
// reaches the hub it is empty or holds all twelve keys.
using colDatosPersona = qv::KeyedCollection<QString>;

// The keys of a person record in their order.
const QStringList &clavesPersona();
// Adds "" under each key the record lacks, after the keys it has.
void CompletarDatosPersona(colDatosPersona &p_colPersona);

enum class TipoDocumento { Rectificacion, Requerimiento, Recurso };

// What tells one kind of document from the others; one row per kind.
struct DefinicionDocumento
{
    TipoDocumento tipo;
    QString strCodigo;         // given to the library start: "REC", "REQ", "REP"
    QString strObjeto;         // business object: "RECTIFICACION", "CONTESTACION", "RECURSO"
    QString strPrefijo;        // "RECT_", "CONT_", "RECU_"
    QString strHub;            // "F_RECTIF", "F_REQUER", "F_RECURSO"
    QString strTabla;          // numbering table: "RECTIFICACION", "REQUERIMIENTO", "RECURSO"
    QString strPrefijoPersona; // first person: "RECT_CON_", "CONT_CON_", "RECU_REC_"
    QString strPrefijoRepresentante;
    QString strVentanaPersonas; // "F_REC_PERSONAS", "F_REQ_PERSONAS", "F_RECU_PERSONAS"
    QString strAlegacion;       // the two long texts' properties
    QString strDocumentacion;
    QStringList colConexionesCarga; // loaded in this order; the last two are the persons
    QString strConexionAlegacion;
    QString strConexionDocumentacion;
    QString strConexionLista;
    QString strTituloCas; // title of the document's boxes
    QString strTituloEus;
    QString strTituloMostrar; // failure titles of the members
    QString strTituloNuevo;
    QString strTituloMEM_BAS;
    QString strTituloBAS_MEM;
    QString strTituloValidar;
    QString strTituloCalculados;

    QString strPropiedadSecuencia() const { return strPrefijo + QStringLiteral("SECUENCIA"); }
    QString strNifPersona() const { return strPrefijoPersona + QStringLiteral("NIF"); }
    QString strNifRepresentante() const { return strPrefijoRepresentante + QStringLiteral("NIF"); }
    // The document's title in the language ("E" Basque).
    QString strTitulo(const QString &p_strIdioma) const;
};

const DefinicionDocumento &definicionDocumento(TipoDocumento p_Tipo);

class clsDocumento
{
public:
    virtual ~clsDocumento();
    clsDocumento(const clsDocumento &) = delete;
    clsDocumento &operator=(const clsDocumento &) = delete;

    const DefinicionDocumento &definicion() const { return m_Definicion; }

    // No person of this document stored by this instance yet and no saved
    // document picked up; the person window reads it to know where the
    // persons come from.
    bool booPrimeraVez = true;
    // The number (SECUENCIA) of the document in work, its key.
    qint32 lngSecuencia = 0;
    // Concept captions the header and identification windows offer.
    QStringList colConceptos;
    // Default caption of the issuing body.
    QString strOrgano;
    // The form number comes from the chosen concept caption's digits.
    bool booVariosModelos = false;

    // The taxpayer's data, p_booRepre True for the representative. A key set
    // twice keeps its first value after a box titled "AsignarCampo".
    void AsignarNIF(bool p_booRepre, const QString &p_strValor);
    void AsignarNombre(bool p_booRepre, const QString &p_strValor);
    void AsignarDomicilio(bool p_booRepre, const QString &p_strValor);
    void AsignarNumero(bool p_booRepre, const QString &p_strValor);
    void AsignarPiso(bool p_booRepre, const QString &p_strValor);
    void AsignarEscalera(bool p_booRepre, const QString &p_strValor);
    void AsignarPuerta(bool p_booRepre, const QString &p_strValor);
    void AsignarCPO(bool p_booRepre, const QString &p_strValor);
    void AsignarMunicipio(bool p_booRepre, const QString &p_strValor);
    void AsignarProvincia(bool p_booRepre, const QString &p_strValor);
    void AsignarTelefono(bool p_booRepre, const QString &p_strValor);
    void AsignarEmail(bool p_booRepre, const QString &p_strValor);

    // Empties the collection and fills it as a new document object with
    // every property's default value.
    bool booNuevo(gesodao::ObjetoMEM &p_colDatos);
    // Stores the part of the document that the connection maps: a new row
    // (p_booAlta) or a change of the stored one. The document's first row
    // takes its number then, in the transaction of its insert (the highest
    // stored plus 1, written into lngSecuencia). A duplicate key stores the
    // person over the stored row when p_booPersona (persons are shared by
    // every document), else shows CLS 1 and fails. A person store clears
    // booPrimeraVez.
    bool booMEM_BAS(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma, const QString &p_strConexion,
                    bool p_booAlta, bool p_booPersona);
    // One part of a store that holds together with others.
    struct Parte
    {
        QString strConexion;
        bool booAlta = false;
        bool booPersona = false;
    };
    // Stores the parts in order in one transaction, as booMEM_BAS stores
    // each: nothing stays when one fails, and only then, after the rollback,
    // is the failure shown (CLS 1, or the store's box). booPrimeraVez and
    // lngSecuencia change only when everything was kept.
    bool booGrabarPartes(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma, const QList<Parte> &p_Partes);
    // Whether the window p_strForm (exact; "" the whole document) may go on:
    // the first broken rule's error is shown under the document's title and
    // its property given back in p_strCampo.
    bool booValidar(gesodao::ObjetoMEM &p_colDatos, const QString &p_strIdioma, QString &p_strCampo,
                    const QString &p_strForm);
    // Loads the whole document numbered lngSecuencia into the collection,
    // which must not hold the object's name yet; the persons only while
    // their NIFs are filled.
    bool booBAS_MEM(gesodao::colObjetosMEM &p_colDatos);
    // The printable values of a loaded document: the period's description
    // and, for the appeal, the marks of its flags.
    void ObtenerValoresCalculados(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma);

    // The person records as the main program assigned them.
    const colDatosPersona &colContribuyente() const { return m_colContribuyente; }
    const colDatosPersona &colRepresentante() const { return m_colRepresentante; }

protected:
    explicit clsDocumento(TipoDocumento p_Tipo);
    // The show operation of every kind: start, number, hub, shut-down.
    void Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);

private:
    void AsignarCampo(bool p_booRepre, const QString &p_strClave, const QString &p_strValor,
                      const QString &p_strTitulo);
    // The highest stored number plus 1; 0 when the query fails.
    void CalcularSecuencia();
    QString strConsultaMaximo() const;
    bool booGrabar(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma, const QList<Parte> &p_Partes,
                   const QString &p_strTitulo);
    // An "S"/"N" flag as its print mark, "X" or "".
    void BooleanToCheck(const QString &p_strPropiedad, gesodao::ObjetoMEM &p_objDocumento);

    const DefinicionDocumento &m_Definicion;
    colDatosPersona m_colContribuyente;
    colDatosPersona m_colRepresentante;
    bool m_booContribuyenteAsignado = false;
    bool m_booRepresentanteAsignado = false;
    // The document in work has taken its number (its first row is stored).
    bool m_booNumerado = false;
};

class clsRectificacion final : public clsDocumento
{
public:
    clsRectificacion();
    void MostrarRectificacion(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);
};

class clsRequerimiento final : public clsDocumento
{
public:
    clsRequerimiento();
    void MostrarRequerimiento(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);
};

class clsRecurso final : public clsDocumento
{
public:
    clsRecurso();
    void MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);
};

} // namespace daqv06
