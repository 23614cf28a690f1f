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
#include "main/clsdeclarante.h"
#include "main/grabacion.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/database.h"
#include "records/gesficdao/clsprocesadorficheros.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tolve {

namespace {

const QString kDec847 = QStringLiteral("DEC847");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kConexion = QStringLiteral("DATOS_DEC847");
const QString kPersona = QStringLiteral("DATOS_PERSONA");
const QString kDatosDeclarante = QStringLiteral("DATOS_DECLARANTE");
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

// A text as a JSON string: quotes, backslashes and control characters
// escaped, the rest as it is.
void AnadirTextoJson(QString &p_strJson, const QString &p_strTexto)
{
    p_strJson += u'"';
    for (const QChar c : p_strTexto) {
        if (c == u'"' || c == u'\\') {
            p_strJson += u'\\';
            p_strJson += c;
        } else if (c.unicode() < 0x20) {
            p_strJson += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            p_strJson += c;
        }
    }
    p_strJson += u'"';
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

void clsDeclaracion::CargarVarias(std::span<DeclaracionCargada> p_Lista)
{
    clsDeclarante declarantes(g);
    auto unaAUna = [&](DeclaracionCargada &d) {
        d.declarante = qv::newCollection();
        d.declaracion = qv::newCollection();
        d.booDeclarante = declarantes.booBAS_MEM(*d.declarante, d.strNif);
        d.booDeclaracion = booBAS_MEM(*d.declaracion, *d.declarante, d.lngEjercicio, d.strPeriodo, d.lngContador);
    };
    // The keys whose loads read both tables' rows go together.
    std::vector<DeclaracionCargada *> colJuntas;
    for (DeclaracionCargada &d : p_Lista) {
        if (qv::trimmedUpper(d.strNif).isEmpty() || qv::trimmedUpper(d.strPeriodo).isEmpty() || d.lngEjercicio == 0)
            unaAUna(d);
        else
            colJuntas.push_back(&d);
    }
    if (!colJuntas.empty() && !booCargarJuntas(colJuntas))
        for (DeclaracionCargada *d : colJuntas)
            unaAUna(*d);
}

// One statement: every key (the keys one bound list) with the person's,
// the taxpayer's and the return's rows beside it (each missing one Null,
// told by its key column), the columns of each as its connection's SELECT
// reads them, each named apart. The rows then
// go into the objects in the order of the loads one by one, which depend on
// each other only through the NIF, equal in every table under the column's
// own comparison. False, before any box, when the statement cannot be made
// or read: the caller loads those keys one by one.
bool clsDeclaracion::booCargarJuntas(std::span<DeclaracionCargada *const> p_Tramo)
{
    const QString kConexiones[] = {kPersona, kDatosDeclarante, kConexion};
    gessql::clsGestorConexSQL &c = g.goGestorConexSQL;
    gesodao::clsgestorObjetos &o = g.goGestorObjetos;
    QString strTablas[3];
    QStringList colColumnas[3];
    for (int t = 0; t < 3; ++t)
        if (!c.booColumnas(kConexiones[t], strTablas[t], colColumnas[t]) || colColumnas[t].isEmpty())
            return false;
    const qv::store::DatabaseRef &db = g.goInterfazAlmacEscritura.Dtb;
    if (!db)
        return false;
    const char *const kAlias[] = {"P", "D", "R"};
    QString strSQL = QStringLiteral("SELECT K.I, P.NIF IS NULL, D.NIF IS NULL, R.NIF IS NULL");
    int intColumna = 0;
    for (int t = 0; t < 3; ++t)
        for (const QString &strColumna : std::as_const(colColumnas[t]))
            strSQL += QStringLiteral(", %1.%2 AS C%3").arg(QLatin1String(kAlias[t]), strColumna).arg(++intColumna);
    // The keys as a JSON list of [NIF, exercise, period, counter].
    QString strClaves = QStringLiteral("[");
    bool booObjetos = true;
    for (size_t i = 0; i < p_Tramo.size() && booObjetos; ++i) {
        DeclaracionCargada &d = *p_Tramo[i];
        if (i > 0)
            strClaves += u',';
        strClaves += u'[';
        AnadirTextoJson(strClaves, qv::trimmedUpper(d.strNif));
        strClaves += u',' + QString::number(d.lngEjercicio) + u',';
        AnadirTextoJson(strClaves, qv::trimmedUpper(d.strPeriodo));
        strClaves += u',' + QString::number(d.lngContador) + u']';
        // New objects. The loads one by one give them their key before
        // they read, which a row read writes over, each value and its
        // place: so only those that meet no row get it.
        d.declarante = qv::newCollection();
        d.declaracion = qv::newCollection();
        d.booDeclarante = d.booDeclaracion = false;
        booObjetos = clsDeclarante(g).booNUEVO(*d.declarante) && booNUEVA(*d.declaracion);
    }
    if (!booObjetos)
        return false;
    strSQL += QStringLiteral(" FROM (SELECT key AS I, value ->> 0 AS NIF, value ->> 1 AS EJERCICIO, value ->> 2 AS"
                             " PERIODO, value ->> 3 AS CONTADOR FROM json_each(?)) K"
                             " LEFT JOIN %1 P ON P.NIF = K.NIF LEFT JOIN %2 D ON D.NIF = K.NIF"
                             " LEFT JOIN %3 R ON R.NIF = K.NIF AND R.EJERCICIO = K.EJERCICIO AND"
                             " R.PERIODO = K.PERIODO AND R.CONTADOR = K.CONTADOR")
                  .arg(strTablas[0], strTablas[1], strTablas[2]);
    strClaves += u']';
    const QList<qv::Variant> valores{strClaves};

    // Every row read first: nothing goes into an object unless all could be.
    struct Filas
    {
        bool booFalta[3] = {true, true, true};
        registrobas::RegistroBAS fila[3];
    };
    std::vector<Filas> colFilas(p_Tramo.size());
    std::vector<char> colLeidas(p_Tramo.size(), 0);
    const bool booLeido = !qv::attempt([&] {
        std::vector<int> posiciones[3];
        registrobas::RegistroBAS modelos[3];
        int intPosicion = 4;
        for (int t = 0; t < 3; ++t) {
            for (qsizetype k = 0; k < colColumnas[t].size(); ++k) {
                posiciones[t].push_back(intPosicion++);
                modelos[t].add(QString());
            }
        }
        for (qv::store::RecordSet rs = db->query(strSQL, valores); !rs.eof(); rs.moveNext()) {
            const int i = rs.text(0).toInt();
            // A key that met several rows takes the first, as a load by key does.
            if (i < 0 || size_t(i) >= colFilas.size() || colLeidas[size_t(i)])
                continue;
            colLeidas[size_t(i)] = 1;
            Filas &f = colFilas[size_t(i)];
            for (int t = 0; t < 3; ++t) {
                f.booFalta[t] = rs.text(1 + t) == u"1";
                if (f.booFalta[t])
                    continue;
                f.fila[t] = registrobas::RegistroBAS::blankCopy(modelos[t]);
                rs.texts(posiciones[t], true, {f.fila[t].data(), posiciones[t].size()});
            }
        }
    });
    if (!booLeido || std::find(colLeidas.begin(), colLeidas.end(), 0) != colLeidas.end())
        return false;

    for (size_t i = 0; i < p_Tramo.size(); ++i) {
        DeclaracionCargada &d = *p_Tramo[i];
        Filas &f = colFilas[i];
        gesodao::colObjetosMEM objetos;
        objetos.add(prestado(*d.declarante), kDeclarante);
        // The person, then the taxpayer part only when the person was there.
        if (!f.booFalta[0]) {
            c.booBAS_MEM(kPersona, f.fila[0], objetos, o);
            if (!f.booFalta[1]) {
                c.booBAS_MEM(kDatosDeclarante, f.fila[1], objetos, o);
                d.booDeclarante = true;
            }
        } else {
            qv::trap(QStringLiteral("(declarante) BAS->MEM"), [&] {
                o.AsignarValor(kDeclarante, QStringLiteral("NIF"), qv::trimmedUpper(d.strNif), *d.declarante);
            });
        }
        if (f.booFalta[2]) {
            qv::trap(QStringLiteral("(cabecera declaración) BAS->MEM"), [&] {
                o.AsignarValor(kDec847, QStringLiteral("EJERCICIO"), d.lngEjercicio, *d.declaracion);
                o.AsignarValor(kDec847, QStringLiteral("PERIODO"), qv::trimmedUpper(d.strPeriodo), *d.declaracion);
                o.AsignarValor(kDec847, QStringLiteral("CONTADOR"), d.lngContador, *d.declaracion);
            });
        } else {
            gesodao::colObjetosMEM conDeclaracion;
            conDeclaracion.add(prestado(*d.declaracion), kDec847);
            conDeclaracion.add(prestado(*d.declarante), kDeclarante);
            c.booBAS_MEM(kConexion, f.fila[2], conDeclaracion, o);
            d.booDeclaracion = true;
        }
    }
    return true;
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
