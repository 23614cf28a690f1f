// Reads go through a cache of parsed files, checked on every call against the
// file's identity (device, inode, size, change and modification times), so a
// repeated read costs one stat and a change by any process is seen at once.
// Writes hold an exclusive lock on a hidden companion file beside the INI
// file (the write renames the file, so the lock cannot live on it), read the
// file afresh under it and replace it whole through safewrite.
#include "platform/core/profile.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/filelock.h"
#include "platform/core/initext.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"

namespace qv::profile {

namespace {

// Two versions written within this span can share their times (coarse file
// system clocks; FAT keeps times in steps of two seconds), so a file changed
// that recently is compared byte for byte until the span has passed.
constexpr qint64 kRacyNanoseconds = 2'000'000'000;
constexpr qsizetype kCachedFiles = 32;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 now()
{
    timespec t;
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 changed = 0;
    qint64 modified = 0;

    static Identity of(const struct stat &st)
    {
        return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_ctim), nanoseconds(st.st_mtim)};
    }
    bool operator==(const Identity &) const = default;
};

struct Snapshot
{
    enum State { Missing, Read, Unreadable } state = Missing;
    std::shared_ptr<const ini::IniText> text;
};

Snapshot failedWith(int error)
{
    return {error == ENOENT || error == ENOTDIR ? Snapshot::Missing : Snapshot::Unreadable, nullptr};
}

// The whole file, or nullopt with errno set. Every read error counts: a
// file read in part is not the file.
std::optional<QByteArray> readAll(int fd, qsizetype sizeHint)
{
    QByteArray bytes;
    bytes.reserve(sizeHint + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
}

class Cache
{
public:
    // The file as it is now; st is its stat, just taken.
    Snapshot load(const QString &path, const struct stat &st)
    {
        std::lock_guard guard(m_mutex);
        auto it = m_entries.find(path);
        if (it != m_entries.end() && it->identity == Identity::of(st) && now() >= it->trustedFrom) {
            it->used = ++m_clock;
            return {Snapshot::Read, it->text};
        }
        int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            m_entries.remove(path);
            return failedWith(error);
        }
        // The identity of what is read, not of what was looked at before.
        struct stat opened;
        std::optional<QByteArray> bytes;
        if (::fstat(fd, &opened) == 0)
            bytes = readAll(fd, qsizetype(opened.st_size));
        const int error = errno;
        ::close(fd);
        if (!bytes) {
            m_entries.remove(path);
            return failedWith(error == ENOENT ? EIO : error);
        }
        std::shared_ptr<const ini::IniText> text;
        if (it != m_entries.end() && it->text->bytes() == *bytes)
            text = it->text;
        else
            text = std::make_shared<const ini::IniText>(std::move(*bytes));
        const qint64 latest = std::max(nanoseconds(opened.st_ctim), nanoseconds(opened.st_mtim));
        m_entries.insert(path, Entry{Identity::of(opened), latest + kRacyNanoseconds, text, ++m_clock});
        if (m_entries.size() > kCachedFiles)
            evictOldest();
        return {Snapshot::Read, text};
    }

    void forget(const QString &path)
    {
        std::lock_guard guard(m_mutex);
        m_entries.remove(path);
    }

    void clear()
    {
        std::lock_guard guard(m_mutex);
        m_entries.clear();
    }

private:
    struct Entry
    {
        Identity identity;
        qint64 trustedFrom = 0;
        std::shared_ptr<const ini::IniText> text;
        quint64 used = 0;
    };

    void evictOldest()
    {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_entries.erase(oldest);
    }

    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
    quint64 m_clock = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

// The path a call names, before any lookup without regard to case.
QString requested(const QString &file)
{
    if (file.isEmpty())
        return {};
    return paths::normalized(paths::folderOf(file).isEmpty() ? paths::join(sys::windowsFolder(), file) : file);
}

// The file a requested path names now, with its stat when it exists (rc 0).
QString located(const QString &path, struct stat &st, int &rc)
{
    rc = ::stat(QFile::encodeName(path).constData(), &st);
    if (rc == 0)
        return path;
    const int error = errno;
    const QString found = paths::resolve(path);
    if (found != path)
        rc = ::stat(QFile::encodeName(found).constData(), &st);
    else
        errno = error;
    return found;
}

Snapshot snapshotAt(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return failedWith(errno);
    return cache().load(path, st);
}

Snapshot snapshot(const QString &file)
{
    const QString path = requested(file);
    if (path.isEmpty())
        return {};
    struct stat st;
    int rc = 0;
    const QString found = located(path, st, rc);
    if (rc != 0)
        return failedWith(errno);
    return cache().load(found, st);
}

const ini::IniText &textOf(const Snapshot &snapshot)
{
    static const ini::IniText empty;
    return snapshot.text ? *snapshot.text : empty;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> valueOf(const Snapshot &snapshot, const QString &section, const QString &key)
{
    const ini::IniText &text = textOf(snapshot);
    const ini::Section *s = text.section(section);
    const ini::Key *k = s ? text.key(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return unquoted(text.value(*k));
}

// One read-modify-write of a file, serialised between processes. The edit
// gives the new bytes, or nullopt when nothing changes.
bool rewrite(const QString &file, const std::function<std::optional<QByteArray>(const ini::IniText &)> &edit)
{
    const QString wanted = requested(file);
    if (wanted.isEmpty())
        return false;
    // Named after the folded file name, so spellings that differ in case
    // share one lock even before the file exists.
    const QString folder = paths::resolve(paths::folderOf(wanted));
    const QString lockName = u'.' + paths::fileName(wanted).toCaseFolded() + QStringLiteral(".lock");
    filelock::ScopedExclusive lock(paths::join(folder, lockName));

    struct stat st;
    int rc = 0;
    const QString path = located(wanted, st, rc); // under the lock: another writer may have made it
    // Where no companion can be made the file is written in place, keeping
    // its inode, so it can be its own lock.
    std::optional<filelock::ScopedExclusive> inPlaceLock;
    if (!lock.isHeld() && rc == 0)
        inPlaceLock.emplace(path, filelock::ScopedExclusive::Mode::Existing);

    const Snapshot before = snapshotAt(path);
    if (before.state == Snapshot::Unreadable)
        return false;
    const std::optional<QByteArray> bytes = edit(textOf(before));
    if (!bytes)
        return true;
    if (before.state == Snapshot::Read) {
        // A read-only file refuses the write even for a user whom the system
        // would let through.
        const QByteArray native = QFile::encodeName(path);
        if (::stat(native.constData(), &st) == 0 &&
            (!(st.st_mode & S_IWUSR) || ::access(native.constData(), W_OK) != 0))
            return false;
    }
    safewrite::FileWriter out(path);
    const bool written = out.open() && out.write(*bytes) && out.commit();
    cache().forget(path);
    return written;
}

} // namespace

QString resolveFile(const QString &file)
{
    const QString path = requested(file);
    if (path.isEmpty())
        return {};
    struct stat st;
    int rc = 0;
    return located(path, st, rc);
}

void clearCache()
{
    cache().clear();
}

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferSize)
{
    const QString value = valueOf(snapshot(file), section, key).value_or(ini::trimmed(defaultValue));
    return value.left(std::max(bufferSize - 1, 0));
}

int readInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    const std::optional<QString> found = valueOf(snapshot(file), section, key);
    if (!found || found->isEmpty())
        return defaultValue;
    const QString &value = *found;
    qsizetype i = 0;
    bool negative = false;
    if (value[0] == u'-' || value[0] == u'+')
        negative = value[i++] == u'-';
    qint64 n = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        n = std::min<qint64>(n * 10 + (value[i].unicode() - '0'), qint64(1) << 32);
    return int(negative ? -n : n);
}

QStringList keys(const QString &file, const QString &section)
{
    const Snapshot snap = snapshot(file);
    QStringList out;
    if (const ini::Section *s = textOf(snap).section(section))
        for (const ini::Key &k : s->keys)
            out.append(k.name);
    return out;
}

QStringList sections(const QString &file)
{
    const Snapshot snap = snapshot(file);
    QStringList out;
    for (const ini::Section &s : textOf(snap).sections())
        out.append(s.name);
    return out;
}

bool writeString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (!ini::acceptsWrite(section, key, value))
        return false;
    return rewrite(file, [&](const ini::IniText &text) { return text.withValue(section, key, value); });
}

bool deleteKey(const QString &file, const QString &section, const QString &key)
{
    return rewrite(file, [&](const ini::IniText &text) -> std::optional<QByteArray> {
        const ini::Section *s = text.section(section);
        if (!s || !text.key(*s, key))
            return std::nullopt;
        return text.withoutKey(section, key);
    });
}

bool deleteSection(const QString &file, const QString &section)
{
    return rewrite(file, [&](const ini::IniText &text) -> std::optional<QByteArray> {
        if (!text.section(section))
            return std::nullopt;
        return text.withoutSection(section);
    });
}

} // namespace qv::profile
