// The one main of every benchmark binary: it sets the process up as every
// program of the system does, then runs the benchmarks. A binary whose
// benchmarks need a Qt application object names its class once with
// QV_BENCH_APPLICATION; the others run without one.
#pragma once

#include <QCoreApplication>

#include <memory>

namespace qv::bench {

using ApplicationFactory = std::unique_ptr<QCoreApplication> (*)(int &argc, char **argv);

// Called before main by QV_BENCH_APPLICATION; the last one named wins.
bool useApplication(ApplicationFactory make);

template <class App> std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    return std::make_unique<App>(argc, argv);
}

} // namespace qv::bench

#define QV_BENCH_APPLICATION(App)                                                                                      \
    [[maybe_unused]] static const bool qvBenchApplication = qv::bench::useApplication(&qv::bench::makeApplication<App>)
