// The profile reads: 990 reads of a 1,000-line file, served from the cache
// after one fstat each, against one read that parses the whole file, and
// against the floor of a read that stays fresh (one fstat and one hash
// lookup a read), by full path and by bare name; names missing or written in
// another case against cached reads, in folders of 10 and 1,000 entries; a
// name in another case in folders of 10,000 and 100,000 files beside one
// pass over the folder's names; and uncached reads of files of 1,000 to
// 100,000 lines beside a plain read that only splits the file into lines, so
// that any growth faster than the file shows. The "ratio" counters are ours over the baseline of the same
// iterations. Run pinned with repetitions:
//   taskset -c 3 build/bench/profile_bench --benchmark_repetitions=7
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "bench/benchmain.h"
#include "platform/core/paths.h"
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

// The names of 990 keys a program reads, made beforehand, so that only reads
// are timed.
struct Names
{
    QList<QString> sections, keys;

    Names()
    {
        for (int key = 0; key < 990; ++key) {
            sections.append(sectionOf(key));
            keys.append(keyOf(key));
        }
    }
};

// 990 reads of different keys of the same file, as a program reading its
// settings does, served from the cache, against one read that parses the
// whole file (the cache emptied first, untimed), both in every iteration.
void BM_Read990KeysOverReadOnce(benchmark::State &state)
{
    const QString path = files().byLines.at(1000);
    const Names names;
    const QList<QString> &sections = names.sections, &keys = names.keys;
    const int last = 1000 / 50 * kKeysPerSection - 1;
    const QString lastSection = sectionOf(last), lastKey = keyOf(last);
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            for (int key = 0; key < 990; ++key)
                benchmark::DoNotOptimize(qv::profile::readString(path, sections[key], keys[key], QString()));
        },
        [&] {
            qv::profile::clearCache();
            return qv::bench::timed(
                [&] { benchmark::DoNotOptimize(qv::profile::readString(path, lastSection, lastKey, QString())); });
        });
    qv::bench::countPaired(state, times, "reads990", "once");
}
BENCHMARK(BM_Read990KeysOverReadOnce)->UseManualTime();

// The floor of a read that stays fresh: the file read once into a hash of
// its values by section and key (names without regard to case, as the
// profile functions compare them), and each read one fstat of the open file,
// to see that it is still what was read, and one lookup.
class FreshFloor
{
public:
    explicit FreshFloor(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &m_read) != 0)
            std::abort();
        QFile f;
        if (!f.open(m_fd, QIODevice::ReadOnly))
            std::abort();
        QString section;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                section = line.mid(1, line.size() - 2).trimmed();
            } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
                Names names{section, line.left(eq).trimmed()};
                m_values.try_emplace(std::move(names), line.mid(eq + 1).trimmed());
            }
        }
    }
    ~FreshFloor() { ::close(m_fd); }
    FreshFloor(const FreshFloor &) = delete;
    FreshFloor &operator=(const FreshFloor &) = delete;

    QString read(const QString &section, const QString &key) const
    {
        struct stat now;
        // The system call itself, as the cache makes it: the C library's
        // fstat goes through fstatat with an empty path.
        if (::syscall(SYS_fstat, m_fd, &now) != 0 || now.st_ino != m_read.st_ino || now.st_size != m_read.st_size ||
            now.st_mtim.tv_nsec != m_read.st_mtim.tv_nsec || now.st_mtim.tv_sec != m_read.st_mtim.tv_sec)
            std::abort(); // the bench's files never change
        const auto it = m_values.find(NameViews{section, key});
        return it == m_values.end() ? QString() : it->second;
    }

private:
    struct Names
    {
        QString section, key;
    };
    struct NameViews
    {
        QStringView section, key;
    };
    static char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : QChar::toCaseFolded(c); }
    static bool same(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && folded(a[i].unicode()) != folded(b[i].unicode()))
                return false;
        return true;
    }
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(NameViews n) const
        {
            size_t h = 14695981039346656037ull;
            for (QChar c : n.section)
                h = (h ^ folded(c.unicode())) * 1099511628211ull;
            h = (h ^ 0xFFFF) * 1099511628211ull;
            for (QChar c : n.key)
                h = (h ^ folded(c.unicode())) * 1099511628211ull;
            return h;
        }
        size_t operator()(const Names &n) const { return (*this)(NameViews{n.section, n.key}); }
    };
    struct Equal
    {
        using is_transparent = void;
        static NameViews views(const Names &n) { return {n.section, n.key}; }
        static NameViews views(NameViews n) { return n; }
        template <class A, class B> bool operator()(const A &a, const B &b) const
        {
            const NameViews x = views(a), y = views(b);
            return same(x.section, y.section) && same(x.key, y.key);
        }
    };

    int m_fd = -1;
    struct stat m_read
    {
    };
    std::unordered_map<Names, QString, Hash, Equal> m_values;
};

// 990 cached reads of different keys of the 1,000-line file, a program
// reading its settings, against the floor above reading the same keys.
// Names as the program gives them: a full path, and a bare name that lives
// in the Windows folder.
void BM_CachedReadOverFreshFloor(benchmark::State &state, bool bareName)
{
    const QString path = files().byLines.at(1000);
    if (bareName)
        qputenv("QV_WINDOWS_DIR", QFile::encodeName(files().dir.path()));
    const QString asked = bareName ? QStringLiteral("F1000.INI") : path;
    const Names names;
    const QList<QString> &sections = names.sections, &keys = names.keys;
    const FreshFloor floor(path);
    qv::profile::clearCache();
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state,
        [&] {
            for (int key = 0; key < 990; ++key)
                benchmark::DoNotOptimize(qv::profile::readString(asked, sections[key], keys[key], QString()));
        },
        [&] {
            for (int key = 0; key < 990; ++key)
                benchmark::DoNotOptimize(floor.read(sections[key], keys[key]));
        },
        {.after = [&] {
            for (int key : {0, 489, 979})
                if (qv::profile::readString(asked, sections[key], keys[key], QString()) !=
                        floor.read(sections[key], keys[key]) ||
                    floor.read(sections[key].toUpper(), keys[key].toLower()).isEmpty())
                    return std::string("the reads differ");
            return std::string();
        }});
    if (bareName)
        qunsetenv("QV_WINDOWS_DIR");
    qv::bench::countPaired(state, times, "cached", "floor");
}
BENCHMARK_CAPTURE(BM_CachedReadOverFreshFloor, full_path, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_CachedReadOverFreshFloor, bare_name, true)->UseManualTime();

// Folders of 10 and 1,000 small INI files, where a name is looked for that
// exists as written, in another case, or not at all.
struct Folders
{
    struct Folder
    {
        QTemporaryDir dir;
        QString existing, otherCase, missing;
    };
    std::map<int, Folder> bySize;

    Folders()
    {
        for (int entries : {10, 1000}) {
            Folder &folder = bySize[entries];
            for (int i = 0; i < entries; ++i) {
                QFile f(folder.dir.filePath(QStringLiteral("PERFIL%1.INI").arg(i, 4, 10, QChar(u'0'))));
                if (!f.open(QIODevice::WriteOnly) || f.write("[Opciones]\r\nClave = 1\r\n") < 0)
                    std::abort();
            }
            folder.existing = folder.dir.filePath(QStringLiteral("PERFIL%1.INI").arg(entries / 2, 4, 10, QChar(u'0')));
            folder.otherCase = folder.dir.filePath(QStringLiteral("perfil%1.ini").arg(entries / 2, 4, 10, QChar(u'0')));
            folder.missing = folder.dir.filePath(QStringLiteral("FALTA.INI"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // as above
    }
};

enum class Name { Missing, OtherCase };

// 1,000 reads of a name that is missing or written in another case against
// 1,000 cached reads of a name as written, in the same folder.
void BM_NameOverCachedRead(benchmark::State &state, Name name)
{
    static Folders folders;
    const Folders::Folder &folder = folders.bySize.at(int(state.range(0)));
    const QString &asked = name == Name::Missing ? folder.missing : folder.otherCase;
    const QString section = QStringLiteral("Opciones"), key = QStringLiteral("Clave");
    qv::profile::clearCache();
    auto reads = [&](const QString &path) {
        return [&section, &key, path] {
            for (int i = 0; i < 1000; ++i)
                benchmark::DoNotOptimize(qv::profile::readString(path, section, key, QString()));
        };
    };
    const qv::bench::PairedTimes times =
        qv::bench::runPaired(state, reads(asked), reads(folder.existing), {.after = [&] {
                                 const QString expected = name == Name::Missing ? "" : "1";
                                 return qv::profile::readString(asked, section, key, QString()) == expected
                                            ? std::string()
                                            : std::string("wrong value");
                             }});
    qv::bench::countPaired(state, times, "name", "cached");
}
BENCHMARK_CAPTURE(BM_NameOverCachedRead, missing, Name::Missing)->Arg(10)->Arg(1000)->UseManualTime();
BENCHMARK_CAPTURE(BM_NameOverCachedRead, other_case, Name::OtherCase)->Arg(10)->Arg(1000)->UseManualTime();

// A name written in another case looked up in a folder of 10,000 and
// 100,000 files, against the plain floor of such a lookup: one pass over
// the folder's names comparing each without regard to case.
void BM_ResolveOverOnePass(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const QTemporaryDir &dir = qv::bench::madeOnce(entries, [entries] {
        auto made = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < entries; ++i) {
            const QByteArray name =
                QFile::encodeName(made->filePath(QStringLiteral("PERFIL%1.INI").arg(i, 6, 10, QChar(u'0'))));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                std::abort();
            ::close(fd);
        }
        return made;
    });
    const QString name = QStringLiteral("perfil%1.ini").arg(entries / 2, 6, 10, QChar(u'0'));
    const QString asked = dir.filePath(name), found = dir.filePath(name.toUpper());
    QString resolved;
    int matches = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { resolved = qv::paths::resolve(asked); },
        [&] {
            matches = 0;
            DIR *folder = ::opendir(QFile::encodeName(dir.path()).constData());
            const QByteArray wanted = name.toLatin1();
            while (const dirent *entry = ::readdir(folder))
                matches += ::strcasecmp(entry->d_name, wanted.constData()) == 0;
            ::closedir(folder);
        },
        {.after = [&] { return resolved == found && matches == 1 ? std::string() : std::string("not found"); }});
    qv::bench::countPaired(state, times, "resolve", "one_pass");
}
BENCHMARK(BM_ResolveOverOnePass)->Apply(qv::bench::pairedAtScale);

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
