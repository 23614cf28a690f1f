// Cost of the object definitions at 10,000 and 100,000 items, each beside a
// plain baseline in the same iteration (alternating which goes first); the
// "ratio" counter is ours / baseline, which must not grow with the input.
//  - Load: the definitions table read into definitions, against one plain
//    read of the same rows into a row list. Objects of 40 properties, and of
//    one property each (one query per object).
//  - Create and read: a business object of a 40-property definition made and
//    every value read under the type check, against copying a plain keyed
//    collection and reading each value by key.
//  - Create and write: the same object made and every value written in the
//    column order of a data base row (what reading a row into an object
//    does), against writing into a plain copy in place.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

#include <memory>
#include <utility>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "common/qlm_bas.h"
#include "data/gesodao/clsgestorobjetos.h"

using namespace gesodao;

namespace {

constexpr int kPropiedades = 40;
const char *const kTipos[] = {"STR", "LNG", "CUR", "BOO"};
const char *const kTiposDato[] = {"TEXTO", "ENTERO", "IMPORTE", "LOGICO"};

QString propertyName(int i)
{
    // Names whose alphabetical order (the column order of a row) is not ORDEN.
    return QStringLiteral("P%1_%2").arg((i * 7919) % 1000, 3, 10, QChar(u'0')).arg(i);
}

QString makeScript(int rows, int perObject)
{
    QFile schema(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/020_objetos.sql"));
    schema.open(QIODevice::ReadOnly);
    QString script = QString::fromUtf8(schema.readAll());
    for (int r = 0; r < rows; ++r) {
        const int i = r % perObject;
        script += QStringLiteral("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, "
                                 "CONTADOR, PARTIDA, DES_CAS, DES_EUS, VAL_DEF) VALUES ('OBJ%1', '%2', %3, '%4', "
                                 "'%5', 12, 2, %3, %6, 'Descripción %2', 'Azalpena %2', '%7');\n")
                      .arg(r / perObject, 6, 10, QChar(u'0'))
                      .arg(propertyName(i))
                      .arg(i + 1)
                      .arg(QString::fromLatin1(kTipos[i % 4]), QString::fromLatin1(kTiposDato[i % 4]))
                      .arg(r + 1)
                      .arg(i % 4 == 1 ? QStringLiteral("7") : QString());
    }
    return script;
}

struct Data
{
    qv::bench::ScriptDatabase base;
    qv::store::DatabaseRef db;

    Data(int rows, int perObject)
        : base(makeScript(rows, perObject), QStringLiteral("OBJ.MDB")),
          db(qv::store::Database::open(base.path, qv::store::OpenFlag::ReadOnly))
    {
    }

    static Data &get(int rows, int perObject)
    {
        return qv::bench::madeOnce(std::pair(rows, perObject), [&] { return std::make_unique<Data>(rows, perObject); });
    }
};

// Runs both sides in every iteration, alternating, and reports their ratio;
// the time of an iteration is ours alone.
template <class Ours, class Plain> void compare(benchmark::State &state, Ours &&ours, Plain &&plain)
{
    const qv::bench::PairedTimes times = qv::bench::runPaired(state, ours, plain, {.timeOursOnly = true});
    if (times.baseline <= 0)
        return;
    state.counters["ratio"] = times.ours / times.baseline;
    state.counters["ns_per_item"] = times.ours * 1e9 / double(state.iterations()) / double(state.range(0));
}

void BM_LoadOverPlainRead(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Data &data = Data::get(rows, int(state.range(1)));
    compare(
        state,
        [&] {
            clsgestorObjetos gestor;
            if (!gestor.booCargarGestorObjetos(data.db, QStringLiteral("OBJETOS")))
                state.SkipWithError("load failed");
        },
        [&] {
            auto filas = QLM_BAS::colConsultaDAO(
                data.db, QStringLiteral("SELECT * FROM [OBJETOS] ORDER BY [OBJETO], [ORDEN]"), 0, QString());
            if (!filas || filas->count() != rows)
                state.SkipWithError("plain read failed");
        });
}
BENCHMARK(BM_LoadOverPlainRead)
    ->Args({10000, kPropiedades})
    ->Args({100000, kPropiedades})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct Objects
{
    clsgestorObjetos gestor;
    ObjetoMEM plantilla;  // the plain baseline's object
    QStringList nombres;  // in ORDEN order
    QStringList columnas; // in a row's column order
    QString objeto = QStringLiteral("OBJ000000");

    Objects()
    {
        gestor.booCargarGestorObjetos(Data::get(10000, kPropiedades).db, QStringLiteral("OBJETOS"));
        gestor.booCrearObjeto(objeto, plantilla);
        for (int i = 0; i < kPropiedades; ++i)
            nombres << propertyName(i);
        columnas = nombres;
        columnas.sort();
    }

    static Objects &get()
    {
        static Objects objects;
        return objects;
    }
};

void BM_CreateAndReadOverPlain(benchmark::State &state)
{
    Objects &o = Objects::get();
    const int count = int(state.range(0));
    qint64 sink = 0;
    compare(
        state,
        [&] {
            for (int n = 0; n < count; ++n) {
                ObjetoMEM objeto;
                o.gestor.booCrearObjeto(o.objeto, objeto);
                for (int i = 0; i < kPropiedades; ++i) {
                    const QString &p = o.nombres[i];
                    switch (i % 4) {
                    case 0: {
                        QString s;
                        o.gestor.RecuperarValor(o.objeto, p, s, objeto);
                        sink += s.size();
                        break;
                    }
                    case 1: {
                        qint32 l = 0;
                        o.gestor.RecuperarValor(o.objeto, p, l, objeto);
                        sink += l;
                        break;
                    }
                    case 2: {
                        qv::Currency c;
                        o.gestor.RecuperarValor(o.objeto, p, c, objeto);
                        sink += c.ticks();
                        break;
                    }
                    default: {
                        bool b = false;
                        o.gestor.RecuperarValor(o.objeto, p, b, objeto);
                        sink += b;
                    }
                    }
                }
            }
        },
        [&] {
            for (int n = 0; n < count; ++n) {
                ObjetoMEM objeto = o.plantilla;
                for (int i = 0; i < kPropiedades; ++i)
                    if (const qv::Variant *v = objeto.find(o.nombres[i]))
                        sink += int(v->type());
            }
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateAndReadOverPlain)->Apply(qv::bench::pairedAtScale);

void BM_CreateAndWriteOverPlain(benchmark::State &state)
{
    Objects &o = Objects::get();
    const int count = int(state.range(0));
    QList<qv::Variant> valores;
    for (const QString &c : o.columnas)
        valores << o.plantilla.item(c);
    compare(
        state,
        [&] {
            for (int n = 0; n < count; ++n) {
                ObjetoMEM objeto;
                o.gestor.booCrearObjeto(o.objeto, objeto);
                for (int i = 0; i < kPropiedades; ++i)
                    o.gestor.AsignarValor(o.objeto, o.columnas[i], valores[i], objeto);
            }
        },
        [&] {
            for (int n = 0; n < count; ++n) {
                ObjetoMEM objeto = o.plantilla;
                for (int i = 0; i < kPropiedades; ++i)
                    if (qv::Variant *v = objeto.find(o.columnas[i]))
                        *v = valores[i];
            }
        });
}
BENCHMARK(BM_CreateAndWriteOverPlain)->Apply(qv::bench::pairedAtScale);

} // namespace
