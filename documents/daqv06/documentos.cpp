/*
 * Holds the settings of the three attached documents and the work they share: showing, validating,
 * storing and loading them. A clsDocumento is driven by its definition, which supplies the object,
 * connection, window and title names, so the subclasses add little more than their type. The
 * caller assigns the persons' data first and then calls Mostrar, which starts the managers,
 * computes a provisional number, shows the windows and unloads the managers. lngSecuencia and
 * m_booNumerado carry the document's number between calls; booGrabar settles the final one inside
 * its transaction.
 */
#include "documents/daqv06/documentos.h"

#include <memory>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesbas/grabacionconjunta.h"
#include "data/gesmen/clsgestormensajes.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "documents/daqv06/clsvalidaciones.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/varglobal.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace daqv06 {

namespace {

// The values are given by position, so their order must follow the fields of DefinicionDocumento;
// most are strings, and two that are swapped would still compile. In the braced list of load
// connections the contributor must be last but one and the representative last, because booBAS_MEM
// recognises them by place.
const DefinicionDocumento kRectificacion{
    TipoDocumento::Rectificacion,
    QStringLiteral("REC"),
    QStringLiteral("RECTIFICACION"),
    QStringLiteral("RECT_"),
    QStringLiteral("F_RECTIF"),
    QStringLiteral("RECTIFICACION"),
    QStringLiteral("RECT_CON_"),
    QStringLiteral("RECT_REP_"),
    QStringLiteral("F_REC_PERSONAS"),
    QStringLiteral("RECT_CON_ALEG"),
    QStringLiteral("RECT_CON_DOC"),
    {QStringLiteral("CABECERA_RECTIFICACION"), QStringLiteral("ESCRITO_RECTIFICACION"), QStringLiteral("REC_ALEGACION"),
     QStringLiteral("REC_DOCUMENTACION"), QStringLiteral("PERSONA_CONTRIBUYENTE_REC"),
     QStringLiteral("PERSONA_REPRESENTANTE_REC")},
    QStringLiteral("REC_ALEGACION"),
    QStringLiteral("REC_DOCUMENTACION"),
    QStringLiteral("LISTA_RECTIFICACION"),
    QStringLiteral("Escrito de Rectificación"),
    QStringLiteral("Zuzentze idazkia"),
    QStringLiteral("Mostrar Rectificación"),
    QStringLiteral("Nueva Rectificación"),
    QStringLiteral("MEM->BAS"),
    QStringLiteral("(Rectificación) BAS->MEM"),
    QStringLiteral("VALIDAR Rectificación"),
    QStringLiteral("Obtener valores calculados"),
};

// Follows the same order of fields as the definition above, and its list of connections also ends
// with the two persons.
const DefinicionDocumento kRequerimiento{
    TipoDocumento::Requerimiento,
    QStringLiteral("REQ"),
    QStringLiteral("CONTESTACION"),
    QStringLiteral("CONT_"),
    QStringLiteral("F_REQUER"),
    QStringLiteral("REQUERIMIENTO"),
    QStringLiteral("CONT_CON_"),
    QStringLiteral("CONT_REP_"),
    QStringLiteral("F_REQ_PERSONAS"),
    QStringLiteral("CONT_CON_ALEG"),
    QStringLiteral("CONT_CON_DOC"),
    {QStringLiteral("CABECERA_REQUERIMIENTO"), QStringLiteral("CONTESTACION_REQUERIMIENTO"),
     QStringLiteral("REQ_ALEGACION"), QStringLiteral("REQ_DOCUMENTACION"), QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"),
     QStringLiteral("PERSONA_REPRESENTANTE_REQ")},
    QStringLiteral("REQ_ALEGACION"),
    QStringLiteral("REQ_DOCUMENTACION"),
    QStringLiteral("LISTA_REQUERIMIENTO"),
    QStringLiteral("Contestación a Requerimiento"),
    QStringLiteral("Agindei erantzuna"),
    QStringLiteral("Mostrar Requerimiento"),
    QStringLiteral("Nuevo Requerimiento"),
    QStringLiteral("MEM->BAS"),
    QStringLiteral("(Requerimiento) BAS->MEM"),
    QStringLiteral("VALIDAR Requerimiento"),
    QStringLiteral("Tratar"),
};

// This document has one load connection more than the others. booBAS_MEM counts the two persons
// from the end of the list, so the extra one needs no special case as long as it stands before
// them.
const DefinicionDocumento kRecurso{
    TipoDocumento::Recurso,
    QStringLiteral("REP"),
    QStringLiteral("RECURSO"),
    QStringLiteral("RECU_"),
    QStringLiteral("F_RECURSO"),
    QStringLiteral("RECURSO"),
    QStringLiteral("RECU_REC_"),
    QStringLiteral("RECU_REP_"),
    QStringLiteral("F_RECU_PERSONAS"),
    QStringLiteral("RECU_ALEGACION"),
    QStringLiteral("RECU_DOC"),
    {QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("RECURSO_IDENTIFICACION"),
     QStringLiteral("RECURSO_SOLICITUD"), QStringLiteral("RECURSO_ALEGACION"), QStringLiteral("RECURSO_DOCUMENTACION"),
     QStringLiteral("PERSONA_RECURRENTE_RECURSO"), QStringLiteral("PERSONA_REPRESENTANTE_RECURSO")},
    QStringLiteral("RECURSO_ALEGACION"),
    QStringLiteral("RECURSO_DOCUMENTACION"),
    QStringLiteral("LISTA_RECURSO"),
    QStringLiteral("Recurso de Reposición"),
    QStringLiteral("Berraztertzeko errekurtsoa"),
    QStringLiteral("Mostrar Recurso"),
    QStringLiteral("Nuevo Recurso"),
    QStringLiteral("(Recurso)MEM->BAS"),
    QStringLiteral("(Recurso) BAS->MEM"),
    QStringLiteral("VALIDAR Recurso"),
    QStringLiteral("Tratar"),
};

} // namespace

QString DefinicionDocumento::strTitulo(const QString &p_strIdioma) const
{
    // Only exactly "E" gives the Basque title. A longer code such as "EU" would get the Spanish
    // one, so callers pass the single letter.
    return p_strIdioma == u"E" ? strTituloEus : strTituloCas;
}

const DefinicionDocumento &definicionDocumento(TipoDocumento p_Tipo)
{
    // Recurso leaves the switch for the return at the end, which gives every path a value. The
    // result refers to a constant of the program and stays valid after the call.
    switch (p_Tipo) {
    case TipoDocumento::Rectificacion: return kRectificacion;
    case TipoDocumento::Requerimiento: return kRequerimiento;
    case TipoDocumento::Recurso: break;
    }
    return kRecurso;
}

const QStringList &clavesPersona()
{
    // Built at the first call and shared from then on. These are the same keys that the Asignar
    // methods write, so a new item of personal data needs an entry here as well as its method.
    static const QStringList claves{QStringLiteral("NIF"),   QStringLiteral("NOM"),  QStringLiteral("VIA"),
                                    QStringLiteral("NUM"),   QStringLiteral("PISO"), QStringLiteral("CPO"),
                                    QStringLiteral("MUN"),   QStringLiteral("PRO"),  QStringLiteral("TEL"),
                                    QStringLiteral("EMAIL"), QStringLiteral("ESC"),  QStringLiteral("PTA")};
    return claves;
}

void CompletarDatosPersona(colDatosPersona &p_colPersona)
{
    qv::trapSilently([&] {
        // Only the missing keys are added, so values already given stay, and calling it again
        // changes nothing. Afterwards any key of the list can be read without checking that it is
        // there.
        for (const QString &strClave : clavesPersona())
            if (!p_colPersona.contains(strClave))
                p_colPersona.add(QString(), strClave);
    });
}

clsDocumento::clsDocumento(TipoDocumento p_Tipo) : m_Definicion(definicionDocumento(p_Tipo)) {}

clsDocumento::~clsDocumento() = default;

void clsDocumento::AsignarCampo(bool p_booRepre, const QString &p_strClave, const QString &p_strValor,
                                const QString &p_strTitulo)
{
    // The inner trap keeps a failed add from skipping the line after it: the person is marked as
    // assigned even then, and Mostrar fills in the missing keys.
    qv::trap(p_strTitulo, [&] {
        colDatosPersona &colPersona = p_booRepre ? m_colRepresentante : m_colContribuyente;
        qv::trap(QStringLiteral("AsignarCampo"), [&] { colPersona.add(p_strValor, p_strClave); });
        (p_booRepre ? m_booRepresentanteAsignado : m_booContribuyenteAsignado) = true;
    });
}

// Each use defines one public method that differs from the others only in its name, key and error
// title. The real work is in AsignarCampo, so a change there reaches them all.
#define DAQV06_ASIGNAR(nombre, clave, titulo)                                                                          \
    void clsDocumento::nombre(bool p_booRepre, const QString &p_strValor)                                              \
    {                                                                                                                  \
        AsignarCampo(p_booRepre, QStringLiteral(clave), p_strValor, QStringLiteral(titulo));                           \
    }
DAQV06_ASIGNAR(AsignarNIF, "NIF", "Asignar Nif")
DAQV06_ASIGNAR(AsignarNombre, "NOM", "Asignar Nombre")
DAQV06_ASIGNAR(AsignarDomicilio, "VIA", "Asignar domicilio")
DAQV06_ASIGNAR(AsignarNumero, "NUM", "Asignar número")
DAQV06_ASIGNAR(AsignarPiso, "PISO", "Asignar Piso")
DAQV06_ASIGNAR(AsignarEscalera, "ESC", "Asignar Escalera")
DAQV06_ASIGNAR(AsignarPuerta, "PTA", "Asignar Puerta")
DAQV06_ASIGNAR(AsignarCPO, "CPO", "Asignar CPO")
DAQV06_ASIGNAR(AsignarMunicipio, "MUN", "Asignar municipio")
DAQV06_ASIGNAR(AsignarProvincia, "PRO", "Asignar provincia")
DAQV06_ASIGNAR(AsignarTelefono, "TEL", "Asignar Teléfono")
DAQV06_ASIGNAR(AsignarEmail, "EMAIL", "Asignar email")
#undef DAQV06_ASIGNAR

QString clsDocumento::strConsultaMaximo() const
{
    // Used by both CalcularSecuencia and booGrabar, so that the provisional number and the final
    // one are counted in the same way.
    return QStringLiteral("SELECT MAX(SECUENCIA) FROM ") + m_Definicion.strTabla;
}

void clsDocumento::CalcularSecuencia()
{
    // The number stays 0 when the query cannot be made. It is provisional: nothing is locked here,
    // and another user may store a document with the same number before this one is stored.
    lngSecuencia = 0;
    qv::trap(QStringLiteral("Calcular secuencia"), [&] {
        if (!goInterfazAlmac)
            throw qv::VbError::objectNotSet();
        // The first column of the first row holds the maximum: "41" gives 42, and a text that Val
        // reads as 0 gives 1.
        gesbas::ListaRegistros colFilas;
        if (goInterfazAlmac->booRecuperarDatosSQL(strConsultaMaximo(), colFilas, false) && colFilas.count() > 0)
            lngSecuencia = qv::vb::CLng(qv::vb::Val(colFilas.item(1).item(1)) + 1);
    });
}

void clsDocumento::Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    const QString &strTitulo = m_Definicion.strTituloMostrar;
    // When the managers do not start, the method leaves before anything else, without the
    // unloading at the end.
    if (!booInicializarGestores(p_booPruebas, m_Definicion.strCodigo, p_strIdioma))
        return;
    // A new showing is a new document, so its first stored row must take a fresh number. Left
    // true, booGrabar would skip that step and keep the provisional one.
    m_booNumerado = false;
    // Comes after the start of the managers because the query needs goInterfazAlmac. Each step
    // from here has a trap of its own, so a failure in one does not keep the next from running.
    qv::trap(strTitulo, [&] { CalcularSecuencia(); });
    qv::trap(strTitulo, [&] {
        // Only a person for whom something was assigned is completed; the collection of the other
        // stays as it is, so the windows can tell them apart.
        if (m_booContribuyenteAsignado)
            CompletarDatosPersona(m_colContribuyente);
        if (m_booRepresentanteAsignado)
            CompletarDatosPersona(m_colRepresentante);
    });
    qv::trap(strTitulo, [&] {
        // The managers are unloaded right after this call, so the windows must have finished with
        // them when it returns. The hub gets only the first letter of the language, the form that
        // strTitulo compares.
        ventanas::MostrarHub(*this, m_colContribuyente, m_colRepresentante, p_strIdioma.left(1), p_strModelo);
    });
    qv::trap(strTitulo, [&] { DescargarGestores(); });
}

bool clsDocumento::booNuevo(gesodao::ObjetoMEM &p_colDatos)
{
    return qv::trap(m_Definicion.strTituloNuevo, [&] {
        // Emptied in place, so the object the caller holds stays the same one. Positions count
        // from 1 and move up after each removal, hence the repeated 1.
        while (p_colDatos.count() > 0)
            p_colDatos.remove(1);
        gestorObjetos().booCrearObjeto(m_Definicion.strObjeto, p_colDatos);
    });
}

bool clsDocumento::booMEM_BAS(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma,
                              const QString &p_strConexion, bool p_booAlta, bool p_booPersona)
{
    // A single part goes the same way as several, so it also gets the transaction, the numbering
    // and the handling of an existing person.
    return booGrabar(p_colDatos, p_strIdioma, {Parte{p_strConexion, p_booAlta, p_booPersona}},
                     m_Definicion.strTituloMEM_BAS);
}

bool clsDocumento::booGrabarPartes(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma,
                                   const QList<Parte> &p_Partes)
{
    return booGrabar(p_colDatos, p_strIdioma, p_Partes, m_Definicion.strTituloMEM_BAS);
}

namespace {

// The statements of one part: its INSERT or UPDATE, and for a person the
// UPDATE that stores it over a row already there.
struct SentenciasParte
{
    // The INSERT of a new part or the UPDATE of an existing one, as its booAlta says.
    QString strPrincipal;
    // Filled only for a person given as new; for the other parts it is empty, and a failure of the
    // main statement is then final.
    QString strSiDuplicada;
};

} // namespace

bool clsDocumento::booGrabar(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma,
                             const QList<Parte> &p_Partes, const QString &p_strTitulo)
{
    // Stores all parts or none. The statements are written once with the provisional number, then
    // run in one transaction, where the first new row that is not a person settles the real
    // number. The members change only after the transaction has ended well, so a failed attempt
    // can be repeated from the same state.
    bool booGrabado = false;
    qv::trap(p_strTitulo, [&] {
        if (!goInterfazAlmac || !goGestorConexSQL)
            throw qv::VbError::objectNotSet();
        gesodao::ObjetoMEM &objDocumento = *p_colDatos.item(m_Definicion.strObjeto);
        const QString strSecuencia = m_Definicion.strPropiedadSecuencia();
        // Writes the number and the statements of every part; false when the
        // connection manager could not write one (it has said why).
        const auto generar = [&](qint32 p_lngNumero, QList<SentenciasParte> &p_Sentencias) {
            // Starts from an empty list because it may run twice. Entry i belongs to part i, and
            // the loop that executes them relies on that.
            p_Sentencias.clear();
            // The number goes into the object before the statements are written, since they take
            // their values from there.
            gestorObjetos().AsignarValor(m_Definicion.strObjeto, strSecuencia, p_lngNumero, objDocumento);
            for (const Parte &parte : p_Partes) {
                gessql::SentenciasSQL colSQL;
                const bool booHecho =
                    parte.booAlta
                        ? goGestorConexSQL->booGenerarINSERT(parte.strConexion, p_colDatos, gestorObjetos(), colSQL)
                        : goGestorConexSQL->booGenerarUPDATE(parte.strConexion, p_colDatos, gestorObjetos(), colSQL);
                // A call that succeeds but yields no statement counts as a failure, because
                // item(1) below needs one.
                if (!booHecho || colSQL.count() == 0)
                    return false;
                SentenciasParte sentencias{colSQL.item(1), QString()};
                // The UPDATE is prepared now, with the same data, so that it is at hand if the
                // INSERT finds the person already stored.
                if (parte.booPersona && parte.booAlta) {
                    gessql::SentenciasSQL colUpdate;
                    if (!goGestorConexSQL->booGenerarUPDATE(parte.strConexion, p_colDatos, gestorObjetos(),
                                                            colUpdate) ||
                        colUpdate.count() == 0)
                        return false;
                    sentencias.strSiDuplicada = colUpdate.item(1);
                }
                p_Sentencias.append(sentencias);
            }
            return true;
        };

        // Written before the transaction, so that a fault of the connections
        // is told while nothing is locked.
        QList<SentenciasParte> colSentencias;
        if (!generar(lngSecuencia, colSentencias)) {
            gestorObjetos().AsignarValor(m_Definicion.strObjeto, strSecuencia, lngSecuencia, objDocumento);
            return;
        }

        // Working copies: lngSecuencia and m_booNumerado keep their old values until everything is
        // stored, which is what the failure branch goes back to.
        qint32 lngNumero = lngSecuencia;
        bool booNumerado = m_booNumerado;
        bool booPersona = false;
        gesbas::GrabacionConjunta grabacion(*goInterfazAlmac);
        const auto grabar = [&] {
            if (!grabacion.booEmpezar())
                return false;
            for (qsizetype i = 0; i < p_Partes.size(); ++i) {
                const Parte &parte = p_Partes.at(i);
                // Persons and updates do not settle the number, and a document that already has
                // one keeps it, so only its first new row gets here.
                if (parte.booAlta && !parte.booPersona && !booNumerado) {
                    // The document's first row: its number is the highest
                    // stored now, under the write lock, plus 1.
                    QString strMaximo;
                    if (!grabacion.booLeer(strConsultaMaximo(), strMaximo))
                        return false;
                    booNumerado = true;
                    const qint32 lngNuevo = qv::vb::CLng(qv::vb::Val(strMaximo) + 1);
                    // With 42 as provisional number and another user's 42 stored meanwhile, the
                    // maximum is 42 and the new number 43. All statements are then written again,
                    // so this part and those after it carry 43. When the numbers agree, the first
                    // texts serve.
                    if (lngNuevo != lngNumero) {
                        lngNumero = lngNuevo;
                        if (!generar(lngNumero, colSentencias))
                            return false;
                    }
                }
                // Taken only after the possible rewriting above: generar clears the list, and a
                // reference taken earlier would point to a removed entry.
                const SentenciasParte &sentencias = colSentencias.at(i);
                if (!grabacion.booEjecutar(sentencias.strPrincipal)) {
                    // A person is shared by every document: one already
                    // stored takes the data given now.
                    if (!parte.booPersona || !grabacion.fallo().booClaveDuplicada() ||
                        sentencias.strSiDuplicada.isEmpty() || !grabacion.booEjecutar(sentencias.strSiDuplicada))
                        return false;
                }
                // Remembers that a person was stored, but the global flag waits until the
                // transaction has ended.
                booPersona = booPersona || parte.booPersona;
            }
            return grabacion.booTerminar();
        };
        // The transaction is undone before any box is shown, so no lock is held while the user
        // reads. The object gets back the number it had, since generar may have written another
        // into it.
        if (!grabar()) {
            grabacion.Deshacer();
            gestorObjetos().AsignarValor(m_Definicion.strObjeto, strSecuencia, lngSecuencia, objDocumento);
            const gesbas::FalloGrabacion &fallo = grabacion.fallo();
            // A key that already exists is an expected case with its own message in the user's
            // language; any other failure is shown as the connection reports it.
            if (fallo.booClaveDuplicada())
                qv::MsgBox(strMensaje(QStringLiteral("CLS"), 1, p_strIdioma), qv::vbInformation, QStringLiteral("KWE"));
            else
                fallo.MostrarError();
            return;
        }
        // From here on the document is numbered, and later parts stored through this object keep
        // the same number.
        lngSecuencia = lngNumero;
        m_booNumerado = booNumerado;
        // booPrimeraVez is not a local, so it is cleared only once a person is really stored.
        if (booPersona)
            booPrimeraVez = false;
        booGrabado = true;
    });
    return booGrabado;
}

bool clsDocumento::booValidar(gesodao::ObjetoMEM &p_colDatos, const QString &p_strIdioma, QString &p_strCampo,
                              const QString &p_strForm)
{
    const DefinicionDocumento &def = m_Definicion;
    const QString &strObjeto = def.strObjeto;
    const QString strTitulo = def.strTitulo(p_strIdioma);
    // The window name selects the rules. The rules on persons run only for the persons window; a
    // blank name stands for the whole document and runs the mandatory data, for an appeal also the
    // act and the guarantee, and at the end the warning.
    const bool booPersonas = p_strForm == def.strVentanaPersonas;
    const bool booTodo = p_strForm.isEmpty();
    clsValidaciones validaciones;
    colErroresValidacion colErrores;
    bool booCorrecto = true;
    // What a broken rule gives back in p_strCampo.
    enum class Campo { DelError, Fijo, SinCambio };
    // Runs the rule when its window condition holds and nothing failed yet;
    // a broken rule's first finding is shown.
    const auto paso = [&](bool p_booCorre, Campo p_Campo, const auto &p_regla) {
        // The first broken rule closes the rest, so the user sees one error at a time and later
        // rules can count on the earlier ones.
        if (!booCorrecto || !p_booCorre)
            return;
        if (!qv::trap(def.strTituloValidar, [&] {
                // The rule writes to a copy, so what it puts there reaches the caller only in the
                // Fijo case.
                QString strProp = p_strCampo;
                if (p_regla(strProp))
                    return;
                booCorrecto = false;
                QString strCampo;
                bool booRespuesta = false;
                // The false marks an error without a choice, and the answer in booRespuesta is not
                // used; the last rule below passes true and does use it.
                MostrarError(colErrores, strObjeto, p_strIdioma, strTitulo, strCampo, false, booRespuesta);
                if (p_Campo == Campo::DelError)
                    p_strCampo = strCampo;
                else if (p_Campo == Campo::Fijo)
                    p_strCampo = strProp;
            }))
            booCorrecto = false;
    };

    // The presence of the NIF is tested before its form, so that an empty one is reported as
    // missing and not as wrong. The property is set here because booCampoObligatorio does not hand
    // one back.
    paso(booPersonas, Campo::Fijo, [&](QString &p_strProp) {
        p_strProp = def.strNifPersona();
        return validaciones.booCampoObligatorio(strObjeto, p_strProp, p_colDatos, colErrores);
    });
    paso(booPersonas, Campo::DelError, [&](QString &p_strProp) {
        return validaciones.booNIF_Correcto(strObjeto, p_strProp, p_colDatos, colErrores, true);
    });
    // Runs for every window; the rule itself filters by p_strForm, and with a blank name it looks
    // at all properties.
    paso(true, Campo::DelError, [&](QString &p_strProp) {
        return validaciones.booCamposObligatorios(strObjeto, p_strProp, p_strForm, p_colDatos, colErrores);
    });
    paso(booPersonas, Campo::DelError, [&](QString &p_strProp) {
        return validaciones.booNIF_Correcto(strObjeto, p_strProp, p_colDatos, colErrores, false);
    });
    // Comes after the check of the representative's NIF, so here that NIF is either blank or has
    // passed the validator.
    paso(booPersonas, Campo::DelError, [&](QString &p_strProp) {
        return validaciones.booDatosRepresentanteCorrectos(strObjeto, p_strProp, p_colDatos, colErrores);
    });
    // The properties of these three rules belong to the appeal's object, so they must not run for
    // the other documents.
    if (def.tipo == TipoDocumento::Recurso) {
        paso(booPersonas, Campo::DelError, [&](QString &p_strProp) {
            return validaciones.booDatosBancarios_Correctos(strObjeto, p_strProp, p_colDatos, colErrores);
        });
        paso(booTodo || p_strForm == u"F_IDENTIFICACION", Campo::SinCambio,
             [&](QString &p_strProp) { return validaciones.booActoRecurrido(p_strProp, p_colDatos, colErrores); });
        paso(booTodo || p_strForm == u"F_SOL_SUSPENSION", Campo::DelError,
             [&](QString &p_strProp) { return validaciones.booGarantia(p_strProp, p_colDatos, colErrores); });
    }
    // The last rule is a warning the user may accept.
    if (booCorrecto && booTodo && !qv::trap(def.strTituloValidar, [&] {
            // Reached only for a whole document that has passed all the rules above. The answer of
            // the user becomes the result, and p_strCampo is not touched, whatever the answer.
            QString strProp;
            if (validaciones.booAlegDocRellenas(strObjeto, strProp, p_colDatos, colErrores))
                return;
            QString strCampo;
            bool booSeguir = false;
            MostrarError(colErrores, strObjeto, p_strIdioma, strTitulo, strCampo, true, booSeguir);
            booCorrecto = booSeguir;
        }))
        booCorrecto = false;
    return booCorrecto;
}

bool clsDocumento::booBAS_MEM(gesodao::colObjetosMEM &p_colDatos)
{
    const QString &strTitulo = m_Definicion.strTituloBAS_MEM;
    const QString &strObjeto = m_Definicion.strObjeto;
    // Builds a fresh object, puts it into the collection under the object's name and gives it the
    // current number; then the connections are read in the order of the definition until one
    // fails.
    bool booCorrecto = qv::trap(strTitulo, [&] {
        auto objNuevo = std::make_shared<gesodao::ObjetoMEM>();
        booNuevo(*objNuevo);
        p_colDatos.add(objNuevo, strObjeto);
    });
    const bool booAnadido = booCorrecto;
    booCorrecto = qv::trap(strTitulo,
                           [&] {
                               gestorObjetos().AsignarValor(strObjeto, m_Definicion.strPropiedadSecuencia(),
                                                            lngSecuencia, *p_colDatos.item(strObjeto));
                           }) &&
                  booCorrecto;
    // Without the new object there is nothing to load into. If only the number failed, the loop
    // below does not run either, because booCorrecto is already false.
    if (!booAnadido)
        return false;
    if (!qv::trap(strTitulo, [&] {
            const QStringList &colConexiones = m_Definicion.colConexionesCarga;
            const qsizetype n = colConexiones.size();
            for (qsizetype i = 0; i < n && booCorrecto; ++i) {
                // The last two connections are the persons, found by the NIF that the connections
                // before them have loaded. With 6 connections, index 4 uses the NIF of the
                // contributor and index 5 that of the representative.
                if (i >= n - 2) {
                    const QString strNif =
                        i == n - 2 ? m_Definicion.strNifPersona() : m_Definicion.strNifRepresentante();
                    QString strValor;
                    gestorObjetos().RecuperarValor(strObjeto, strNif, strValor, *p_colDatos.item(strObjeto));
                    // Ends the loading, not just this step, and counts as success: a document
                    // without a representative is complete.
                    if (strValor.trimmed().isEmpty())
                        return;
                }
                booCorrecto = booRecuperarDatosConexion(colConexiones.at(i), p_colDatos);
            }
        }))
        booCorrecto = false;
    return booCorrecto;
}

void clsDocumento::ObtenerValoresCalculados(gesodao::colObjetosMEM &p_colDatos, const QString &p_strIdioma)
{
    const QString &strObjeto = m_Definicion.strObjeto;
    const QString &strTitulo = m_Definicion.strTituloCalculados;
    // Changes the object for printing: the marks stop being "S" and become "X" or blank. The list
    // joins the kinds of act with the kinds of guarantee, and each mark has its own trap so that
    // one failure leaves the others converted.
    if (m_Definicion.tipo == TipoDocumento::Recurso) {
        static const char *const kMarcas[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                                              "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS",    "RECU_DEPOSITO",
                                              "RECU_AVAL",        "RECU_FIANZA",    "RECU_SEGURO"};
        for (const char *strMarca : kMarcas)
            qv::trap(strTitulo, [&] { BooleanToCheck(QString::fromLatin1(strMarca), *p_colDatos.item(strObjeto)); });
    }
    qv::trap(strTitulo, [&] {
        gesodao::ObjetoMEM &objDocumento = *p_colDatos.item(strObjeto);
        QString strPeriodo;
        // The description is derived from the stored period and written beside it, under the same
        // prefix; the period itself stays as it was.
        gestorObjetos().RecuperarValor(strObjeto, m_Definicion.strPrefijo + QStringLiteral("PERIODO"), strPeriodo,
                                       objDocumento);
        gestorObjetos().AsignarValor(strObjeto, m_Definicion.strPrefijo + QStringLiteral("PER_DES"),
                                     strDescripcionPeriodo(strPeriodo, p_strIdioma), objDocumento);
    });
}

void clsDocumento::BooleanToCheck(const QString &p_strPropiedad, gesodao::ObjetoMEM &p_objDocumento)
{
    qv::trap(QStringLiteral("BooleanToCheck"), [&] {
        QString strValor;
        gestorObjetos().RecuperarValor(m_Definicion.strObjeto, p_strPropiedad, strValor, p_objDocumento);
        // "S", in any case and with spaces around it, becomes "X"; everything else becomes blank.
        // An "X" is not an "S", so a second run on the same object would clear the marks: convert
        // once after each load.
        gestorObjetos().AsignarValor(m_Definicion.strObjeto, p_strPropiedad,
                                     strValor.trimmed().toUpper() == u"S" ? QStringLiteral("X") : QString(),
                                     p_objDocumento);
    });
}

// The type given here selects the definition, and with it all that sets this document apart; the
// public method only gives Mostrar a name of its own.
clsRectificacion::clsRectificacion() : clsDocumento(TipoDocumento::Rectificacion) {}

void clsRectificacion::MostrarRectificacion(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

clsRequerimiento::clsRequerimiento() : clsDocumento(TipoDocumento::Requerimiento) {}

void clsRequerimiento::MostrarRequerimiento(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

// This type also switches on the bank, act and guarantee rules in booValidar and the conversion of
// marks in ObtenerValoresCalculados.
clsRecurso::clsRecurso() : clsDocumento(TipoDocumento::Recurso) {}

void clsRecurso::MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas)
{
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

} // namespace daqv06
