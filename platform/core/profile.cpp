// Reads go through a cache of parsed files, checked on every call against the
// file's identity (device, inode, size, change and modification times), so a
// repeated read costs one statx and a change by any process is seen at once.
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
#include <sys/sysmacros.h>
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

    static Identity of(const struct statx &st)
    {
        return {makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, off_t(st.stx_size),
                qint64(st.stx_ctime.tv_sec) * 1'000'000'000 + st.stx_ctime.tv_nsec,
                qint64(st.stx_mtime.tv_sec) * 1'000'000'000 + st.stx_mtime.tv_nsec};
    }
    static Identity of(const struct stat &st)
    {
        return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_ctim), nanoseconds(st.st_mtim)};
    }
    // statx asks only for what the identity needs, which makes the check of
    // every call cheaper than a stat; a kernel without it gets the stat.
    static bool at(int dirfd, const char *path, int flags, Identity &out)
    {
        struct statx sx;
        if (::statx(dirfd, path, flags | AT_STATX_DONT_SYNC, STATX_INO | STATX_SIZE | STATX_CTIME | STATX_MTIME, &sx) ==
            0) {
            out = of(sx);
            return true;
        }
        if (errno != ENOSYS && errno != EPERM)
            return false;
        struct stat st;
        if (::fstatat(dirfd, path, &st, flags) != 0)
            return false;
        out = of(st);
        return true;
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
    // One byte more than the size looked at, so a file that grew shows.
    QByteArray bytes(std::max<qsizetype>(sizeHint + 1, 4096), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n == 0) {
            bytes.truncate(used);
            return bytes;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        used += n;
    }
}

// The path a call names, before any lookup without regard to case.
QString requested(const QString &file)
{
    if (file.isEmpty())
        return {};
    const bool backslash = file.contains(u'\\');
    if (!backslash && !file.contains(u'/'))
        return paths::normalized(paths::join(sys::windowsFolder(), file));
    return backslash ? paths::normalized(file) : file;
}

// The file a requested path names now; `found` tells whether it exists, and
// then `identity` is its identity.
QString located(const QString &path, Identity &identity, bool &found)
{
    found = Identity::at(AT_FDCWD, QFile::encodeName(path).constData(), 0, identity);
    if (found)
        return path;
    const int error = errno;
    const QString resolved = paths::resolve(path);
    if (resolved != path)
        found = Identity::at(AT_FDCWD, QFile::encodeName(resolved).constData(), 0, identity);
    else
        errno = error;
    return resolved;
}

// Parsed files by the path a call asked for. A hit costs one stat of the
// file, which must still exist under the name asked for; anything else looks
// the file up again.
class Cache
{
public:
    Snapshot get(const QString &wanted)
    {
        std::lock_guard guard(m_mutex);
        Entry *entry = m_last && m_lastKey == wanted ? m_last : find(wanted);
        if (entry && entry->path == wanted) {
            Identity now;
            if (Identity::at(AT_FDCWD, entry->native.constData(), 0, now)) {
                if (isCurrent(*entry, now)) {
                    entry->used = ++m_clock;
                    return {Snapshot::Read, entry->text};
                }
                return load(wanted, wanted, QByteArray(entry->native), entry->text);
            }
        }
        Identity identity;
        bool found = false;
        const QString path = located(wanted, identity, found);
        if (!found) {
            const int error = errno;
            drop(wanted);
            return failedWith(error);
        }
        // A name found without regard to case costs the lookup, not a read.
        if (entry && entry->path == path && isCurrent(*entry, identity)) {
            entry->used = ++m_clock;
            return {Snapshot::Read, entry->text};
        }
        std::shared_ptr<const ini::IniText> known = entry ? entry->text : nullptr;
        return load(wanted, path, QFile::encodeName(path), std::move(known));
    }

    // Drops every entry that names the file.
    void forget(const QString &path)
    {
        std::lock_guard guard(m_mutex);
        m_entries.removeIf([&](const auto &it) { return it.value().path == path; });
        m_last = nullptr;
    }

    void clear()
    {
        std::lock_guard guard(m_mutex);
        m_entries.clear();
        m_last = nullptr;
    }

private:
    struct Entry
    {
        QString path;
        QByteArray native;
        Identity identity;
        qint64 trustedFrom = 0;
        bool trusted = false;
        std::shared_ptr<const ini::IniText> text;
        quint64 used = 0;
    };

    Entry *find(const QString &wanted)
    {
        auto it = m_entries.find(wanted);
        return it == m_entries.end() ? nullptr : &*it;
    }

    bool isCurrent(Entry &entry, const Identity &identity)
    {
        if (!(entry.identity == identity))
            return false;
        if (!entry.trusted)
            entry.trusted = now() >= entry.trustedFrom;
        return entry.trusted;
    }

    void drop(const QString &wanted)
    {
        m_entries.remove(wanted);
        m_last = nullptr;
    }

    // Reads the file afresh; a text whose bytes are those already parsed is
    // kept.
    Snapshot load(const QString &wanted, const QString &path, const QByteArray &native,
                  std::shared_ptr<const ini::IniText> known)
    {
        int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            drop(wanted);
            return failedWith(error);
        }
        // The identity of what is read, not of what was looked at before.
        Identity opened;
        std::optional<QByteArray> bytes;
        if (Identity::at(fd, "", AT_EMPTY_PATH, opened))
            bytes = readAll(fd, qsizetype(opened.size));
        const int error = errno;
        ::close(fd);
        if (!bytes) {
            drop(wanted);
            return failedWith(error == ENOENT ? EIO : error);
        }
        std::shared_ptr<const ini::IniText> text;
        if (known && known->bytes() == *bytes)
            text = std::move(known);
        else
            text = std::make_shared<const ini::IniText>(std::move(*bytes));
        const qint64 latest = std::max(opened.changed, opened.modified);
        m_entries.insert(wanted, Entry{path, native, opened, latest + kRacyNanoseconds, false, text, ++m_clock});
        if (m_entries.size() > kCachedFiles)
            evictOldest();
        m_lastKey = wanted;
        m_last = find(wanted);
        return {Snapshot::Read, text};
    }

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
    // The entry of the last file read: most calls read the same file again.
    QString m_lastKey;
    Entry *m_last = nullptr;
    quint64 m_clock = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

Snapshot snapshot(const QString &file)
{
    const QString wanted = requested(file);
    if (wanted.isEmpty())
        return {};
    return cache().get(wanted);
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
    return unquoted(k->value);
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
    filelock::ScopedExclusive lock(paths::join(folder, lockName), filelock::ScopedExclusive::Mode::Companion, wanted);

    Identity identity;
    bool found = false;
    const QString path = located(wanted, identity, found); // under the lock: another writer may have made it
    // Where the folder cannot take a companion the file is written in place,
    // keeping its inode, so it can be its own lock.
    std::optional<filelock::ScopedExclusive> inPlaceLock;
    if (!lock.isHeld() && lock.refusedByFolder() && found)
        inPlaceLock.emplace(path, filelock::ScopedExclusive::Mode::Existing);
    // Never unlocked: a writer beside it would lose its keys or ours.
    if (!lock.isHeld() && !(inPlaceLock && inPlaceLock->isHeld()))
        return false;

    const Snapshot before = cache().get(path);
    if (before.state == Snapshot::Unreadable)
        return false;
    const std::optional<QByteArray> bytes = edit(textOf(before));
    if (!bytes)
        return true;
    if (before.state == Snapshot::Read) {
        // A read-only file refuses the write even for a user whom the system
        // would let through.
        const QByteArray native = QFile::encodeName(path);
        struct stat st;
        if (::stat(native.constData(), &st) == 0 &&
            (!(st.st_mode & S_IWUSR) || ::access(native.constData(), W_OK) != 0))
            return false;
        // A write that changes no byte is done: the file stays as it is, and
        // the program's start, which writes the same keys every time, pays
        // no disk sync for them.
        if (*bytes == textOf(before).bytes())
            return true;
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
    Identity identity;
    bool found = false;
    return located(path, identity, found);
}

void clearCache()
{
    cache().clear();
}

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferSize)
{
    std::optional<QString> value = valueOf(snapshot(file), section, key);
    if (!value)
        value = ini::trimmed(defaultValue);
    return value->left(std::max(bufferSize - 1, 0));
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
        for (qsizetype i = s->firstKey; i < s->firstKey + s->keyCount; ++i)
            out.append(textOf(snap).keys()[i].name);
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
