// Reading speed of the store interface: 10,000 and 100,000 rows by 20 text
// columns read into a row list (by name lists with SELECT DISTINCT, by a
// plain SELECT, keyed by field name, and through the row reader with and
// without a key field for the row list), against a bare prepare/step loop
// over the same statement on a raw connection opened in the same threading
// mode. A read is timed whole, from the statement to
// the release of the last row. "ratio" is store / bare; "bytes_row" is the
// heap a row holds while the row list lives.
// Also: 10,000 and 100,000 lookups by key through one query text against
// the bare loop binding each key to one prepared statement; statements
// inside one transaction scope against the same statements
// committed one by one (100 and 1,000 inserts), and opening and closing a
// data base with booConectar against the engine's own part of it
// (BareLoop::openAndClose), shared for writing and read-only.
#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>

#include "bench/bareloop.h"
#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "common/qlm_bas.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "platform/store/database.h"
#include "platform/store/sqltext.h"
#include "platform/store/transaction.h"

using namespace gesbas;

namespace {

constexpr int kColumns = 20;

const char *const kColumnNames[kColumns] = {"NIF",       "NOMBRE",    "APELLIDO1", "APELLIDO2",  "SIGLA",
                                            "VIA",       "NUMERO",    "PISO",      "CPOSTAL",    "MUNICIPIO",
                                            "PROVINCIA", "TELEFONO",  "EMAIL",     "FECHA",      "IMPORTE",
                                            "PERIODO",   "EJERCICIO", "CLAVE",     "REFERENCIA", "OBSERVACIONES"};

const char *const kNombres[] = {"Ana",   "Iñaki", "María",  "José Luis", "Amaia",  "Jon",
                                "Lucía", "Koldo", "Begoña", "Pedro",     "Itziar", "Javier"};
const char *const kApellidos[] = {"García",  "Etxeberria",  "López",     "Agirre",     "Martínez", "Urrutia",
                                  "Sánchez", "Zubizarreta", "Fernández", "Goikoetxea", "Pérez",    "Arana"};
const char *const kVias[] = {"Gran Vía",    "Kale Nagusia", "Avenida de la Libertad",
                             "Plaza Nueva", "Calle Mayor",  "Paseo de la Concha",
                             "Urbieta",     "San Martín"};
const char *const kMunicipios[] = {"Bilbao", "Donostia",  "Vitoria-Gasteiz", "Getxo",
                                   "Irun",   "Barakaldo", "Eibar",           "Durango"};
const char *const kProvincias[] = {"Álava", "Gipuzkoa", "Bizkaia"};
const char *const kObservaciones[] = {"", "Pendiente de revisar", "Domicilio fiscal nuevo", "Sin incidencias",
                                      "Cambio de titular"};

// A small deterministic generator, so every run reads the same data.
struct Generator
{
    quint32 state = 847u;
    quint32 next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    template <size_t N> const char *pick(const char *const (&items)[N]) { return items[next() % N]; }
};

QString quoted(const QString &text)
{
    return qv::store::sql::text(text);
}

QString makeScript(int rows)
{
    QStringList columns;
    for (const char *name : kColumnNames)
        columns << QStringLiteral("%1 TEXT COLLATE ICASE").arg(QString::fromLatin1(name));
    QString script = QStringLiteral("CREATE TABLE DECLARANTES (%1);\n").arg(columns.join(u','));

    const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    Generator g;
    for (int row = 0; row < rows; ++row) {
        const int number = 10000000 + row * 7919 % 89999999;
        const QString nombre = QString::fromUtf8(g.pick(kNombres));
        const QString apellido = QString::fromUtf8(g.pick(kApellidos));
        QStringList v;
        v << QStringLiteral("%1%2").arg(number).arg(QChar::fromLatin1(letters[number % 23])) << nombre << apellido
          << QString::fromUtf8(g.pick(kApellidos)) << QStringLiteral("CL") << QString::fromUtf8(g.pick(kVias))
          << QString::number(g.next() % 200 + 1)
          << QStringLiteral("%1º %2").arg(g.next() % 9 + 1).arg(QChar(u'A' + g.next() % 4))
          << QStringLiteral("%1").arg(48000 + g.next() % 2000, 5, 10, QChar(u'0'))
          << QString::fromUtf8(g.pick(kMunicipios)) << QString::fromUtf8(g.pick(kProvincias))
          << QStringLiteral("94%1").arg(g.next() % 10000000, 7, 10, QChar(u'0'))
          << QStringLiteral("%1.%2@correo.eus").arg(nombre.left(3).toLower(), apellido.toLower())
          << QStringLiteral("2006-%1-%2")
                 .arg(g.next() % 12 + 1, 2, 10, QChar(u'0'))
                 .arg(g.next() % 28 + 1, 2, 10, QChar(u'0'))
          << QStringLiteral("%1,%2").arg(g.next() % 100000).arg(g.next() % 100, 2, 10, QChar(u'0'))
          << QStringLiteral("%1T").arg(g.next() % 4 + 1) << QStringLiteral("2006")
          << QStringLiteral("K%1").arg(g.next() % 1000, 3, 10, QChar(u'0'))
          << QStringLiteral("REF-%1").arg(row, 6, 10, QChar(u'0')) << QString::fromUtf8(g.pick(kObservaciones));
        for (QString &value : v)
            value = quoted(value);
        script += QStringLiteral("INSERT INTO DECLARANTES VALUES (%1);\n").arg(v.join(u','));
    }
    return script;
}

struct Data
{
    qv::bench::ScriptDatabase base;
    ListaNombres campos;
    ListaNombres tablas;
    QString distinctSql; // the text the store builds from the lists
    QString plainSql;

    explicit Data(int rows) : base(makeScript(rows))
    {
        QStringList bracketed;
        for (const char *name : kColumnNames) {
            campos.add(QString::fromLatin1(name));
            bracketed << u'[' + QString::fromLatin1(name) + u']';
        }
        tablas.add(QStringLiteral("DECLARANTES"));
        distinctSql = QStringLiteral("SELECT DISTINCT %1 FROM [DECLARANTES]").arg(bracketed.join(u','));
        plainSql = QStringLiteral("SELECT %1 FROM [DECLARANTES]").arg(bracketed.join(u','));
    }

    static Data &get(int rows)
    {
        return qv::bench::madeOnce(rows, [&] { return std::make_unique<Data>(rows); });
    }
};

enum class Read {
    Distinct,   // booRecuperarDatos: SELECT DISTINCT from name lists, unkeyed trimmed rows
    Plain,      // booRecuperarDatosSQL: unkeyed trimmed rows
    KeyedSql,   // booRecuperarDatosSQL indexed: rows keyed by field name
    Collection, // booCargarColeccion: rows keyed by upper-cased field name, texts as read
    KeyFields,  // booBAS_CargarColeccion with a key field: the row list keyed too
};

bool read(clsInterfazAlmacDAO36 &store, Data &data, Read kind, ListaRegistros &filas)
{
    switch (kind) {
    case Read::Distinct: return store.booRecuperarDatos(data.campos, data.tablas, {}, {}, filas);
    case Read::Plain: return store.booRecuperarDatosSQL(data.plainSql, filas);
    case Read::KeyedSql: return store.booRecuperarDatosSQL(data.plainSql, filas, true);
    case Read::Collection: return store.booCargarColeccion(filas, data.plainSql, 0);
    case Read::KeyFields:
        return QLM_BAS::booBAS_CargarColeccion(store.Dtb, filas, data.plainSql, 0, QStringLiteral("REFERENCIA"));
    }
    return false;
}

// A read timed whole, from the statement to the release of the last row.
qsizetype storeRead(clsInterfazAlmacDAO36 &store, Data &data, Read kind)
{
    ListaRegistros filas;
    return read(store, data, kind, filas) ? filas.count() : -1;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double bytesPerRow(clsInterfazAlmacDAO36 &store, Data &data, Read kind)
{
    const size_t before = heapInUse();
    ListaRegistros filas;
    if (!read(store, data, kind, filas) || filas.isEmpty())
        return -1;
    return double(heapInUse() - before) / double(filas.count());
}

void BM_StoreOverBareLoop(benchmark::State &state, Read kind)
{
    const int expected = int(state.range(0));
    Data &data = Data::get(expected);
    clsInterfazAlmacDAO36 store;
    if (!store.booConectar(data.base.path, false, true)) {
        state.SkipWithError("cannot connect");
        return;
    }
    qv::bench::BareLoop bare(data.base.path);
    const QString &bareSql = kind == Read::Distinct ? data.distinctSql : data.plainSql;
    qsizetype storeRows = 0;
    long long bareRows = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { storeRows = storeRead(store, data, kind); }, [&] { bareRows = bare.run(bareSql); }, {.after = [&] {
            return storeRows == expected && bareRows == expected ? std::string() : std::string("wrong row count");
        }});
    qv::bench::countPaired(state, times, "store", "bare");
    if (times.baseline > 0)
        state.counters["bytes_row"] = bytesPerRow(store, data, kind);
}

void configure(benchmark::internal::Benchmark *b)
{
    qv::bench::pairedAtScale(b);
    b->MinTime(1.0);
}

BENCHMARK_CAPTURE(BM_StoreOverBareLoop, distinct, Read::Distinct)->Apply(configure);
BENCHMARK_CAPTURE(BM_StoreOverBareLoop, plain, Read::Plain)->Apply(configure);
BENCHMARK_CAPTURE(BM_StoreOverBareLoop, keyed_sql, Read::KeyedSql)->Apply(configure);
BENCHMARK_CAPTURE(BM_StoreOverBareLoop, collection, Read::Collection)->Apply(configure);
BENCHMARK_CAPTURE(BM_StoreOverBareLoop, key_fields, Read::KeyFields)->Apply(configure);

// A small data base of one table, its own for each benchmark that writes.
qv::bench::ScriptDatabase &smallDatabase(const char *name)
{
    return qv::bench::madeOnce(std::string(name), [] {
        return std::make_unique<qv::bench::ScriptDatabase>(
            QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT COLLATE ICASE);"
                           "INSERT INTO T VALUES (1, 'uno'), (2, 'dos');"));
    });
}

// N inserts inside one scope, committed once, against N inserts each
// committed on its own (each a write to disk); the table emptied between
// pairs, untimed.
void BM_TransactionOverOneByOne(benchmark::State &state)
{
    const int statements = int(state.range(0));
    const std::shared_ptr<qv::store::Database> db = qv::store::Database::open(smallDatabase("transaction").path);
    QStringList scoped, oneByOne;
    for (int k = 0; k < statements; ++k) {
        scoped << QStringLiteral("INSERT INTO T VALUES (%1, 'valor %1')").arg(100 + k);
        oneByOne << QStringLiteral("INSERT INTO T VALUES (%1, 'valor %1')").arg(100 + statements + k);
    }
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            qv::store::Transaction scope(*db);
            for (const QString &sql : std::as_const(scoped))
                db->execute(sql);
            scope.commit();
        },
        [&] {
            for (const QString &sql : std::as_const(oneByOne))
                db->execute(sql);
        },
        {.before = [&] { db->execute(QStringLiteral("DELETE FROM T WHERE K >= 100")); },
         .after =
             [&] {
                 qv::store::RecordSet rs = db->query(QStringLiteral("SELECT count(*) FROM T"));
                 return rs.text(0) == QString::number(2 + 2 * statements) ? std::string() : std::string("rows lost");
             }});
    qv::bench::countPaired(state, times, "scope", "one_by_one");
}
BENCHMARK(BM_TransactionOverOneByOne)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 and 100,000 lookups of one row by its key through one query text,
// each read to its end, against the bare loop that prepares the statement
// once and binds each key: a query run again is not parsed again.
void BM_LookupsOverBareLoop(benchmark::State &state)
{
    const int lookups = int(state.range(0));
    const QString path = qv::bench::madeOnce(0, [] {
                             QString script =
                                 QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT COLLATE ICASE);");
                             for (int k = 0; k < 1000; ++k)
                                 script += QStringLiteral("INSERT INTO T VALUES (%1, 'valor %1');").arg(k);
                             return std::make_unique<qv::bench::ScriptDatabase>(script);
                         }).path;
    const std::shared_ptr<qv::store::Database> db = qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
    qv::bench::BareLoop bare(path);
    const QString sql = QStringLiteral("SELECT K, V FROM T WHERE K = ?");
    long long ours = 0, theirs = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            ours = 0;
            for (int k = 0; k < lookups; ++k)
                for (qv::store::RecordSet rs = db->query(sql, {k % 1000}); !rs.eof(); rs.moveNext()) {
                    benchmark::DoNotOptimize(rs.text(1));
                    ++ours;
                }
        },
        [&] {
            theirs = 0;
            for (int k = 0; k < lookups; k += 1000)
                theirs += bare.runForKeys(sql, 0, std::min(1000, lookups - k));
        },
        {.after = [&] { return ours == lookups && theirs == lookups ? std::string() : std::string("rows lost"); }});
    qv::bench::countPaired(state, times, "store", "bare");
}
BENCHMARK(BM_LookupsOverBareLoop)->Apply(qv::bench::pairedAtScale);

// booConectar and CerrarBD against the engine's part of opening and closing.
void BM_OpenOverBareOpen(benchmark::State &state, bool readOnly)
{
    const QString path = smallDatabase("open").path;
    bool opened = true;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            clsInterfazAlmacDAO36 store;
            opened = store.booConectar(path, false, readOnly) && opened;
            store.CerrarBD();
        },
        [&] { qv::bench::BareLoop::openAndClose(path, readOnly); },
        {.after = [&] { return opened ? std::string() : std::string("cannot connect"); }});
    qv::bench::countPaired(state, times, "store", "bare");
}
BENCHMARK_CAPTURE(BM_OpenOverBareOpen, shared, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenOverBareOpen, read_only, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
