// The filing output encoders beside the libraries they must keep up with, each
// pair in every iteration: our implode (binary literals, 4096-byte
// dictionary) beside StormLib's SCompImplode over 4 MiB of text (the
// repository's own sources and documents) and of a SQLite file, with the
// sizes of both outputs; our explode beside SCompExplode over the same
// streams; our implode of the barcodes' data, ~840 bytes a call, beside
// StormLib's implode in the same mode; our MD5 beside OpenSSL's over
// 16 MiB; our Base64 beside EVP_EncodeBlock, and our decoding of text in
// 76-character lines beside EVP_DecodeUpdate over the same lines (both skip
// the line breaks). "ratio" is our time over theirs; "size_ratio" our output
// over theirs.
//
// The lists at 10,000 and 100,000 items: zipping that many files and
// extracting them (in a memory-backed folder, where a file's sync costs
// what the disk would not let it cost) beside libzip alone
// (bench/zipbareloop.h), and loading that many import marks beside
// splitting the file into a QSet.
#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include "bench/benchmain.h"
#include "bench/scriptdatabase.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/oracles.h"
#include "bench/zipbareloop.h"
#include "printmodule/gesdllext/clsb64.h"
#include "printmodule/gesdllext/clscompresorzip.h"
#include "printmodule/gesdllext/clsgestormarimpmi.h"
#include "printmodule/gesdllext/clsmd5.h"
#include "printmodule/gesdllext/dcl.h"
#include "printmodule/gesdllext/tests/registrocodigo.h"

namespace {

using namespace gesdllext;

// Size both compression inputs are cut to, 4,194,304 bytes; in text() it is also the mark at which
// the filling loop stops.
constexpr qsizetype kCompressed = 4 * 1024 * 1024;

// The view borrows the array's bytes and copies nothing, so the QByteArray must outlive every use
// of it. The callers below pass named arrays that stay alive through the call.
std::span<const char> span(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

// The repository's sources and documents, in name order, to 4 MiB.
const QByteArray &text()
{
    // Built on the first call and kept, since the library may enter a benchmark function several
    // times while it settles the iteration count. The benchmarks fetch their input before
    // runPaired, so reading the files is not timed.
    static const QByteArray bytes = [] {
        QStringList files;
        for (const char *folder : {"docs", "platform", "common", "data", "refdata", "printmodule"}) {
            QDirIterator it(
                QStringLiteral(QV_SOURCE_DIR "/") + QLatin1String(folder),
                {QStringLiteral("*.md"), QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.sql")},
                QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
        // The directory iterator promises no order. Sorting makes the same tree give the same
        // bytes on each run, so times and sizes can be compared between runs.
        files.sort();
        QByteArray out;
        // Whole passes over the list are appended until the target is reached: 3 MiB of sources
        // would take two passes, giving 6 MiB, and the truncate below cuts that to 4. The loop
        // counts on the folders holding some text, as nothing else makes the array grow.
        while (out.size() < kCompressed)
            for (const QString &f : files)
                out += qv::testing::readFile(f);
        out.truncate(kCompressed);
        return out;
    }();
    return bytes;
}

// The first 4 MiB of a data base of taxpayers with an index.
const QByteArray &sqlite()
{
    static const QByteArray bytes = [] {
        QString script = QStringLiteral("CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, NOMBRE TEXT, DOMICILIO TEXT, "
                                        "MUNICIPIO TEXT, IMPORTE REAL, EJERCICIO INTEGER);\n"
                                        "CREATE INDEX NOMBRES ON DECLARANTES (NOMBRE);\n");
        static const char *const municipios[] = {"Bilbao", "Donostia", "Vitoria-Gasteiz", "Getxo", "Irun", "Barakaldo"};
        // The seed is fixed, so each run inserts the same rows and compresses the same data.
        QRandomGenerator g(3);
        // The number in the key grows by 37 a row, from 10000000 to 11479963 for the last one, so
        // no two keys are equal whatever letter is drawn and the primary key accepts every row.
        for (int i = 0; i < 40000; ++i)
            script += QStringLiteral("INSERT INTO DECLARANTES VALUES ('%1%2', 'Contribuyente %3 Etxeberria Agirre', "
                                     "'Kale Nagusia %4, %5', '%6', %7, %8);\n")
                          .arg(10000000 + i * 37)
                          .arg(QChar(u'A' + g.bounded(26)))
                          .arg(g.bounded(100000))
                          .arg(g.bounded(200))
                          .arg(g.bounded(9))
                          .arg(QLatin1String(municipios[g.bounded(6)]))
                          .arg(g.bounded(1000000) / 100.0)
                          .arg(2000 + g.bounded(7));
        qv::bench::ScriptDatabase db(script);
        // The bytes are copied out while the data base object is still alive. After the cut they
        // may be only the front of a data base file, which is enough because they serve as data to
        // compress and are not opened again.
        QByteArray out = qv::testing::readFile(db.path);
        out.truncate(kCompressed);
        return out;
    }();
    return bytes;
}

// Follows the argument named "sqlite" in the registrations: sqlite:0 is the text and sqlite:1 the
// data base.
const QByteArray &input(int which)
{
    return which == 0 ? text() : sqlite();
}

void BM_Implode(benchmark::State &state)
{
    const QByteArray &data = input(int(state.range(0)));
    QByteArray ours, theirs;
    const auto times = qv::bench::runPaired(
        state, [&] { ours = dcl::implode(span(data), dcl::Literals::Binary, 4096); },
        [&] { theirs = qv::oracles::stormCompImplode(span(data)).value_or(QByteArray()); },
        {.after = [&]() -> std::string {
            // The check decodes our stream instead of comparing it with StormLib's, because two
            // encoders may choose different matches and both be right.
            if (dcl::explode(span(ours)) != data)
                return "our stream does not give the data back";
            // A failed SCompImplode was turned into an empty array by value_or, and 4 MiB of input
            // cannot compress to nothing, so empty means failure here. An empty message means the
            // pair passed.
            return theirs.isEmpty() ? "SCompImplode failed" : "";
        }});
    qv::bench::countPaired(state, times, "ours", "stormlib");
    // Sizes come from the last iteration, which stands for the others since the input does not
    // change. Below 1 our output is the smaller: 1,000,000 bytes over 1,250,000 gives 0.8.
    state.counters["size_ratio"] = double(ours.size()) / double(theirs.size());
    state.counters["ours_bytes"] = double(ours.size());
    state.counters["stormlib_bytes"] = double(theirs.size());
}
BENCHMARK(BM_Implode)->ArgName("sqlite")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The barcodes' data, one short call each as the print module makes them
// (ASCII literals, 4096-byte dictionary), beside StormLib's implode in the
// same mode.
void BM_ImplodeBarcodeRecords(benchmark::State &state)
{
    // Seeds 1 to 200 give the same records on each run, and they are made before the timing
    // starts.
    QList<QByteArray> records;
    for (quint32 seed = 1; seed <= 200; ++seed)
        records << pruebas::barcodeRecord(seed);
    // Both lists get their full length here, so the timed loops only assign by index and do not
    // pay for growing a list. They also keep each result for the check and the size totals.
    QList<QByteArray> ours(records.size());
    QList<std::optional<QByteArray>> theirs(records.size());
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // One timed pass covers all 200 records, as a single short call would be too brief to
            // time well.
            for (qsizetype i = 0; i < records.size(); ++i)
                ours[i] = dcl::implode(span(records[i]), dcl::Literals::Ascii, 4096);
        },
        [&] {
            for (qsizetype i = 0; i < records.size(); ++i)
                theirs[i] = qv::oracles::stormImplode(span(records[i]), 1, 4096);
        },
        {.after = [&]() -> std::string {
            for (qsizetype i = 0; i < records.size(); ++i) {
                if (dcl::explode(span(ours[i])) != records[i])
                    return "our stream does not give the record back";
                // Of StormLib's result only success is checked; its stream is not decoded.
                if (!theirs[i])
                    return "StormLib's implode failed";
            }
            return "";
        }});
    qv::bench::countPaired(state, times, "ours", "stormlib");
    const double calls = double(state.iterations()) * double(records.size());
    // The times are totals in seconds over all iterations, hence the division by calls and the
    // factor of a million. With 10 iterations there are 2,000 calls, and 0.09 s in all gives 45
    // microseconds a call.
    state.counters["ours_us_per_call"] = times.ours / calls * 1e6;
    state.counters["stormlib_us_per_call"] = times.baseline / calls * 1e6;
    qsizetype ourBytes = 0, theirBytes = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        ourBytes += ours[i].size();
        // A failed call counts as 0 bytes, and the max below keeps the divisor at 1 or more if
        // they all failed. The ratio is taken between the sums, so long records weigh more than
        // they would in a mean of ratios.
        theirBytes += theirs[i] ? theirs[i]->size() : 0;
    }
    state.counters["size_ratio"] = double(ourBytes) / double(std::max<qsizetype>(theirBytes, 1));
}
BENCHMARK(BM_ImplodeBarcodeRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Explode(benchmark::State &state)
{
    const QByteArray &data = input(int(state.range(0)));
    // Both decoders read StormLib's stream, so a fault in our encoder cannot affect this pair. If
    // the implode fails the stream is empty and the check reports it, since the data cannot come
    // out of it.
    const QByteArray stream = qv::oracles::stormCompImplode(span(data)).value_or(QByteArray());
    // An empty optional never equals the data, so the one comparison after each pair covers both a
    // decoder that fails and one that gives wrong bytes.
    std::optional<QByteArray> ours, theirs;
    const auto times = qv::bench::runPaired(
        state, [&] { ours = dcl::explode(span(stream)); },
        [&] { theirs = qv::oracles::stormCompExplode(span(stream), data.size()); },
        {.after = [&]() -> std::string { return ours == data && theirs == data ? "" : "a decoder failed"; }});
    qv::bench::countPaired(state, times, "ours", "stormlib");
}
BENCHMARK(BM_Explode)->ArgName("sqlite")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const QByteArray &random16MiB()
{
    // One fixed block shared by the MD5 and Base64 benchmarks, made on first use from a constant
    // seed so that runs are comparable.
    static const QByteArray bytes = qv::testing::randomBytes(16 * 1024 * 1024, 16);
    return bytes;
}

void BM_Md5(benchmark::State &state)
{
    const QByteArray &data = random16MiB();
    clsMD5 md5;
    QString ours, theirs;
    // One md5 object serves every iteration, so each digest must start afresh; state left over
    // from the previous call would show as a difference. The texts are compared exactly, including
    // the case of the hex digits.
    const auto times = qv::bench::runPaired(
        state, [&] { ours = md5.strDigestBytes(data.constData(), data.size()); },
        [&] { theirs = qv::oracles::md5Hex(span(data)); },
        {.after = [&]() -> std::string { return ours == theirs ? "" : "the digests differ"; }});
    qv::bench::countPaired(state, times, "ours", "openssl");
}
BENCHMARK(BM_Md5)->UseManualTime()->Unit(benchmark::kMillisecond);

clsB64 &standardCoder()
{
    // The mode is set inside the initialiser, so no caller can get the coder before it is ready.
    // Encoding and decoding share this one object.
    static clsB64 coder = [] {
        clsB64 c;
        c.booInicializarModoStandard();
        return c;
    }();
    return coder;
}

void BM_Base64Encode(benchmark::State &state)
{
    const QByteArray &data = random16MiB();
    QByteArray ours, theirs;
    // The false asks for text without line breaks, which the exact comparison with
    // EVP_EncodeBlock's single run needs. 16,777,216 bytes are 5,592,405 groups of three and one
    // byte over, so the end padding is exercised too and the text has 22,369,624 characters.
    const auto times = qv::bench::runPaired(
        state, [&] { ours = standardCoder().codificar(data.constData(), data.size(), false); },
        [&] { theirs = qv::oracles::base64Encode(span(data)); },
        {.after = [&]() -> std::string { return ours == theirs ? "" : "the texts differ"; }});
    qv::bench::countPaired(state, times, "ours", "openssl");
}
BENCHMARK(BM_Base64Encode)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both read the same text in lines of 76 characters with CR LF between
// them, so both find and skip the line breaks.
void BM_Base64DecodeLines(benchmark::State &state)
{
    const QByteArray &data = random16MiB();
    // Encoded once before the timing, with line breaks this time: 294,337 full lines and a last
    // one of 12 characters. As our own coder writes the text, comparing OpenSSL's decoding with
    // the data checks that text as well.
    const QByteArray lines = standardCoder().codificar(data.constData(), data.size(), true);
    QByteArray ours;
    std::optional<QByteArray> theirs;
    const auto times = qv::bench::runPaired(
        state, [&] { ours = standardCoder().decodificar(lines.constData(), lines.size()); },
        [&] { theirs = qv::oracles::base64DecodeLines(span(lines)); },
        {.after = [&]() -> std::string { return ours == data && theirs == data ? "" : "a decoder failed"; }});
    qv::bench::countPaired(state, times, "ours", "openssl");
}
BENCHMARK(BM_Base64DecodeLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// A folder in memory where the system has one, so that syncing each file
// measures our work rather than the disk.
QString memoryFolder()
{
    // isWritable is also false when the path does not exist, so systems without that folder use
    // the ordinary temporary one.
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// The folder and all in it are deleted with this object, so the paths in the list hold only while
// it lives. The list is fixed in the constructor: archives written later into the same folder do
// not become input.
struct SmallFiles
{
    QTemporaryDir dir{memoryFolder() + QStringLiteral("/qvbench-XXXXXX")};
    QList<QPair<QString, QString>> files; // path, stored name

    explicit SmallFiles(qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            // Padded with zeros to six digits, so 42 gives dec000042.txt and the names keep one
            // length up to 999,999.
            const QString name = QStringLiteral("dec%1.txt").arg(i, 6, 10, QChar(u'0'));
            const QString path = dir.filePath(name);
            // Closed by its destructor at the end of each turn, which flushes the text and keeps
            // just one file open at a time.
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("847 2006 1T 12345678Z " + QByteArray::number(i) + "\r\n");
            files.append({path, name.toUpper()});
        }
    }
};

void BM_ZipFiles(benchmark::State &state)
{
    const SmallFiles &small =
        qv::bench::madeOnce(state.range(0), [&] { return std::make_unique<SmallFiles>(state.range(0)); });
    // Each side writes an archive of its own, so neither meets the other's output.
    const QString ours = small.dir.filePath(QStringLiteral("OURS.ZIP")),
                  bare = small.dir.filePath(QStringLiteral("BARE.ZIP"));
    bool ok = true;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // A new compressor for each pass, so its list of files starts empty; building that
            // list is part of our time.
            clsCompresorZip zip;
            for (const auto &f : small.files)
                zip.AddFile(f.first);
            // The call stands before "&& ok" on purpose: the other way round, one failure would
            // skip the work in later iterations and time nothing. A failure stays recorded to the
            // end.
            ok = zip.booComprimir(ours) && ok;
        },
        [&] { ok = qv::archive::bareZip(bare, small.files) && ok; },
        {.after = [&]() -> std::string { return ok ? "" : "an archive failed"; }});
    qv::bench::countPaired(state, times, "ours", "libzip");
}
BENCHMARK(BM_ZipFiles)->Apply(qv::bench::pairedAtScale);

void BM_UnzipFiles(benchmark::State &state)
{
    const SmallFiles &small =
        qv::bench::madeOnce(state.range(0), [&] { return std::make_unique<SmallFiles>(state.range(0)); });
    const QString zip = small.dir.filePath(QStringLiteral("IN.ZIP"));
    // Both sides extract this one archive, made by libzip before the timing. If it could not be
    // made, the counts compared after the pair would not match.
    qv::archive::bareZip(zip, small.files);
    // Separate folders keep the two extractions apart. They are not emptied between iterations.
    QTemporaryDir ours(memoryFolder() + QStringLiteral("/qvbench-XXXXXX")),
        bare(memoryFolder() + QStringLiteral("/qvbench-XXXXXX"));
    qsizetype listed = 0;
    long long extracted = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            clsCompresorZip z;
            // A failed extraction gives -1, which can never equal the number of files, so the
            // check after the pair catches it.
            listed = z.booDescomprimir(zip, ours.path()) ? z.colFiles().count() : -1;
        },
        [&] { extracted = qv::archive::bareUnzip(zip, bare.path()); }, {.after = [&]() -> std::string {
            return listed == small.files.size() && extracted == small.files.size() ? "" : "an extraction failed";
        }});
    qv::bench::countPaired(state, times, "ours", "libzip");
}
BENCHMARK(BM_UnzipFiles)->Apply(qv::bench::pairedAtScale);

struct MarksFile
{
    QTemporaryDir dir;
    // Initialised from dir, as is the next member, so dir must stay declared before them.
    QString marks = dir.filePath(QStringLiteral("marcas.txt"));
    QString params = dir.filePath(QStringLiteral("KWEPAR.INI"));

    explicit MarksFile(qsizetype n)
    {
        QByteArray text;
        // The leading space and lower case make both sides trim and upper-case. The multiples are
        // all different, so n lines give n marks; i = 1 writes " id7919", the mark looked for
        // later as ID7919, which therefore needs n of at least 2.
        for (qsizetype i = 0; i < n; ++i)
            text += " id" + QByteArray::number(i * 7919) + "\r\n";
        QFile f(marks);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        QFile p(params);
        p.open(QIODevice::WriteOnly);
        // Our loader is given only this settings file and finds the marks through the path in it.
        p.write("[KWE]\r\nFicheroMarcasImportacion=" + QFile::encodeName(marks) + "\r\n");
    }
};

void BM_ImportMarks(benchmark::State &state)
{
    const MarksFile &m =
        qv::bench::madeOnce(state.range(0), [&] { return std::make_unique<MarksFile>(state.range(0)); });
    bool found = false;
    qsizetype plain = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // A new manager each time, so every pass loads the marks again. Our time also includes
            // reading the settings file, while the baseline opens the marks directly.
            clsGestorMarImpMI marks;
            found = marks.booCargarFicheroMarcas(m.params) && marks.booMarcado(QStringLiteral("ID7919"));
        },
        [&] {
            QSet<QString> set;
            for (const QString &line :
                 QString::fromLatin1(qv::testing::readFile(m.marks)).split(QStringLiteral("\r\n")))
                if (!line.trimmed().isEmpty())
                    set.insert(line.trimmed().toUpper());
            // Kept outside the block for the check, where it must equal n. The break after the
            // last mark leaves an empty piece in the split, which the test for blank lines drops;
            // otherwise the set would hold one more.
            plain = set.size();
        },
        {.after = [&]() -> std::string { return found && plain == state.range(0) ? "" : "the marks differ"; }});
    qv::bench::countPaired(state, times, "ours", "qset");
}
BENCHMARK(BM_ImportMarks)->Apply(qv::bench::pairedAtScale);

} // namespace
