// Shared main of the benchmarks: the process set up as the programs set
// theirs up (so a benchmark measures what a program does), Qt's offscreen
// platform unless one is chosen, then Google Benchmark's usual run; and the
// helpers the benchmarks share.
#include "bench/benchmain.h"

#include <benchmark/benchmark.h>

#include "platform/core/system.h"

namespace qv::bench {
namespace {

ApplicationFactory g_makeApplication = nullptr;

} // namespace

bool useApplication(ApplicationFactory make)
{
    g_makeApplication = make;
    return true;
}

void countPaired(benchmark::State &state, const PairedTimes &times, const char *ours, const char *baseline)
{
    if (times.baseline <= 0)
        return;
    const double runs = double(state.iterations());
    state.counters[std::string(ours) + "_ms"] = times.ours / runs * 1000;
    state.counters[std::string(baseline) + "_ms"] = times.baseline / runs * 1000;
    state.counters["ratio"] = times.ours / times.baseline;
}

void atScale(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void pairedAtScale(benchmark::internal::Benchmark *b)
{
    atScale(b);
    b->UseManualTime();
}

} // namespace qv::bench

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (qv::bench::g_makeApplication)
        app = qv::bench::g_makeApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
