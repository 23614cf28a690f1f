// The one main of every benchmark binary, and what the benchmarks share: it
// sets the process up as every program of the system does, then runs the
// benchmarks. A binary whose benchmarks need a Qt application object names
// its class once with QV_BENCH_APPLICATION; the others run without one. Our
// code is measured beside a plain baseline doing the same work, both in every
// iteration (runPaired), and the data of each size is made once (madeOnce).
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace qv::bench {

using ApplicationFactory = std::unique_ptr<QCoreApplication> (*)(int &argc, char **argv);

// Called before main by QV_BENCH_APPLICATION; the last one named wins.
bool useApplication(ApplicationFactory make);

template <class App> std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    return std::make_unique<App>(argc, argv);
}

using Clock = std::chrono::steady_clock;

// The seconds gone since `start`.
inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The seconds a piece of work takes.
template <class F> double timed(F &&work)
{
    const auto start = Clock::now();
    work();
    return secondsSince(start);
}

// The seconds of each side, summed over the iterations of a paired run.
struct PairedTimes
{
    double ours = 0;
    double baseline = 0;
};

struct PairedRun
{
    // Untimed, before each pair: fresh objects, so that every iteration does
    // the whole work.
    std::function<void()> before = nullptr;
    // Untimed, after each pair: a text stops the run as failed, and that
    // pair is not counted.
    std::function<std::string()> after = nullptr;
    // The iteration's time is ours alone rather than both sides'.
    bool timeOursOnly = false;
};

namespace detail {

// A side that returns a double has timed itself, leaving its set-up out.
template <class F> double timeSide(F &side)
{
    if constexpr (std::is_same_v<std::invoke_result_t<F &>, double>)
        return side();
    else
        return timed(side);
}

} // namespace detail

// Ours and the baseline in every iteration, alternating which goes first, so
// that the ratio is taken under the same conditions and neither side always
// runs on what the other left in the caches.
template <class Ours, class Baseline>
PairedTimes runPaired(benchmark::State &state, Ours &&ours, Baseline &&baseline, const PairedRun &run = {})
{
    PairedTimes total;
    bool oursFirst = true;
    for (auto _ : state) {
        if (run.before)
            run.before();
        double o, b;
        if (oursFirst) {
            o = detail::timeSide(ours);
            b = detail::timeSide(baseline);
        } else {
            b = detail::timeSide(baseline);
            o = detail::timeSide(ours);
        }
        oursFirst = !oursFirst;
        if (run.after) {
            const std::string failure = run.after();
            if (!failure.empty()) {
                state.SkipWithError(failure.c_str());
                break;
            }
        }
        total.ours += o;
        total.baseline += b;
        state.SetIterationTime(run.timeOursOnly ? o : o + b);
    }
    return total;
}

// The counters of a paired run: each side's milliseconds per iteration as
// "<ours>_ms" and "<baseline>_ms", and "ratio", ours over the baseline.
// Nothing when the baseline never ran.
void countPaired(benchmark::State &state, const PairedTimes &times, const char *ours, const char *baseline);

// The sizes every list is tried at, in milliseconds; with manual time for
// the paired runs.
void atScale(benchmark::internal::Benchmark *b);
void pairedAtScale(benchmark::internal::Benchmark *b);

// What `make` (a lambda, giving a std::unique_ptr) makes for a key, made
// once and kept for the whole run, so that the data of a size is built once
// for every benchmark and iteration that reads it. Each lambda is a type of
// its own, and so has a cache of its own.
template <class Key, class Make> auto &madeOnce(const Key &key, Make &&make)
{
    using Made = typename std::invoke_result_t<Make &>::element_type;
    static std::map<Key, std::unique_ptr<Made>> made;
    auto &slot = made[key];
    if (!slot)
        slot = make();
    return *slot;
}

} // namespace qv::bench

#define QV_BENCH_APPLICATION(App)                                                                                      \
    [[maybe_unused]] static const bool qvBenchApplication = qv::bench::useApplication(&qv::bench::makeApplication<App>)
