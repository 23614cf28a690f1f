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

#include <chrono>
#include <functional>

#include "common/qlm_col.h"
#include "platform/core/keyedcollection.h"

namespace {

using Clock = std::chrono::steady_clock;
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
};

Collection filled(const QStringList &keys)
{
    Collection col;
    for (const QString &key : keys)
        col.add(QStringLiteral("valor"), key);
    return col;
}

Baseline filledBaseline(const QStringList &keys)
{
    Baseline b;
    for (const QString &key : keys)
        b.tryAdd(QStringLiteral("valor"), key);
    return b;
}

double timed(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

enum class Pattern { AddKeyed, ReadByKey, RemoveFront, TakeByKey, ProbeAbsent };

// One run of a pattern on each side; the setup of each run is not timed.
double runCollection(Pattern pattern, const QStringList &keys, const QStringList &absent, size_t &check)
{
    switch (pattern) {
    case Pattern::AddKeyed: {
        double t = 0;
        {
            Collection col;
            t = timed([&] {
                for (const QString &key : keys)
                    col.tryAdd(QStringLiteral("valor"), key);
            });
            check += size_t(col.count());
        }
        return t;
    }
    case Pattern::ReadByKey: {
        const Collection col = filled(keys);
        return timed([&] {
            for (const QString &key : keys)
                check += size_t(col.item(key).size());
        });
    }
    case Pattern::RemoveFront: {
        Collection col = filled(keys);
        return timed([&] {
            while (!col.isEmpty())
                col.remove(1);
        });
    }
    case Pattern::TakeByKey: {
        Collection col = filled(keys);
        return timed([&] {
            for (const QString &key : keys) {
                check += size_t(col.item(key).size());
                col.remove(key);
            }
        });
    }
    case Pattern::ProbeAbsent: {
        Collection col = filled(keys);
        return timed([&] {
            for (const QString &key : absent)
                check += QLM_COL::booExisteClave(key, col) ? 1 : 0;
        });
    }
    }
    return 0;
}

double runBaseline(Pattern pattern, const QStringList &keys, const QStringList &absent, size_t &check)
{
    switch (pattern) {
    case Pattern::AddKeyed: {
        double t = 0;
        {
            Baseline b;
            t = timed([&] {
                for (const QString &key : keys)
                    b.tryAdd(QStringLiteral("valor"), key);
            });
            check += size_t(b.items.size());
        }
        return t;
    }
    case Pattern::ReadByKey: {
        const Baseline b = filledBaseline(keys);
        return timed([&] {
            for (const QString &key : keys)
                check += size_t(b.item(key).size());
        });
    }
    case Pattern::RemoveFront: {
        Baseline b = filledBaseline(keys);
        return timed([&] {
            while (!b.items.isEmpty())
                b.removeFirst();
        });
    }
    case Pattern::TakeByKey: {
        Baseline b = filledBaseline(keys);
        return timed([&] {
            for (const QString &key : keys) {
                check += size_t(b.item(key).size());
                b.remove(key);
            }
        });
    }
    case Pattern::ProbeAbsent: {
        Baseline b = filledBaseline(keys);
        return timed([&] {
            for (const QString &key : absent)
                check += b.probe(key) ? 1 : 0;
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
    double collectionTime = 0, baselineTime = 0;
    bool collectionFirst = true;
    for (auto _ : state) {
        size_t a = 0, b = 0;
        double c, p;
        if (collectionFirst) {
            c = runCollection(pattern, keys, absent, a);
            p = runBaseline(pattern, keys, absent, b);
        } else {
            p = runBaseline(pattern, keys, absent, b);
            c = runCollection(pattern, keys, absent, a);
        }
        collectionFirst = !collectionFirst;
        if (a != b) {
            state.SkipWithError("the two sides disagree");
            break;
        }
        collectionTime += c;
        baselineTime += p;
        state.SetIterationTime(c + p);
    }
    if (baselineTime > 0) {
        const double runs = double(state.iterations());
        state.counters["coll_ms"] = collectionTime / runs * 1000;
        state.counters["base_ms"] = baselineTime / runs * 1000;
        state.counters["ratio"] = collectionTime / baselineTime;
        state.counters["ns_item"] = collectionTime / runs / n * 1e9;
    }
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

} // namespace

BENCHMARK_MAIN();
