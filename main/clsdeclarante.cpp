// The statements of a save or a deletion are generated before the
// transaction opens, so that whatever a generator shows is shown with no
// lock held, and run together in it: a failure rolls back both (what the
// undo statement of a new person did, for every case) and is told after.
#include "main/clsdeclarante.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "import/gesimpordao/clsgestormarimppa.h"
#include "main/aplicacion.h"
#include "main/grabacion.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/sqltext.h"

namespace tolve {

namespace {

// The first names the object inside a set, the other two the connections its values pass through.
// The order person, then taxpayer, fixes which statement is item 1 and which is item 2 further
// down.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPersona = QStringLiteral("DATOS_PERSONA");
const QString kDatosDeclarante = QStringLiteral("DATOS_DECLARANTE");

// The returns of a taxpayer, deleted with it (the user data base cascades
// too; an older one may not).
QString strBorrarDeclaraciones()
{
    // The table name contains a space, so it goes through sql::name. The NIF stays a parameter,
    // which booELIMINAR binds.
    return QStringLiteral("DELETE FROM ") + qv::store::sql::name(QStringLiteral("DECLARACION 847")) +
           QStringLiteral(" WHERE NIF = ?");
}

} // namespace

bool clsDeclarante::booNUEVO(gesodao::ObjetoMEM &p_Datos)
{
    return qv::trap(QStringLiteral("NUEVO Declarante"), [&] {
        // Collections count from 1, so removing the first element until none is left empties the
        // object in place. The caller's reference stays good and the defaults land in the same
        // object.
        while (!p_Datos.isEmpty())
            p_Datos.remove(1);
        g.goGestorObjetos.booCrearObjeto(kDeclarante, p_Datos);
    });
}

bool clsDeclarante::booBAS_MEM(gesodao::ObjetoMEM &p_Datos, const QString &p_strNif)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(declarante) BAS->MEM"), [&] {
        const QString strNif = qv::trimmedUpper(p_strNif);
        // Emptied before the NIF is looked at, so an empty NIF leaves a taxpayer of defaults and
        // not the values of the one loaded before.
        booNUEVO(p_Datos);
        gesodao::colObjetosMEM objetos;
        // The readers work on a set of objects, so the caller's object is put into a local one;
        // what they read ends up in p_Datos itself.
        objetos.add(prestado(p_Datos), kDeclarante);
        if (strNif.isEmpty()) {
            booResultado = true;
            return;
        }
        // The reads below are given no NIF of their own: they find the row through the key in the
        // object, so it must be set first.
        g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), strNif, p_Datos);
        ProcedimientosComunes &p = g.procedimientos;
        // The taxpayer part is read only when the person part succeeded, and a failure of either
        // gives false.
        booResultado =
            p.booRecuperarDatosConexion(kPersona, objetos, g.goGestorConexSQL, g.goGestorObjetos, nullptr) &&
            p.booRecuperarDatosConexion(kDatosDeclarante, objetos, g.goGestorConexSQL, g.goGestorObjetos, nullptr);
    });
    return booResultado;
}

bool clsDeclarante::booIMPORTACION_BAS_MEM(gesodao::colObjetosMEM &p_Datos, const QString &p_strNif,
                                           const registrobas::ListaNombres &p_colConexion,
                                           gesbas::clsInterfazAlmacDAO36 *p_Interfaz, const QString &p_strIdioma)
{
    bool booCorrecto = true;
    if (!qv::trap(QStringLiteral("(declarante) BAS->MEM"), [&] {
            const QString strNif = qv::trimmedUpper(p_strNif);
            auto objeto = qv::newCollection();
            booNUEVO(*objeto);
            // The set and this method share the object from here on, so values assigned through
            // either are seen by both.
            p_Datos.add(objeto, kDeclarante);
            if (!strNif.isEmpty()) {
                g.goGestorObjetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), strNif, *objeto);
                // A connection that fails does not end the loop: the rest are still read, the
                // object keeps what they gave, and the result is false.
                for (const QString &strConexion : p_colConexion)
                    if (!g.procedimientos.booRecuperarDatosConexion(strConexion, p_Datos, g.goGestorConexSQL,
                                                                    g.goGestorObjetos, p_Interfaz))
                        booCorrecto = false;
            }
            // Skipped once a read has failed. An empty NIF does get here, with the object still at
            // its defaults.
            if (booCorrecto && !booIMPORTACION_CompletarDatos(p_Datos, p_strIdioma))
                booCorrecto = false;
        }))
        return false;
    return booCorrecto;
}

bool clsDeclarante::booMEM_BAS(gesodao::colObjetosMEM &p_Datos, bool p_booAlta, const QString &p_strIdioma,
                               bool p_booImportacion)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(Declarante) MEM->BAS"), [&] {
        gessql::SentenciasSQL sentencias;
        gessql::clsGestorConexSQL &conexiones = g.goGestorConexSQL;
        bool booGenerado = true;
        for (const QString &strConexion : {kPersona, kDatosDeclarante}) {
            // Held in a variable of its own so that the second generator runs even after the first
            // has failed; inside the && it would be skipped.
            const bool booUna = p_booAlta
                                    ? conexiones.booGenerarINSERT(strConexion, p_Datos, g.goGestorObjetos, sentencias)
                                    : conexiones.booGenerarUPDATE(strConexion, p_Datos, g.goGestorObjetos, sentencias);
            booGenerado = booGenerado && booUna;
        }
        // One statement for each connection is expected; item(1) and item(2) below rely on it.
        // Leaving here writes nothing and returns false.
        if (!booGenerado || sentencias.count() != 2)
            return;

        GrabacionConjunta grabacion(g.goInterfazAlmacEscritura);
        // 0 means all went well, otherwise the statement that failed. A transaction that does not
        // open counts as 1 and one that does not close as 2, because only 1 can lead to the
        // message for an existing NIF.
        qsizetype lngFallida = 0;
        if (!grabacion.booEmpezar())
            lngFallida = 1;
        else if (!grabacion.booEjecutar(sentencias.item(1), !p_booAlta))
            lngFallida = 1;
        else if (!grabacion.booEjecutar(sentencias.item(2), !p_booAlta))
            lngFallida = 2;
        else if (!grabacion.booTerminar())
            lngFallida = 2;
        // Reached on success and failure alike, and ahead of the boxes below, so that no lock is
        // held while the user reads one.
        grabacion.Deshacer();
        if (lngFallida == 0) {
            booResultado = true;
            return;
        }
        if (p_booImportacion)
            return;
        // The person part of a new taxpayer tells an existing NIF with its
        // own message; every other failure is the store's.
        if (lngFallida == 1 && grabacion.fallo().booClaveDuplicada())
            qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 3, p_strIdioma), qv::vbInformation,
                       strTituloPrograma());
        else
            grabacion.fallo().MostrarError();
    });
    return booResultado;
}

bool clsDeclarante::booELIMINAR(gesodao::ObjetoMEM &p_Datos, const QString &)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(Declarante) ELIMINAR"), [&] {
        gesodao::colObjetosMEM objetos;
        objetos.add(prestado(p_Datos), kDeclarante);
        gessql::SentenciasSQL sentencias;
        const bool booGenerado =
            g.goGestorConexSQL.booGenerarDELETE(kPersona, objetos, g.goGestorObjetos, sentencias) &&
            g.goGestorConexSQL.booGenerarDELETE(kDatosDeclarante, objetos, g.goGestorObjetos, sentencias);
        // As in booMEM_BAS, both statements must exist before the transaction opens; otherwise
        // nothing is deleted.
        if (!booGenerado || sentencias.count() != 2)
            return;
        QString strNif;
        g.goGestorObjetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNif, p_Datos);

        GrabacionConjunta grabacion(g.goInterfazAlmacEscritura);
        // The returns go first, while their taxpayer still exists. Each step runs only if the one
        // before succeeded, so booTerminar is reached after all three deletions. The NIF is bound
        // trimmed and in capitals, the form booBAS_MEM searches by.
        const bool booHecho = grabacion.booEmpezar() &&
                              grabacion.booEjecutar(strBorrarDeclaraciones(), {qv::trimmedUpper(strNif)}) &&
                              grabacion.booEjecutar(sentencias.item(1)) && grabacion.booEjecutar(sentencias.item(2)) &&
                              grabacion.booTerminar();
        grabacion.Deshacer();
        if (!booHecho) {
            grabacion.fallo().MostrarError();
            return;
        }
        // The mark's result does not change the outcome.
        gesimpordao::clsGestorMarImpPA().booDesMarcar(strNif, g.goInterfazAlmacEscritura.Dtb, false);
        booResultado = true;
    });
    return booResultado;
}

} // namespace tolve
