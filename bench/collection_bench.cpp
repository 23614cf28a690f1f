// The keyed collection against the plain Qt containers doing the same work:
// a QList of items beside a QHash of folded keys (keys are folded on both
// sides, so the comparison is of the containers, not of case folding). At
// 20,000 and 100,000 items: adding under keys, reading by key, removing from
// the front, taking and removing by key in order, and probing absent keys
// (QLM_COL's booExisteClave). "ratio" is collection / baseline; "ns_item"
// the collection's time per item, which must not grow with the count.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QStringList>

#include <string>

#include "bench/benchmain.h"
#include "common/qlm_col.h"
#include "platform/core/keyedcollection.h"

namespace {

using qv::bench::timed;
using Collection = qv::KeyedCollection<QString>;

QStringList makeKeys(int n, const char *pattern)
{
    QStringList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys << QString::fromLatin1(pattern).arg(i * 7919 % 1000003, 8, 10, QChar(u'0'));
    return keys;
}

// The plain form: items in order, the folded key of each, and the folded keys
// mapped to the item's serial number (its position plus the items removed
// before it, all removals here being from the front).
struct Baseline
{
    QList<QString> items;
    QList<QString> folded;
    QHash<QString, qsizetype> index;
    qsizetype removed = 0;

    bool tryAdd(const QString &item, const QString &key)
    {
        QString f = key.toCaseFolded();
        if (index.contains(f))
            return false;
        index.insert(f, items.size() + removed);
        folded.append(std::move(f));
        items.append(item);
        return true;
    }
    const QString &item(const QString &key) const { return items[index.value(key.toCaseFolded()) - removed]; }
    void removeFirst()
    {
        index.remove(folded.first());
        folded.removeFirst();
        items.removeFirst();
        ++removed;
    }
    void remove(const QString &key)
    {
        const qsizetype position = index.take(key.toCaseFolded()) - removed;
        folded.removeAt(position);
        items.removeAt(position);
        ++removed;
    }
    bool probe(const QString &key) const { return index.contains(key.trimmed().toUpper().toCaseFolded()); }
    // The first item, with a new value, moved last under its key.
    void moveFirstLast(const QString &value)
    {
        items.removeFirst();
        items.append(value);
        folded.append(folded.takeFirst());
        ++removed;
        index[folded.last()] = items.size() - 1 + removed;
    }
};

// The steps whose names differ between the two sides.
void removeFirst(Collection &col)
{
    col.remove(1);
}
void removeFirst(Baseline &b)
{
    b.removeFirst();
}
void moveFirstLast(Collection &col, const QString &value)
{
    col.moveLast(1, value);
}
void moveFirstLast(Baseline &b, const QString &value)
{
    b.moveFirstLast(value);
}
bool probe(const Collection &col, const QString &key)
{
    return QLM_COL::booExisteClave(key, col);
}
bool probe(const Baseline &b, const QString &key)
{
    return b.probe(key);
}
qsizetype count(const Collection &col)
{
    return col.count();
}
qsizetype count(const Baseline &b)
{
    return b.items.size();
}

template <class Side> Side filled(const QStringList &keys)
{
    Side side;
    for (const QString &key : keys)
        side.tryAdd(QStringLiteral("valor"), key);
    return side;
}

enum class Pattern { AddKeyed, ReadByKey, RemoveFront, TakeByKey, ProbeAbsent, MoveFrontLast };

// One run of a pattern on one side; the setup of each run is not timed.
template <class Side> double run(Pattern pattern, const QStringList &keys, const QStringList &absent, size_t &check)
{
    switch (pattern) {
    case Pattern::AddKeyed: {
        double t = 0;
        {
            Side side;
            t = timed([&] {
                for (const QString &key : keys)
                    side.tryAdd(QStringLiteral("valor"), key);
            });
            check += size_t(count(side));
        }
        return t;
    }
    case Pattern::ReadByKey: {
        const Side side = filled<Side>(keys);
        return timed([&] {
            for (const QString &key : keys)
                check += size_t(side.item(key).size());
        });
    }
    case Pattern::RemoveFront: {
        Side side = filled<Side>(keys);
        return timed([&] {
            while (count(side) > 0)
                removeFirst(side);
        });
    }
    case Pattern::TakeByKey: {
        Side side = filled<Side>(keys);
        return timed([&] {
            for (const QString &key : keys) {
                check += size_t(side.item(key).size());
                side.remove(key);
            }
        });
    }
    case Pattern::MoveFrontLast: {
        // Every item written once in order: each moves from the front to the end.
        Side side = filled<Side>(keys);
        const QString value = QStringLiteral("nuevo");
        return timed([&] {
            for (qsizetype i = 0, n = count(side); i < n; ++i)
                moveFirstLast(side, value);
            check += size_t(count(side));
        });
    }
    case Pattern::ProbeAbsent: {
        Side side = filled<Side>(keys);
        return timed([&] {
            for (const QString &key : absent)
                check += probe(side, key) ? 1 : 0;
        });
    }
    }
    return 0;
}

void BM_CollectionOverBaseline(benchmark::State &state, Pattern pattern)
{
    const int n = int(state.range(0));
    const QStringList keys = makeKeys(n, "NIF-%1-Ñ");
    const QStringList absent = makeKeys(n, " Falta-%1 ");
    size_t a = 0, b = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { return run<Collection>(pattern, keys, absent, a); },
        [&] { return run<Baseline>(pattern, keys, absent, b); },
        {.before = [&] { a = b = 0; },
         .after = [&] { return a == b ? std::string() : std::string("the two sides disagree"); }});
    qv::bench::countPaired(state, times, "coll", "base");
    if (times.baseline > 0)
        state.counters["ns_item"] = times.ours / double(state.iterations()) / n * 1e9;
}

void configure(benchmark::internal::Benchmark *b)
{
    b->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK_CAPTURE(BM_CollectionOverBaseline, add_keyed, Pattern::AddKeyed)->Apply(configure);
BENCHMARK_CAPTURE(BM_CollectionOverBaseline, read_by_key, Pattern::ReadByKey)->Apply(configure);
BENCHMARK_CAPTURE(BM_CollectionOverBaseline, remove_front, Pattern::RemoveFront)->Apply(configure);
BENCHMARK_CAPTURE(BM_CollectionOverBaseline, take_by_key, Pattern::TakeByKey)->Apply(configure);
BENCHMARK_CAPTURE(BM_CollectionOverBaseline, probe_absent, Pattern::ProbeAbsent)->Apply(configure);
BENCHMARK_CAPTURE(BM_CollectionOverBaseline, move_front_last, Pattern::MoveFrontLast)->Apply(configure);

} // namespace
