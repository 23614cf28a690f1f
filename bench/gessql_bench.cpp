// Cost of reading rows into business objects through a named connection, at
// 10,000 and 100,000 rows of a 40-property object, beside the store's own
// read of the same rows into a row list in the same iteration (alternating
// which goes first); the "ratio" counter is ours / baseline, which must not
// grow with the input.
//  - Ours: the connection's list query (booGenerarCONSULTA), read with
//    booRecuperarDatosSQL, then for each row a new object (booCrearObjeto)
//    filled from the row (booBAS_MEM).
//  - Baseline: booRecuperarDatosSQL of the same query.
// And loading 10,000 and 100,000 mapping rows (connections of 40 columns)
// with booCargarConexiones, beside the store's own read of the same rows with
// booRecuperarDatos.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

#include <memory>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"

namespace {

using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// The two-digit names P00 to P39 and C00 to C39 depend on this count staying at or below 100.
// mappingScript writes its 40 as a literal and does not follow this constant.
constexpr int kPropiedades = 40;
const QString kObjeto = QStringLiteral("FILA");
const QString kConexion = QStringLiteral("LISTA_FILAS");

// Property i: a text, an integer, an amount, a Boolean or a date, in turn.
struct Tipo
{
    // The OBJETOS columns TIPO and TIPO_DATO take memoria and dato; bas ends the INTERFACES_BAS
    // row of the same property.
    const char *memoria, *dato, *bas;
    int numero;
};
// Picked by i % 5, the same remainder that chooses the column's values in userScript, so the two
// orders must change together. Property 7 gives 7 % 5 = 2, an IMPORTE.
const Tipo kTipos[] = {
    {"STR", "TEXTO", "TXT", 40}, {"LNG", "ENTERO", "NUM", 9}, {"CUR", "IMPORTE", "NUM", 2},
    {"BOO", "LOGICO", "TXT", 1}, {"STR", "FECHA", "FEC", 10},
};

// Pads to two digits, so 7 gives "P07". referenceScript cuts the first letter off to name the
// matching column C07.
QString propiedad(int i)
{
    return QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0'));
}

QString shipped(const char *file)
{
    QFile f(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/") + QString::fromLatin1(file));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QString referenceScript()
{
    // The shipped scripts come first, so the inserts appended below run after them.
    QString script = shipped("020_objetos.sql") + shipped("024_interfaces_bas.sql");
    for (int i = 0; i < kPropiedades; ++i) {
        const Tipo &t = kTipos[i % 5];
        script += QStringLiteral("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DES_CAS, DES_EUS)"
                                 " VALUES ('%1', '%2', %3, '%4', '%5', %6, 'Des', 'Azal');\n")
                      .arg(kObjeto, propiedad(i))
                      .arg(i + 1)
                      .arg(QString::fromLatin1(t.memoria), QString::fromLatin1(t.dato))
                      .arg(t.numero);
        // Column 0 alone carries the "S", in step with the primary key userScript puts on C00. For
        // i = 0 the row reads LISTA_FILAS, FILAS, C00, S, FILA, P00, TXT.
        script += QStringLiteral("INSERT INTO INTERFACES_BAS VALUES ('%1', 'FILAS', 'C%2', '%3', '%4', '%5', '%6');\n")
                      .arg(kConexion, propiedad(i).mid(1), i == 0 ? QStringLiteral("S") : QString(), kObjeto,
                           propiedad(i), QString::fromLatin1(t.bas));
    }
    return script;
}

// The rows come from one recursive INSERT, so the script's length hardly changes between 10,000
// and 100,000 rows.
QString userScript(int rows)
{
    QStringList columnas;
    for (int i = 0; i < kPropiedades; ++i)
        columnas << QStringLiteral("C%1 TEXT COLLATE ICASE").arg(i, 2, 10, QChar(u'0'));
    columnas[0] += QStringLiteral(" PRIMARY KEY");
    QString script = QStringLiteral("CREATE TABLE FILAS (") + columnas.join(QStringLiteral(", ")) + ");\n";
    // Inside the SQL, i is the row number, counted from 1 to rows; the C++ i below is the column.
    // The row count is filled in before the printf formats are appended, so arg() never sees their
    // percent signs.
    script += QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                             " INSERT INTO FILAS SELECT ")
                  .arg(rows);
    QStringList valores;
    for (int i = 0; i < kPropiedades; ++i) {
        // Row 3 gets 'K00000003' in C00, 21 in C01, '3.03' in C02, 'N' in C03 and '2006-04-04' in
        // C04.
        switch (i % 5) {
        // The key is different in each row, so SELECT DISTINCT drops none and the row counts
        // checked later hold. Its zero padding makes text order equal to numeric order.
        case 0: valores << (i == 0 ? QStringLiteral("printf('K%08d', i)") : QStringLiteral("'Nombre ' || i")); break;
        case 1: valores << QStringLiteral("i * 7"); break;
        case 2: valores << QStringLiteral("printf('%d.%02d', i, i % 100)"); break;
        case 3: valores << QStringLiteral("CASE i % 2 WHEN 0 THEN 'S' ELSE 'N' END"); break;
        // Days run from 1 to 28, so the date exists in every month.
        default: valores << QStringLiteral("printf('2006-%02d-%02d', 1 + i % 12, 1 + i % 28)"); break;
        }
    }
    script += valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM n;\n");
    return script;
}

// The databases are declared before the interfaces that connect to them, so they are built first
// and destroyed last.
struct Data
{
    qv::bench::ScriptDatabase ref;
    qv::bench::ScriptDatabase usr;
    gesbas::clsInterfazAlmacDAO36 referencia;
    gesbas::clsInterfazAlmacDAO36 usuario;
    gesodao::clsgestorObjetos objetos;
    gessql::clsGestorConexSQL gestor;

    explicit Data(int rows)
        : ref(referenceScript(), QStringLiteral("REF.MDB")), usr(userScript(rows), QStringLiteral("USR.MDB"))
    {
        referencia.booConectar(ref.path, false, true);
        usuario.booConectar(usr.path, false, true);
        // Both loads read through referencia, so they must follow its booConectar.
        objetos.booCargarGestorObjetos(referencia.Dtb, QStringLiteral("OBJETOS"));
        gestor.booCargarConexiones(referencia);
    }

    static Data &get(int rows)
    {
        return qv::bench::madeOnce(rows, [&] { return std::make_unique<Data>(rows); });
    }
};

// Runs both sides in every iteration, alternating, and reports their ratio;
// the time of an iteration is ours alone.
template <class Ours, class Plain> void compare(benchmark::State &state, Ours &&ours, Plain &&plain)
{
    const qv::bench::PairedTimes times = qv::bench::runPaired(state, ours, plain, {.timeOursOnly = true});
    state.counters["ratio"] = times.ours / times.baseline;
    // times.ours is in seconds over all iterations: 0.5 s in 5 iterations of 10,000 rows gives
    // 10,000 ns per row.
    state.counters["ns_per_row"] = times.ours * 1e9 / double(state.iterations()) / double(state.range(0));
}

void BM_ReadIntoObjectsOverStoreRead(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // Fetched before compare, so building the databases is in neither side's time.
    Data &data = Data::get(rows);
    // The same order as the ORDER BY C00 of the baseline's query.
    gessql::ListaOrden orden;
    orden.add(QStringLiteral("C00"));
    compare(
        state,
        [&] {
            gesodao::colObjetosMEM valores;
            valores.add(std::make_shared<gesodao::ObjetoMEM>(), kObjeto);
            QString consulta;
            if (!data.gestor.booGenerarCONSULTA(kConexion, valores, orden, {}, data.objetos, consulta))
                state.SkipWithError("no list query");
            // The count check on both sides makes sure that the ratio compares reads of the same
            // number of rows.
            ListaRegistros filas;
            if (!data.usuario.booRecuperarDatosSQL(consulta, filas) || filas.count() != rows)
                state.SkipWithError("read failed");
            // The null entry only reserves the name and the place. Each row then puts its own new
            // object at position 1, the first, so the collection holds a single object however
            // many rows there are.
            gesodao::colObjetosMEM set;
            set.add(nullptr, kObjeto);
            for (const RegistroBAS &fila : filas) {
                auto objeto = std::make_shared<gesodao::ObjetoMEM>();
                data.objetos.booCrearObjeto(kObjeto, *objeto);
                set.item(1) = objeto;
                // An empty result means the transfer failed, and the remaining rows are left out.
                if (data.gestor.booBAS_MEM(kConexion, fila, set, data.objetos).isEmpty()) {
                    state.SkipWithError("row transfer failed");
                    break;
                }
            }
        },
        [&] {
            ListaRegistros filas;
            if (!data.usuario.booRecuperarDatosSQL(
                    QStringLiteral("SELECT DISTINCT ") +
                        [] {
                            QStringList c;
                            for (int i = 0; i < kPropiedades; ++i)
                                c << QStringLiteral("[C%1]").arg(i, 2, 10, QChar(u'0'));
                            return c.join(QStringLiteral(", "));
                        }() +
                        QStringLiteral(" FROM [FILAS] ORDER BY C00 ASC"),
                    filas) ||
                filas.count() != rows)
                state.SkipWithError("plain read failed");
        });
}
BENCHMARK(BM_ReadIntoObjectsOverStoreRead)->Apply(qv::bench::pairedAtScale);

// Row i belongs to connection i / 40 and column i % 40: row 85 is CONEXION000002 with C05 and P05.
// So 10,000 rows make 250 connections.
QString mappingScript(int rows)
{
    // The single arg() call fills the lowest marker, %1, and leaves printf's %06d and %02d alone.
    // A second arg() would take those for markers.
    return shipped("024_interfaces_bas.sql") +
           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1)"
                          " INSERT INTO INTERFACES_BAS SELECT printf('CONEXION%06d', i / 40), 'TABLA',"
                          " printf('C%02d', i % 40), CASE i % 40 WHEN 0 THEN 'S' ELSE '' END, 'OBJETO',"
                          " printf('P%02d', i % 40), 'TXT' FROM n;\n")
               .arg(rows);
}

struct Mappings
{
    qv::bench::ScriptDatabase base;
    gesbas::clsInterfazAlmacDAO36 store;

    explicit Mappings(int rows) : base(mappingScript(rows), QStringLiteral("MAP.MDB"))
    {
        store.booConectar(base.path, false, true);
    }

    static Mappings &get(int rows)
    {
        return qv::bench::madeOnce(rows, [&] { return std::make_unique<Mappings>(rows); });
    }
};

void BM_LoadOverStoreRead(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Mappings &m = Mappings::get(rows);
    compare(
        state,
        [&] {
            // A new manager in each iteration, so every load starts from nothing.
            gessql::clsGestorConexSQL gestor;
            if (!gestor.booCargarConexiones(m.store))
                state.SkipWithError("load failed");
        },
        [&] {
            // This manager loads nothing; it only supplies the fields, table, options and order
            // that the plain read passes to the store.
            gessql::clsGestorConexSQL listas;
            ListaRegistros filas;
            if (!m.store.booRecuperarDatos(listas.CARGA_Conexiones_Campos, listas.CARGA_Conexiones_Tablas,
                                           listas.CARGA_Conexiones_Opciones, listas.CARGA_Conexiones_Campos_Orden,
                                           filas) ||
                filas.count() != rows)
                state.SkipWithError("plain read failed");
        });
}
BENCHMARK(BM_LoadOverStoreRead)->Apply(qv::bench::pairedAtScale);

} // namespace
