// The text helpers of the general validation library over lines of 10,000
// and 100,000 parts, each beside Qt doing the same work in the same
// iteration (alternating which goes first): splitting a line into an array
// (intTrocear) beside QString::split; splitting into a collection of trimmed
// parts, without keys and with each part as its key (booDescomponerCadena),
// beside split, trim and a QList or a QHash; and doubling every separator
// (strSustituirString) beside QString::replace. "ratio" is ours over Qt's.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

#include "bench/benchmain.h"
#include "platform/core/keyedcollection.h"
#include "validation/orvix40/general.h"

namespace {

using orvix40::General;

// Parts of eight characters with a blank on each side, all different,
// joined by "|".
const QString &linea(int partes)
{
    return qv::bench::madeOnce(partes, [partes] {
        auto texto = std::make_unique<QString>();
        texto->reserve(qsizetype(partes) * 11);
        for (int i = 0; i < partes; ++i) {
            if (i > 0)
                *texto += u'|';
            *texto += QStringLiteral(" P%1 ").arg(i, 7, 10, QLatin1Char('0'));
        }
        return texto;
    });
}

void BM_TrocearOverSplit(benchmark::State &state)
{
    const int partes = int(state.range(0));
    const QString &texto = linea(partes);
    QStringList nuestras, suyas;
    qint32 contadas = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { contadas = General::intTrocear(texto, QStringLiteral("|"), nuestras); },
        [&] { suyas = texto.split(u'|'); },
        {.after = [&]() -> std::string { return contadas == partes && nuestras == suyas ? "" : "other parts"; }});
    qv::bench::countPaired(state, times, "trocear", "split");
}
BENCHMARK(BM_TrocearOverSplit)->Apply(qv::bench::pairedAtScale);

void BM_DescomponerCadenaOverSplitAndTrim(benchmark::State &state)
{
    const int partes = int(state.range(0));
    const bool claves = state.range(1) != 0;
    const QString &texto = linea(partes);
    qv::Collection nuestras;
    QList<QString> lista;
    QHash<QString, QString> tabla;
    bool bien = true;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { bien = General::booDescomponerCadena(texto, nuestras, QStringLiteral("|"), false, claves); },
        [&] {
            lista.clear();
            tabla.clear();
            for (QStringView parte : QStringView(texto).split(u'|')) {
                const QString recortada = parte.trimmed().toString();
                if (claves)
                    tabla.insert(recortada.toCaseFolded(), recortada);
                else
                    lista.append(recortada);
            }
        },
        {.after = [&]() -> std::string {
            const qsizetype suyas = claves ? tabla.size() : lista.size();
            return bien && nuestras.count() == partes && suyas == partes ? "" : "other parts";
        }});
    qv::bench::countPaired(state, times, "descomponer", "split");
}
BENCHMARK(BM_DescomponerCadenaOverSplitAndTrim)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"parts", "keys"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_SustituirStringOverReplace(benchmark::State &state)
{
    const QString &texto = linea(int(state.range(0)));
    QString nuestro, suyo;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] { nuestro = General::strSustituirString(texto, QStringLiteral("|"), QStringLiteral("||"), true, -1); },
        [&] { suyo = QString(texto).replace(u'|', QStringLiteral("||")); },
        {.after = [&]() -> std::string { return nuestro == suyo ? "" : "another text"; }});
    qv::bench::countPaired(state, times, "sustituir", "replace");
}
BENCHMARK(BM_SustituirStringOverReplace)->Apply(qv::bench::pairedAtScale);

} // namespace
