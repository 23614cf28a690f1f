// The error tree's removal of empty groups at 20,000 and 100,000 groups
// (a tenth of them top-level returns with nine groups below each, a third
// of those groups with an error, some returns without any), progress window
// included, beside the same passes over a QList of plain groups and a QHash
// of their positions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QList>
#include <QSet>

#include "bench/benchmain.h"
#include "filing/gespre/clsarbolerrores.h"

namespace {

// One group of the baseline. A group counts as empty when hijos is empty and errores is 0; an
// empty padre marks a top-level group.
struct Plano
{
    QString clave;
    QString padre;
    QList<QString> hijos;
    int errores = 0;
};

struct Forma
{
    QString clave, padre;
    int errores;
};

// Parents come before their children, which the set-up relies on when it looks up a parent's
// position. The size check in both loops cuts the last return short if n is not a multiple of ten.
const std::vector<Forma> &formaDe(int n)
{
    return qv::bench::madeOnce(n, [n] {
        auto f = std::make_unique<std::vector<Forma>>();
        for (int i = 0; f->size() < size_t(n); ++i) {
            const QString top = QStringLiteral("K_%1").arg(i);
            f->push_back({top, QString(), 0});
            // K_1 gets errors in K_1_0, K_1_3 and K_1_6; K_0, K_4 and so on get none, so their
            // whole branch must go.
            for (int j = 0; j < 9 && f->size() < size_t(n); ++j)
                f->push_back({top + QStringLiteral("_%1").arg(j), top, (i % 4 != 0 && j % 3 == 0) ? 1 : 0});
        }
        return f;
    });
}

void BM_EliminarNodosVacios(benchmark::State &state)
{
    const std::vector<Forma> &forma = formaDe(int(state.range(0)));
    std::unique_ptr<gespre::clsArbolErrores> arbol;
    QList<Plano> planos;
    const auto times = qv::bench::runPaired(
        state, [&] { arbol->EliminarNodosVacios(nullptr); },
        [&] {
            QHash<QString, qsizetype> posicion;
            for (qsizetype i = 0; i < planos.size(); ++i)
                posicion.insert(planos[i].clave, i);
            // Removing children can leave their parent empty, so passes repeat until one finds
            // nothing. With 20,000 groups the first removes 13,500 children, the second 500
            // returns, and the third ends the loop with 6,000 left.
            for (;;) {
                QList<std::pair<QString, QString>> vacios;
                for (const Plano &p : std::as_const(planos))
                    if (p.hijos.isEmpty() && p.errores == 0)
                        vacios.append({p.clave, p.padre});
                if (vacios.isEmpty())
                    break;
                QSet<QString> quitar;
                for (const auto &[clave, padre] : vacios) {
                    quitar.insert(clave);
                    // The parent is still in planos, since a group with children is never picked.
                    // A missing key would give position 0 and so touch the wrong group.
                    if (!padre.isEmpty())
                        planos[posicion.value(padre)].hijos.removeOne(clave);
                }
                QList<Plano> quedan;
                quedan.reserve(planos.size());
                for (Plano &p : planos)
                    if (!quitar.contains(p.clave))
                        quedan.append(std::move(p));
                planos = std::move(quedan);
                // Removal shifts the later groups, so the old positions no longer hold for the
                // next pass.
                posicion.clear();
                for (qsizetype i = 0; i < planos.size(); ++i)
                    posicion.insert(planos[i].clave, i);
            }
        },
        {.before =
             [&] {
                 // Removal uses up the data, so both sides are rebuilt from the same forma before
                 // each pair, outside the timing.
                 arbol = std::make_unique<gespre::clsArbolErrores>();
                 arbol->lngNumeroMaximoErrores = 1 << 30;
                 planos.clear();
                 QHash<QString, qsizetype> posicion;
                 for (const Forma &f : forma) {
                     arbol->AgregarGrupo(f.clave, f.clave, f.padre, true, QStringLiteral("GRUPO"));
                     for (int e = 0; e < f.errores; ++e)
                         arbol->booAgregarError(f.clave, QStringLiteral("error"), QString(), QString());
                     if (!f.padre.isEmpty())
                         planos[posicion.value(f.padre)].hijos.append(f.clave);
                     // The size before the append is the index this group is about to take.
                     posicion.insert(f.clave, planos.size());
                     planos.append({f.clave, f.padre, {}, f.errores});
                 }
             },
         .after = [&]() -> std::string {
             // Compares how many groups are left, not which ones.
             return arbol->colErrores->count() == planos.size() ? std::string() : "the two sides kept different groups";
         }});
    qv::bench::countPaired(state, times, "arbol", "qlist_qhash");
}

// Manual time, because runPaired reports the seconds of the two sides itself.
BENCHMARK(BM_EliminarNodosVacios)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

QV_BENCH_APPLICATION(QApplication);
