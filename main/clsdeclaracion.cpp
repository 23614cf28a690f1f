// Loading, storing and deleting a return. A new return's counter is the
// highest of the whole table plus one, read again and compared under the
// write lock right before the insert: the statement is generated with no
// lock held (whatever its generator shows is shown then), and when another
// workstation stored a return in between, nothing is written and the
// counter is taken anew. So two workstations never store one counter twice
// and neither fails.
#include "main/clsdeclaracion.h"

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "main/aplicacion.h"
#include "main/grabacion.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "records/gesficdao/clsprocesadorficheros.h"

#include <limits>

namespace tolve {

namespace {

const QString kDec847 = QStringLiteral("DEC847");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kConexion = QStringLiteral("DATOS_DEC847");
const QString kMaximo = QStringLiteral("SELECT MAX(CONTADOR) FROM [DECLARACION 847]");

const QString kContador = QStringLiteral("CONTADOR");

QString strContadorLleno(qint32 p_lngContador, const QString &p_strCampo, const QString &p_strIdioma)
{
    return p_strIdioma == u"E"
               ? QStringLiteral("Ezin da aitorpen berria gorde: bere zenbakia (%1) ez da sartzen datu-fitxategiko "
                                "%2 eremuan.")
                     .arg(p_lngContador)
                     .arg(p_strCampo)
               : QStringLiteral("No se puede grabar la declaración nueva: su número (%1) no cabe en el campo %2 del "
                                "fichero de datos.")
                     .arg(p_lngContador)
                     .arg(p_strCampo);
}

// The counter after the highest one read ("" for an empty table).
qint32 lngSiguiente(const QString &p_strMaximo)
{
    const qint32 lngMaximo = p_strMaximo.isEmpty() ? 0 : qv::vb::CLng(qv::Variant(p_strMaximo));
    if (lngMaximo == std::numeric_limits<qint32>::max())
        throw qv::VbError::overflow();
    return lngMaximo + 1;
}

} // namespace

bool clsDeclaracion::booNUEVA(gesodao::ObjetoMEM &p_Datos)
{
    return qv::trap(QStringLiteral("Declaración NUEVA"), [&] {
        while (!p_Datos.isEmpty())
            p_Datos.remove(1);
        g.goGestorObjetos.booCrearObjeto(kDec847, p_Datos);
    });
}

bool clsDeclaracion::booBAS_MEM(gesodao::ObjetoMEM &p_Datos, gesodao::ObjetoMEM &p_Declarante, qint32 p_lngEjercicio,
                                const QString &p_strPeriodo, qint32 p_lngContador)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(cabecera declaración) BAS->MEM"), [&] {
        const QString strPeriodo = qv::trimmedUpper(p_strPeriodo);
        gesodao::colObjetosMEM objetos;
        booNUEVA(p_Datos);
        objetos.add(prestado(p_Datos), kDec847);
        objetos.add(prestado(p_Declarante), kDeclarante);
        if (strPeriodo.isEmpty() || p_lngEjercicio == 0) {
            booResultado = true;
            return;
        }
        gesodao::clsgestorObjetos &o = g.goGestorObjetos;
        o.AsignarValor(kDec847, QStringLiteral("EJERCICIO"), p_lngEjercicio, p_Datos);
        o.AsignarValor(kDec847, QStringLiteral("PERIODO"), strPeriodo, p_Datos);
        o.AsignarValor(kDec847, QStringLiteral("CONTADOR"), p_lngContador, p_Datos);
        booResultado = g.procedimientos.booRecuperarDatosConexion(kConexion, objetos, g.goGestorConexSQL, o, nullptr);
    });
    return booResultado;
}

bool clsDeclaracion::booMEM_BAS(gesodao::colObjetosMEM &p_Datos, bool p_booAlta, const QString &p_strIdioma)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(Declaración)MEM->BAS"), [&] {
        gesbas::clsInterfazAlmacDAO36 &almacen = g.goInterfazAlmacEscritura;
        GrabacionConjunta grabacion(almacen);
        bool booGrabado = false;
        if (!p_booAlta) {
            gessql::SentenciasSQL sentencias;
            if (!g.goGestorConexSQL.booGenerarUPDATE(kConexion, p_Datos, g.goGestorObjetos, sentencias) ||
                sentencias.count() != 1)
                return;
            // The row another workstation deleted meanwhile is not stored.
            booGrabado =
                grabacion.booEmpezar() && grabacion.booEjecutar(sentencias.item(1), true) && grabacion.booTerminar();
        } else {
            gesodao::ObjetoMEM &declaracion = *p_Datos.item(kDec847);
            registrobas::ListaRegistros filas;
            if (!almacen.booRecuperarDatosSQL(kMaximo, filas, false) || filas.isEmpty())
                throw qv::VbError::subscriptOutOfRange();
            QString strMaximo = filas.item(1).item(1);
            for (;;) {
                const qint32 lngContador = lngSiguiente(strMaximo);
                // The counter travels in the data file of the return: one
                // that its field cannot hold would be filed as zeros.
                QString strCampo;
                if (!g.goProcesadorFicheros.booCabeEnContador(g.goGestorObjetos.lngContador(kDec847, kContador),
                                                              QString::number(lngContador), strCampo)) {
                    qv::MsgBox(strContadorLleno(lngContador, strCampo, p_strIdioma), qv::vbInformation,
                               strTituloPrograma());
                    return;
                }
                g.goGestorObjetos.AsignarValor(kDec847, QStringLiteral("CONTADOR"), lngContador, declaracion);
                gessql::SentenciasSQL sentencias;
                if (!g.goGestorConexSQL.booGenerarINSERT(kConexion, p_Datos, g.goGestorObjetos, sentencias) ||
                    sentencias.count() != 1)
                    return;
                QString strAhora;
                if (!grabacion.booEmpezar() || !grabacion.booLeer(kMaximo, strAhora))
                    break;
                if (strAhora != strMaximo) {
                    // Another workstation stored one since: nothing is written
                    // and the counter after its one is taken.
                    grabacion.Deshacer();
                    strMaximo = strAhora;
                    continue;
                }
                booGrabado = grabacion.booEjecutar(sentencias.item(1)) && grabacion.booTerminar();
                break;
            }
        }
        grabacion.Deshacer();
        if (booGrabado) {
            booResultado = true;
            return;
        }
        if (grabacion.fallo().booClaveDuplicada())
            qv::MsgBox(g.procedimientos.strObtenerMensaje(QStringLiteral("CLS"), 2, p_strIdioma), qv::vbInformation,
                       strTituloPrograma());
        else
            grabacion.fallo().MostrarError();
    });
    return booResultado;
}

bool clsDeclaracion::booELIMINAR(gesodao::ObjetoMEM &p_Datos, gesodao::ObjetoMEM &p_Declarante, const QString &)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("(declaración) ELIMINAR"), [&] {
        gesodao::colObjetosMEM objetos;
        objetos.add(prestado(p_Datos), kDec847);
        objetos.add(prestado(p_Declarante), kDeclarante);
        gessql::SentenciasSQL sentencias;
        if (!g.goGestorConexSQL.booGenerarDELETE(kConexion, objetos, g.goGestorObjetos, sentencias) ||
            sentencias.count() != 1)
            return;
        booResultado = g.goInterfazAlmacEscritura.booEjecutarSQL(sentencias.item(1), true, false);
    });
    return booResultado;
}

} // namespace tolve
