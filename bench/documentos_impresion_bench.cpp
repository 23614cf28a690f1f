// The cut of a document's long text into its printed lines at 10,000 and
// 100,000 lines of about 70 characters, at the text field's width of 100,
// beside a plain split at the line breaks that upper-cases each line. Both
// give the same number of lines (checked after each pair). "ratio" is ours
// over the split; it must stay flat from 10,000 to 100,000 lines.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "bench/benchmain.h"
#include "documents/daqv06/impresion.h"

namespace {

QString texto(qint64 lineas)
{
    QString t;
    for (qint64 i = 1; i <= lineas; ++i)
        t += QStringLiteral("Alegación %1: la cuota del año se calculó con un tipo que no correspondía.\r\n").arg(i);
    return t;
}

void BM_TextoAColeccion(benchmark::State &state)
{
    const qint64 n = state.range(0);
    const QString &t = qv::bench::madeOnce(n, [n] { return std::make_unique<QString>(texto(n)); });
    QStringList nuestras, simples;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            nuestras.clear();
            daqv06::TextoAColeccion(nuestras, t, 100);
        },
        [&] {
            simples.clear();
            for (const QString &linea : t.split(QStringLiteral("\r\n")))
                simples << linea.toUpper();
        },
        {nullptr, [&]() -> std::string {
             if (nuestras.size() != simples.size())
                 return "the cut gave " + std::to_string(nuestras.size()) + " lines, the split " +
                        std::to_string(simples.size());
             return {};
         }});
    qv::bench::countPaired(state, times, "cut", "split");
}

BENCHMARK(BM_TextoAColeccion)->Apply(qv::bench::pairedAtScale);

} // namespace
