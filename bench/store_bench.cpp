// Reading speed of the store interface: a SELECT DISTINCT of 10,000 rows by
// 20 text columns read into a row list, against a bare prepare/step loop over
// the same statement on a raw connection. The "ratio" counter is store / bare.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "platform/store/bareloop.h"

using namespace gesbas;

namespace {

constexpr int kRows = 10000;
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
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString makeScript()
{
    QStringList columns;
    for (const char *name : kColumnNames)
        columns << QStringLiteral("%1 TEXT COLLATE ICASE").arg(QString::fromLatin1(name));
    QString script = QStringLiteral("CREATE TABLE DECLARANTES (%1);\n").arg(columns.join(u','));

    const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    Generator g;
    for (int row = 0; row < kRows; ++row) {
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
    QTemporaryDir folder;
    QString path;
    ListaNombres campos;
    ListaNombres tablas;
    QString sql; // the text the store builds from the lists

    Data()
    {
        path = folder.filePath(QStringLiteral("BENCH.MDB"));
        qv::store::Database::create(path, makeScript());
        QStringList bracketed;
        for (const char *name : kColumnNames) {
            campos.add(QString::fromLatin1(name));
            bracketed << u'[' + QString::fromLatin1(name) + u']';
        }
        tablas.add(QStringLiteral("DECLARANTES"));
        sql = QStringLiteral("SELECT DISTINCT %1 FROM [DECLARANTES]").arg(bracketed.join(u','));
    }

    static Data &get()
    {
        static Data data;
        return data;
    }
};

using Clock = std::chrono::steady_clock;

double storeRead(clsInterfazAlmacDAO36 &store, Data &data, qsizetype &rows)
{
    ListaRegistros filas;
    const auto start = Clock::now();
    const bool ok = store.booRecuperarDatos(data.campos, data.tablas, {}, {}, filas);
    const auto end = Clock::now();
    rows = ok ? filas.count() : -1;
    return std::chrono::duration<double>(end - start).count();
}

double bareRead(qv::store::BareLoop &bare, Data &data, long long &rows)
{
    const auto start = Clock::now();
    rows = bare.run(data.sql);
    const auto end = Clock::now();
    return std::chrono::duration<double>(end - start).count();
}

void BM_StoreRead(benchmark::State &state)
{
    Data &data = Data::get();
    clsInterfazAlmacDAO36 store;
    if (!store.booConectar(data.path, false, true)) {
        state.SkipWithError("cannot connect");
        return;
    }
    for (auto _ : state) {
        qsizetype rows = 0;
        state.SetIterationTime(storeRead(store, data, rows));
        if (rows != kRows) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}
BENCHMARK(BM_StoreRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareLoop(benchmark::State &state)
{
    Data &data = Data::get();
    qv::store::BareLoop bare(data.path);
    for (auto _ : state) {
        long long rows = 0;
        state.SetIterationTime(bareRead(bare, data, rows));
        if (rows != kRows) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}
BENCHMARK(BM_BareLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both reads in every iteration, alternating which goes first, so the ratio
// is taken under the same conditions.
void BM_StoreOverBareLoop(benchmark::State &state)
{
    Data &data = Data::get();
    clsInterfazAlmacDAO36 store;
    if (!store.booConectar(data.path, false, true)) {
        state.SkipWithError("cannot connect");
        return;
    }
    qv::store::BareLoop bare(data.path);
    double storeTime = 0, bareTime = 0;
    bool storeFirst = true;
    for (auto _ : state) {
        qsizetype storeRows = 0;
        long long bareRows = 0;
        double s, b;
        if (storeFirst) {
            s = storeRead(store, data, storeRows);
            b = bareRead(bare, data, bareRows);
        } else {
            b = bareRead(bare, data, bareRows);
            s = storeRead(store, data, storeRows);
        }
        storeFirst = !storeFirst;
        if (storeRows != kRows || bareRows != kRows) {
            state.SkipWithError("wrong row count");
            break;
        }
        storeTime += s;
        bareTime += b;
        state.SetIterationTime(s + b);
    }
    if (bareTime > 0) {
        const double n = double(state.iterations());
        state.counters["store_ms"] = storeTime / n * 1000;
        state.counters["bare_ms"] = bareTime / n * 1000;
        state.counters["ratio"] = storeTime / bareTime;
    }
}
BENCHMARK(BM_StoreOverBareLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
