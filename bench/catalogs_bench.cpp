// How the catalogues scale: the error catalogue's load, error lists (adding
// findings, choosing the first error), the message manager (a group loaded
// whole, texts read one by one through its cache) and the message loader
// (loading a table, lookups, filling a window), each at 10,000 and 100,000
// items beside a plain baseline doing the same work with the engine's record
// sets, QHash and QVector. Both sides run in every iteration, alternating
// which goes first; "ratio" is ours / baseline. Linear growth shows as the
// same ratio at both sizes.
#include <algorithm>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "common/gesmsg/clsgesmsg.h"
#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesmen/clsgestormensajes.h"
#include "platform/core/msgbox.h"
#include "platform/store/database.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace {

// Counts boxes instead of showing them: a benchmark that shows one has failed.
struct SilentBoxes : qv::MessageBoxService
{
    // pair() zeroes this before a benchmark and reads it after the last iteration, so boxes from
    // the untimed `prepare` steps count as well.
    int count = 0;
    qv::MsgBoxResult show(const qv::MessageBoxRequest &) override
    {
        ++count;
        // Answers at once, so code that waits for a reply carries on and the run can end and
        // report the error.
        return qv::vbOK;
    }
};

// The service is a static, so the pointer handed over stays valid until the program ends. Each
// call registers it again, which makes one call before a run enough to have it in place.
SilentBoxes &boxes()
{
    static SilentBoxes service;
    qv::setMessageBoxService(&service);
    return service;
}

// Runs ours and the baseline in every iteration, alternating their order.
// `prepare` runs untimed before each pair (fresh objects, so every iteration
// does the whole work).
void pair(benchmark::State &state, const std::function<void()> &prepare, const std::function<void()> &ours,
          const std::function<void()> &base)
{
    // This call also installs the silent service before either side runs. The reset drops what an
    // earlier benchmark may have counted.
    boxes().count = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(state, ours, base, {.before = prepare});
    if (boxes().count)
        state.SkipWithError("a box was shown");
    qv::bench::countPaired(state, times, "ours", "base");
}

using qv::bench::ScriptDatabase;

// A data base per kind and size, made once.
ScriptDatabase &baseFor(const QString &name, int n, const std::function<QString(int)> &script)
{
    // The key is the name and the size, not the script: two scripts under one name would share
    // whichever data base was made first. The script text is built inside the lambda, so a data
    // base that already exists costs no rebuild.
    return qv::bench::madeOnce(std::pair(name, n), [&] { return std::make_unique<ScriptDatabase>(script(n)); });
}

// ---- Error catalogue -------------------------------------------------------

constexpr int kCamposPorObjeto = 100;

// n errors, n fields over n / 100 objects.
QString catalogScript(int n)
{
    QString s = QStringLiteral(
        "CREATE TABLE LISTA_ERRORES (CODIGO INTEGER PRIMARY KEY, TXT_CAS TEXT COLLATE ICASE, TXT_EUS TEXT COLLATE "
        "ICASE, TIPO TEXT COLLATE ICASE, ORDEN INTEGER);\n"
        "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT COLLATE ICASE PRIMARY KEY, DES_CAS TEXT COLLATE ICASE, DES_EUS "
        "TEXT COLLATE ICASE, ORDEN INTEGER);\n"
        "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE ICASE, CAMPO TEXT COLLATE ICASE, DES_CAS TEXT COLLATE ICASE, "
        "DES_EUS TEXT COLLATE ICASE, ORDEN INTEGER, PRIMARY KEY (OBJETO, CAMPO));\n");
    // 7919 is prime and does not divide 10,000 or 100,000, so the orders are a permutation of 0 to
    // n - 1 and ORDER BY ORDEN really has to sort. With n = 10,000, code 2 gets 15838 % 10000 =
    // 5838. Codes divisible by 3 are AVISO and the rest GRAVE, so about two thirds of the errors
    // take part in the searches for grave ones.
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("INSERT INTO LISTA_ERRORES VALUES (%1, 'Error número %1', '%1. akatsa', '%2', %3);\n")
                 .arg(i)
                 .arg(i % 3 ? QStringLiteral("GRAVE") : QStringLiteral("AVISO"))
                 .arg((i * 7919) % n);
    // 31 shares no factor with 1000, so up to 1000 objects (n = 100,000) get distinct orders;
    // OBJ40 gets 1240 % 1000 = 240.
    for (int o = 0; o < n / kCamposPorObjeto; ++o) {
        s += QStringLiteral("INSERT INTO MAESTRO_OBJETOS VALUES ('OBJ%1', 'Objeto %1', '%1. objektua', %2);\n")
                 .arg(o)
                 .arg((o * 31) % 1000);
        // Field orders are distinct within an object and run from 0 to 99; CAMPO10 gets 130 % 100
        // = 30. They must stay below 9999, the rank the baselines give to $GENERAL.
        for (int c = 0; c < kCamposPorObjeto; ++c)
            s += QStringLiteral("INSERT INTO OBJETOS VALUES ('OBJ%1', 'CAMPO%2', 'Campo %2', '%2. eremua', %3);\n")
                     .arg(o)
                     .arg(c)
                     .arg((c * 13) % kCamposPorObjeto);
    }
    return s;
}

// Sets only the table names, which must match those in catalogScript, and the path. The caller
// runs booInicializar itself, so the load can be timed apart from this setup.
std::shared_ptr<geserr::clsGestorErrores> gestorSobre(const QString &path)
{
    auto gestor = std::make_shared<geserr::clsGestorErrores>();
    gestor->strTablaErrores = QStringLiteral("LISTA_ERRORES");
    gestor->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
    gestor->strTablaObjetos = QStringLiteral("OBJETOS");
    gestor->strBDL = path;
    return gestor;
}

// One row of either kind: errors fill all four members, fields leave `tipo` empty.
struct Entry
{
    QString cas, eus, tipo;
    qint32 orden;
};

// The same three kinds of query, read into plain hashes.
void plainCatalogLoad(const QString &path, QHash<qint32, Entry> &errores, QHash<QString, QHash<QString, Entry>> &campos)
{
    // Opening and closing the data base is part of the baseline's timed work.
    auto db = qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
    for (auto rs = db->query(QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM LISTA_ERRORES ORDER BY "
                                            "ORDEN"));
         !rs.eof(); rs.moveNext())
        errores.insert(rs.text(0).toInt(), {rs.text(1), rs.text(2), rs.text(3), rs.text(4).toInt()});
    // The names are gathered first and the fields then read with one query per object, which makes
    // n / 100 further queries.
    QStringList objetos;
    for (auto rs = db->query(QStringLiteral("SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM MAESTRO_OBJETOS ORDER BY "
                                            "ORDEN"));
         !rs.eof(); rs.moveNext())
        objetos << rs.text(0);
    for (const QString &objeto : objetos) {
        // operator[] creates the inner hash even when the object turns out to have no fields, so
        // plainAdd can still tell a known object from an unknown one. The reference holds during
        // the loop because only the inner hash changes there.
        auto &mapa = campos[objeto];
        for (auto rs = db->query(QStringLiteral("SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM OBJETOS WHERE OBJETO = '") +
                                 objeto + QStringLiteral("' ORDER BY ORDEN"));
             !rs.eof(); rs.moveNext())
            mapa.insert(rs.text(0), {rs.text(1), rs.text(2), QString(), rs.text(3).toInt()});
    }
    db->close();
}

void BM_ErrorCatalogueLoad(benchmark::State &state)
{
    const int n = int(state.range(0));
    ScriptDatabase &base = baseFor(QStringLiteral("catalog"), n, catalogScript);
    // Declared outside the lambdas so that the previous iteration's manager is released in the
    // untimed step, when the next one replaces it.
    std::shared_ptr<geserr::clsGestorErrores> gestor;
    QHash<qint32, Entry> errores;
    QHash<QString, QHash<QString, Entry>> campos;
    pair(
        state,
        [&] {
            gestor = gestorSobre(base.path);
            errores.clear();
            campos.clear();
        },
        [&] { benchmark::DoNotOptimize(gestor->booInicializar()); },
        [&] { plainCatalogLoad(base.path, errores, campos); });
}
// An even number of iterations lets each side go first equally often, here twice.
BENCHMARK(BM_ErrorCatalogueLoad)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// ---- Error lists -------------------------------------------------------------

struct Finding
{
    qint32 codigo;
    QString objeto, campo;
};

// Builds findings that all pass the checks of an add, which is why BM_ErrorListAdd can expect
// exactly n records. n must be at least kCamposPorObjeto, or the object count is 0 and the
// remainder below divides by zero.
QVector<Finding> findings(int n)
{
    QVector<Finding> out;
    out.reserve(n);
    const int objetos = n / kCamposPorObjeto;
    // 37 shares no factor with n at either size, so each error code occurs once. With n = 10,000,
    // i = 123 gives code 4551, object 6519 % 100 = 19 and CAMPO23; i = 10 gives code 370, OBJ30
    // and $GENERAL, as every tenth finding does.
    for (int i = 0; i < n; ++i)
        out.append({qint32((i * 37) % n), QStringLiteral("OBJ%1").arg((i * 53) % objetos),
                    i % 10 == 0 ? QStringLiteral("$GENERAL") : QStringLiteral("CAMPO%1").arg(i % kCamposPorObjeto)});
    return out;
}

// The catalogue as each side holds it, plus the findings fed to both. The list benchmarks share
// one of these per size, so they must leave it unchanged.
struct LoadedCatalog
{
    std::shared_ptr<geserr::clsGestorErrores> gestor;
    QHash<qint32, Entry> errores;
    QHash<QString, QHash<QString, Entry>> campos;
    // plainCatalogLoad reads the object orders but does not keep them, so they are copied from the
    // manager instead.
    QHash<QString, qint32> ordenObjetos;
    QVector<Finding> hallazgos;
};

LoadedCatalog &catalogFor(int n)
{
    return qv::bench::madeOnce(n, [&] {
        auto c = std::make_unique<LoadedCatalog>();
        // Same name and size as in BM_ErrorCatalogueLoad, so both use one data base.
        ScriptDatabase &base = baseFor(QStringLiteral("catalog"), n, catalogScript);
        c->gestor = gestorSobre(base.path);
        c->gestor->booInicializar();
        plainCatalogLoad(base.path, c->errores, c->campos);
        // Needs booInicializar to have run, since the objects come from the manager's own
        // collection.
        for (const auto &objeto : c->gestor->colObjetos)
            c->ordenObjetos.insert(objeto->strNombre, objeto->lngOrden);
        c->hallazgos = findings(n);
        return c;
    });
}

struct PlainRecord
{
    qint32 codigo;
    QString objeto, campo;
};

// The checks of an add, done with hash lookups into a vector.
void plainAdd(const LoadedCatalog &c, QVector<PlainRecord> &out)
{
    for (const Finding &h : c.hallazgos) {
        // QHash compares keys exactly, while the catalogue's names are in upper case, so names are
        // brought to that form before any lookup. The records keep this form and later lookups
        // need no further folding.
        const QString objeto = h.objeto.trimmed().toUpper();
        const QString campo = h.campo.trimmed().toUpper();
        if (!c.errores.contains(h.codigo) || !c.campos.contains(objeto))
            continue;
        // $GENERAL is not a row of OBJETOS, so it is accepted without a field lookup; any other
        // field must belong to this very object.
        if (campo != QLatin1String("$GENERAL") && !c.campos.value(objeto).contains(campo))
            continue;
        out.append({h.codigo, objeto, campo});
    }
}

void BM_ErrorListAdd(benchmark::State &state)
{
    const int n = int(state.range(0));
    LoadedCatalog &c = catalogFor(n);
    std::shared_ptr<geserr::clsListaErrores> lista;
    QVector<PlainRecord> plain;
    pair(
        state,
        [&] {
            // A new list from the shared manager: each iteration adds to an empty list without
            // loading the catalogue again.
            lista = c.gestor->objCrearListaErrores();
            plain.clear();
        },
        [&] {
            for (const Finding &h : c.hallazgos)
                lista->booAgregarError(h.codigo, h.objeto, 0, h.campo, QString(), 0, 0, QString(), QString(),
                                       QString());
        },
        [&] { plainAdd(c, plain); });
    // The lists are renewed before each pair, so these are the counts of the last iteration alone.
    // A finding refused by either side shows here, as the adds themselves ignore the result.
    if (lista->colErrores.count() != n || plain.size() != n)
        state.SkipWithError("not every finding was added");
}
BENCHMARK(BM_ErrorListAdd)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// The least (object, field, error) order among the records of one gravity,
// each order found by a hash lookup: one pass.
qsizetype plainFirst(const LoadedCatalog &c, const QVector<PlainRecord> &records)
{
    // -1 means that no grave record has been seen; until then bestKey holds nothing meaningful, so
    // `best < 0` is tested first. It is also the result for an empty list.
    qsizetype best = -1;
    std::tuple<qint32, qint32, qint32> bestKey;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const PlainRecord &r = records[i];
        // On a const QHash operator[] returns a copy and inserts nothing; the reference keeps that
        // copy alive for the rest of the pass.
        const Entry &error = c.errores[r.codigo];
        if (error.tipo != QLatin1String("GRAVE"))
            continue;
        // 9999 puts a general finding after those on the object's fields, whose orders end at 99.
        const qint32 campo =
            r.campo == QLatin1String("$GENERAL") ? 9999 : c.campos.value(r.objeto).value(r.campo).orden;
        // Tuples compare from left to right: the object decides, then the field, then the error.
        // With n = 10,000, the finding with code 370 on OBJ30 and $GENERAL has the key (930, 9999,
        // 30), so it loses to any field of OBJ30 despite its low error order.
        const auto key = std::make_tuple(c.ordenObjetos.value(r.objeto), campo, error.orden);
        if (best < 0 || key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

// A list holding every finding, and the same records as plain ones.
std::shared_ptr<geserr::clsListaErrores> filled(const LoadedCatalog &c, QVector<PlainRecord> &plain)
{
    // Both lists receive the findings in the same order, so position i in `plain` belongs to
    // finding i as long as none is refused.
    auto lista = c.gestor->objCrearListaErrores();
    for (const Finding &h : c.hallazgos)
        lista->booAgregarError(h.codigo, h.objeto, 0, h.campo, QString(), 0, 0, QString(), QString(), QString());
    plainAdd(c, plain);
    return lista;
}

void BM_ErrorListFirstError(benchmark::State &state)
{
    const int n = int(state.range(0));
    LoadedCatalog &c = catalogFor(n);
    QVector<PlainRecord> plain;
    // Filled once, outside the timing; every iteration asks the same list again, hence the empty
    // `prepare`.
    auto lista = filled(c, plain);
    std::shared_ptr<geserr::clsRegError> ours;
    qsizetype base = -1;
    pair(
        state, [] {}, [&] { ours = lista->objPrimerError(); }, [&] { base = plainFirst(c, plain); });
    // The null and -1 tests must come first, as the comparisons read through both results. Each
    // code occurs once among the findings, so an equal code already identifies the record.
    if (!ours || base < 0 || ours->lngCodigo != plain[base].codigo || ours->strObjeto != plain[base].objeto)
        state.SkipWithError("the two choices differ");
}
BENCHMARK(BM_ErrorListFirstError)->Apply(qv::bench::pairedAtScale)->Iterations(6);

// Every grave record in the order of the first choices one after the other,
// beside one stable sort of the same records by their (object, field,
// error) orders found by hash lookups.
void BM_ErrorListWholeOrder(benchmark::State &state)
{
    const int n = int(state.range(0));
    LoadedCatalog &c = catalogFor(n);
    QVector<PlainRecord> plain;
    auto lista = filled(c, plain);
    std::vector<std::shared_ptr<geserr::clsRegError>> ours;
    std::vector<std::pair<std::tuple<qint32, qint32, qint32>, qsizetype>> base;
    pair(
        state, [] {}, [&] { ours = lista->colEnOrden(QStringLiteral("GRAVE")); },
        [&] {
            // clear() keeps the vector's capacity, so after the first iteration the baseline no
            // longer pays for growing it.
            base.clear();
            for (qsizetype i = 0; i < plain.size(); ++i) {
                const PlainRecord &r = plain[i];
                const Entry &error = c.errores[r.codigo];
                if (error.tipo != QLatin1String("GRAVE"))
                    continue;
                const qint32 campo =
                    r.campo == QLatin1String("$GENERAL") ? 9999 : c.campos.value(r.objeto).value(r.campo).orden;
                // The index travels with the key, so the sorted result still leads back to its
                // record in `plain`.
                base.push_back({{c.ordenObjetos.value(r.objeto), campo, error.orden}, i});
            }
            // Compares the keys alone; the index takes no part, and equal keys would stay in the
            // order they were added.
            std::stable_sort(base.begin(), base.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        });
    // An empty result counts as a failure too, because the catalogue has grave errors at both
    // sizes and the findings name every code.
    if (ours.empty() || ours.size() != base.size())
        state.SkipWithError("the two orders hold different records");
}
BENCHMARK(BM_ErrorListWholeOrder)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// ---- Message manager ---------------------------------------------------------

QString messagesScript(int n)
{
    QString s = QStringLiteral("CREATE TABLE MENSAJES (OBJETO TEXT COLLATE ICASE, CODIGO INTEGER, TXT_CAS TEXT COLLATE "
                               "ICASE, TXT_EUS TEXT COLLATE ICASE, PRIMARY KEY (OBJETO, CODIGO));\n");
    // Two groups with the same codes 0 to n - 1, so 2n rows in all. CON is the one the benchmarks
    // load; VAL is there to be read without being loaded.
    for (const char *grupo : {"CON", "VAL"})
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("INSERT INTO MENSAJES VALUES ('%1', %2, 'Mensaje %2', '%2. mezua');\n")
                     .arg(QLatin1String(grupo))
                     .arg(i);
    return s;
}

void BM_MessageGroupLoad(benchmark::State &state)
{
    const int n = int(state.range(0));
    ScriptDatabase &base = baseFor(QStringLiteral("messages"), n, messagesScript);
    std::unique_ptr<gesmen::clsGestorMensajes> gestor;
    QHash<qint32, QPair<QString, QString>> plain;
    pair(
        state,
        [&] {
            gestor = std::make_unique<gesmen::clsGestorMensajes>();
            plain.clear();
        },
        [&] {
            benchmark::DoNotOptimize(gestor->booInicializar(base.path, QStringLiteral("CON"), QStringLiteral("CON")));
        },
        [&] {
            auto db = qv::store::Database::open(base.path, qv::store::OpenFlag::ReadOnly);
            // The manager is given CON for both of its group arguments, so the baseline reads the
            // group twice. Clearing in between makes the second pass insert all n texts again
            // instead of overwriting them.
            for (int vez = 0; vez < 2; ++vez) {
                plain.clear();
                // The columns are read by position, so this relies on the order in messagesScript:
                // 1 is the code, 2 and 3 the two texts.
                for (auto rs = db->query(QStringLiteral("SELECT * FROM MENSAJES WHERE OBJETO='CON'")); !rs.eof();
                     rs.moveNext())
                    plain.insert(rs.value(1).asLong(), {rs.text(2), rs.text(3)});
            }
        });
}
BENCHMARK(BM_MessageGroupLoad)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// Every text of a group that is not loaded, once: a query per text, and the
// cache turning over every 500.
void BM_MessageCacheMisses(benchmark::State &state)
{
    const int n = int(state.range(0));
    ScriptDatabase &base = baseFor(QStringLiteral("messages"), n, messagesScript);
    std::unique_ptr<gesmen::clsGestorMensajes> gestor;
    // Opened once for all iterations, so the baseline's time is that of its queries without the
    // opening.
    auto db = qv::store::Database::open(base.path, qv::store::OpenFlag::ReadOnly);
    qsizetype ourTexts = 0, plainTexts = 0;
    pair(
        state,
        [&] {
            gestor = std::make_unique<gesmen::clsGestorMensajes>();
            // Loading CON happens untimed and leaves VAL out, which is what sends the reads below
            // to the data base. The new manager also starts without texts cached by the previous
            // iteration.
            gestor->booInicializar(base.path, QStringLiteral("CON"), QStringLiteral("CON"));
            ourTexts = plainTexts = 0;
        },
        [&] {
            // Each code is asked for once, so no read can be answered by a text cached earlier in
            // the same loop.
            for (int i = 0; i < n; ++i)
                ourTexts += gestor->strMensaje(QStringLiteral("VAL"), i, QStringLiteral("C")).isEmpty() ? 0 : 1;
        },
        [&] {
            for (int i = 0; i < n; ++i) {
                auto rs = db->query(QStringLiteral("SELECT * FROM MENSAJES WHERE OBJETO='VAL' AND CODIGO=") +
                                    QString::number(i));
                // || binds tighter than ?:, so a missing row and a blank text both count 0. eof()
                // comes first so that no column is read without a row.
                plainTexts += rs.eof() || rs.text(2).trimmed().isEmpty() ? 0 : 1;
            }
        });
    if (ourTexts != n || plainTexts != n)
        state.SkipWithError("texts missing");
}
BENCHMARK(BM_MessageCacheMisses)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// ---- Message loader ----------------------------------------------------------

QString loaderScript(int n)
{
    QString s =
        QStringLiteral("CREATE TABLE PRESENTACION_MENSAJES (CODIGO TEXT COLLATE ICASE PRIMARY KEY, DES_CAS TEXT "
                       "COLLATE ICASE, DES_EUS TEXT COLLATE ICASE);\n");
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("INSERT INTO PRESENTACION_MENSAJES VALUES ('M_%1', 'Texto %1', '%1. testua');\n").arg(i);
    return s;
}

// The loader over a table of n messages, and the data base it reads.
struct Loader
{
    // The structured bindings in the benchmarks follow the order of declaration, so swapping these
    // two members would swap the names there. This order also destroys `msg` before the data base
    // it was loaded from.
    qv::store::DatabaseRef db;
    gesmsg::clsGesMSG msg;

    explicit Loader(int n)
        : db(qv::store::Database::open(baseFor(QStringLiteral("loader"), n, loaderScript).path,
                                       qv::store::OpenFlag::ReadOnly))
    {
        // booCargar is given only the data base, so the table name has to be set before it is
        // called.
        msg.strTabla = QStringLiteral("PRESENTACION_MENSAJES");
    }
};

void BM_LoaderLoad(benchmark::State &state)
{
    const int n = int(state.range(0));
    Loader loader(n);
    auto &[db, msg] = loader;
    QHash<QString, QPair<QString, QString>> plain;
    pair(
        state, [&] { plain.clear(); }, [&] { benchmark::DoNotOptimize(msg.booCargar(db)); },
        [&] {
            // The code is the third column selected, hence text(2) as the key. It is case-folded
            // to match the column's case-insensitive collation.
            for (auto rs = db->query(QStringLiteral("SELECT DES_CAS,DES_EUS,CODIGO FROM PRESENTACION_MENSAJES"));
                 !rs.eof(); rs.moveNext())
                plain.insert(rs.text(2).toCaseFolded(), {rs.text(0), rs.text(1)});
        });
    // The same `msg` is loaded in every iteration, so a count of n also shows that loading again
    // does not pile up messages.
    if (msg.colMensajes.count() != n)
        state.SkipWithError("not every message was loaded");
}
BENCHMARK(BM_LoaderLoad)->Apply(qv::bench::pairedAtScale)->Iterations(4);

// A window of n labels tagged "MSG:M_i" filled from a table of n messages;
// the baseline walks the same controls and sets each caption from a hash.
void BM_LoaderFillWindow(benchmark::State &state)
{
    const int n = int(state.range(0));
    Loader loader(n);
    auto &[db, msg] = loader;
    // The table is loaded before the timing starts, so only filling the window is measured.
    msg.booCargar(db);
    QHash<QString, QString> plain;
    // Keys are in upper case because the baseline upper-cases each tag before its lookup.
    for (int i = 0; i < n; ++i)
        plain.insert(QStringLiteral("M_%1").arg(i), QStringLiteral("Texto %1").arg(i));

    // The form is never shown. It owns the labels through their parent pointer and deletes them
    // when the function ends.
    QWidget form;
    QVector<QLabel *> labels;
    for (int i = 0; i < n; ++i) {
        auto *label = new QLabel(&form);
        label->setObjectName(QStringLiteral("lbl%1").arg(i));
        qv::ui::Control(label).setTag(QStringLiteral("MSG:M_%1").arg(i));
        labels.append(label);
    }
    const qv::ui::Window window(&form);
    pair(
        state,
        [&] {
            // Replaces the captions of the previous iteration with one that no message has.
            for (QLabel *label : labels)
                label->setText(QStringLiteral("_"));
        },
        [&] { msg.CargarMensajes(window, QString(), true); },
        [&] {
            // "MSG:M_7" loses its first four characters and M_7 finds "Texto 7". Controls without
            // the prefix are left alone, and an unknown code would give an empty caption.
            for (const qv::ui::Control &control : window.controls()) {
                const QString tag = control.tag().trimmed().toUpper();
                if (tag.startsWith(QLatin1String("MSG:")))
                    control.setCaption(plain.value(tag.mid(4).trimmed()));
            }
        });
    // The last label stands for the rest: it gets its text only if the walk reaches the end of the
    // form.
    if (labels.last()->text() != QStringLiteral("Texto %1").arg(n - 1))
        state.SkipWithError("captions not set");
    // Each label deleted with events still posted searches the whole queue.
    QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_LoaderFillWindow)->Apply(qv::bench::pairedAtScale)->Iterations(4);

} // namespace

// QApplication and not a plainer application class, because BM_LoaderFillWindow creates widgets.
QV_BENCH_APPLICATION(QApplication);
