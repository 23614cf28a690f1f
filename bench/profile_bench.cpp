// The profile reads: 990 reads of a 1,000-line file, served from the cache
// after one stat each, against one read that parses the whole file; and
// uncached reads of files of 1,000 to 100,000 lines beside a plain read that
// only splits the file into lines, so that any growth faster than the file
// shows. Run pinned with repetitions:
//   taskset -c 3 build/bench/profile_bench --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <thread>

#include "platform/core/profile.h"

namespace {

constexpr int kKeysPerSection = 49; // with its header, 50 lines a section

QString sectionOf(int key)
{
    return QStringLiteral("Seccion%1").arg(key / kKeysPerSection);
}

QString keyOf(int key)
{
    return QStringLiteral("Clave%1").arg(key);
}

struct Files
{
    QTemporaryDir dir;
    std::map<int, QString> byLines;

    Files()
    {
        for (int lines : {1000, 10000, 100000}) {
            QByteArray text;
            for (int key = 0; key < lines / 50 * kKeysPerSection; ++key) {
                if (key % kKeysPerSection == 0)
                    text += "[" + sectionOf(key).toLatin1() + "]\r\n";
                text += keyOf(key).toLatin1() + " = Valor de la clave " + QByteArray::number(key) + "\r\n";
            }
            const QString path = dir.filePath(QStringLiteral("F%1.INI").arg(lines));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
                std::abort();
            byLines[lines] = path;
        }
        // A file changed in the last two seconds is compared byte for byte
        // on every read; the files of a running program are older than that.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

Files &files()
{
    static Files instance;
    return instance;
}

// One read that parses the whole file: the cache is emptied first (untimed).
void BM_ReadOnceUncached(benchmark::State &state)
{
    const QString path = files().byLines.at(1000);
    const int last = 1000 / 50 * kKeysPerSection - 1;
    const QString section = sectionOf(last), key = keyOf(last);
    for (auto _ : state) {
        state.PauseTiming();
        qv::profile::clearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(qv::profile::readString(path, section, key, QString()));
    }
}
BENCHMARK(BM_ReadOnceUncached);

// 990 reads of different keys of the same file, as a program reading its
// settings does (the names made beforehand, so that only reads are timed).
void BM_Read990Keys(benchmark::State &state)
{
    const QString path = files().byLines.at(1000);
    QList<QString> sections, keys;
    for (int key = 0; key < 990; ++key) {
        sections.append(sectionOf(key));
        keys.append(keyOf(key));
    }
    qv::profile::clearCache();
    for (auto _ : state)
        for (int key = 0; key < 990; ++key)
            benchmark::DoNotOptimize(qv::profile::readString(path, sections[key], keys[key], QString()));
}
BENCHMARK(BM_Read990Keys);

void BM_ReadUncached(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString path = files().byLines.at(lines);
    const int last = lines / 50 * kKeysPerSection - 1;
    const QString section = sectionOf(last), key = keyOf(last);
    for (auto _ : state) {
        qv::profile::clearCache();
        benchmark::DoNotOptimize(qv::profile::readString(path, section, key, QString()));
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_ReadUncached)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// The plain baseline: the file read and split into lines, nothing parsed.
void BM_PlainLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString path = files().byLines.at(lines);
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = f.readAll();
        qsizetype count = 0;
        for (const char *p = bytes.constData(), *end = p + bytes.size();
             (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_PlainLines)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    files();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
