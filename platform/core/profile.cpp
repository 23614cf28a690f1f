// Reads go through a cache of parsed files. Each entry keeps open the file it
// read, and a hit costs one fstat of it: its identity (device, inode, size,
// change and modification times, link count) shows a write in place, and a
// rename over the file or its deletion takes its last link, so a change by
// any process is seen at once. A name that is a symbolic link, or relative
// to the current folder, is checked by path, as what it names can change
// while the file does not. A name that does not exist as written (missing,
// or found without regard to case) keeps its answer with its folder open:
// the folder's own times change with every entry made, removed or renamed in
// it, so such a hit costs an fstat of the folder instead of a listing.
// Writes hold an exclusive lock on a hidden companion file beside the INI
// file's real name (the write renames the file, so the lock cannot live on
// it), read the file afresh under it and replace it whole through safewrite.
#include "platform/core/profile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

#include "platform/core/filelock.h"
#include "platform/core/initext.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"

namespace qv::profile {

namespace {

// Two versions written within this span can share their times (coarse file
// system clocks; FAT keeps times in steps of two seconds), so a file or
// folder changed that recently is looked at afresh until the span has passed.
constexpr qint64 kRacyNanoseconds = 2'000'000'000;
constexpr size_t kCachedFiles = 32;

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
    mode_t type = 0;
    nlink_t links = 0;
    off_t size = 0;
    qint64 changed = 0;
    qint64 modified = 0;

    static Identity of(const struct statx &st)
    {
        return {makedev(st.stx_dev_major, st.stx_dev_minor),
                st.stx_ino,
                mode_t(st.stx_mode & S_IFMT),
                nlink_t(st.stx_nlink),
                off_t(st.stx_size),
                qint64(st.stx_ctime.tv_sec) * 1'000'000'000 + st.stx_ctime.tv_nsec,
                qint64(st.stx_mtime.tv_sec) * 1'000'000'000 + st.stx_mtime.tv_nsec};
    }
    static Identity of(const struct stat &st)
    {
        return {st.st_dev,
                st.st_ino,
                mode_t(st.st_mode & S_IFMT),
                st.st_nlink,
                st.st_size,
                nanoseconds(st.st_ctim),
                nanoseconds(st.st_mtim)};
    }
    // statx asks only for what the identity needs, which makes a look by
    // path cheaper than a stat; a kernel without it gets the stat.
    static bool at(int dirfd, const char *path, int flags, Identity &out)
    {
        struct statx sx;
        if (::statx(dirfd, path, flags | AT_STATX_DONT_SYNC,
                    STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_CTIME | STATX_MTIME, &sx) == 0) {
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
    // The identity of an open file: the cheapest look there is. The C
    // library's fstat asks for fstatat of an empty path, which the kernel
    // checks first.
    static bool of(int fd, Identity &out)
    {
        struct stat st;
#if defined(__x86_64__) && defined(SYS_fstat)
        if (::syscall(SYS_fstat, fd, &st) != 0)
            return false;
#else
        if (::fstat(fd, &st) != 0)
            return false;
#endif
        out = of(st);
        return true;
    }
    bool regular() const
    {
        return type == S_IFREG;
    }
    bool operator==(const Identity &) const = default;
};

// What was seen of a file or folder when it was read. It vouches for what was
// read once its times are older than a coarse clock's step; until then a
// hit is looked at the slow way.
struct Stamp
{
    Identity identity;
    qint64 trustedFrom = 0;
    bool trusted = false;

    Stamp() = default;
    explicit Stamp(const Identity &seen)
        : identity(seen), trustedFrom(std::max(seen.changed, seen.modified) + kRacyNanoseconds)
    {
    }

    // Whether what is seen now is what was read, with a name left to it.
    bool holds(const Identity &seen)
    {
        if (!(seen == identity) || seen.links == 0)
            return false;
        if (!trusted)
            trusted = now() >= trustedFrom;
        return trusted;
    }
};

class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

struct Snapshot
{
    enum State { Missing, Read, Unreadable } state = Missing;
    std::shared_ptr<const ini::IniText> text;
    // The section a read asked for, in the text; null when it has none.
    const ini::Section *section = nullptr;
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

// The path a call names, before any lookup without regard to case;
// `ownFolder` tells whether the caller's text names its folder (a bare name
// lives in the Windows folder, which can change). `windows` gives that
// folder, asked only for a bare name.
template <class WindowsFolder> QString requested(const QString &file, bool &ownFolder, WindowsFolder &&windows)
{
    ownFolder = false;
    if (file.isEmpty())
        return {};
    const bool backslash = file.contains(u'\\');
    if (!backslash && !file.contains(u'/'))
        return paths::normalized(paths::join(windows(), file));
    ownFolder = true;
    return backslash ? paths::normalized(file) : file;
}

QString requested(const QString &file)
{
    bool ownFolder = false;
    return requested(file, ownFolder, [] { return sys::windowsFolder(); });
}

// What decides the Windows folder (system.h): its own variable, else the
// configuration folder, which follows XDG_CONFIG_HOME or HOME. Asking
// system.h makes the folder, a system call or two that would be most of a
// cached read of a bare name; so reads ask again only when one of these
// changed. Writes always ask, as they need the folder made.
class FolderEnvironment
{
public:
    // Whether the variables still hold what they held when captured; no
    // allocation, as every read of a bare name asks.
    bool holds() const
    {
        if (!m_captured)
            return false;
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const char *now = std::getenv(kNames[i]);
            if ((now != nullptr) != m_values[i].has_value() || (now && *m_values[i] != now))
                return false;
        }
        return true;
    }
    void capture()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const char *now = std::getenv(kNames[i]);
            m_values[i] = now ? std::optional<std::string>(now) : std::nullopt;
        }
        m_captured = true;
    }

private:
    static constexpr const char *kNames[] = {"QV_WINDOWS_DIR", "XDG_CONFIG_HOME", "HOME"};
    std::optional<std::string> m_values[std::size(kNames)];
    bool m_captured = false;
};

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

// Parsed files by the path a call asked for.
class Cache
{
public:
    // The file a caller's text names. The text of the last read, when it
    // names its folder, leads straight to its entry. A section asked for is
    // found too, and the last one asked for is kept with the entry, as a
    // program mostly reads the keys of one section after another.
    Snapshot read(const QString &file, const QString *section = nullptr)
    {
        std::lock_guard guard(m_mutex);
        if (m_last && !m_lastFile.isEmpty() && file == m_lastFile && (m_lastOwnFolder || m_windows.holds())) {
            if (std::optional<Snapshot> hit = check(*m_last)) {
                m_last->used = ++m_clock;
                return withSection(*m_last, std::move(*hit), section);
            }
        }
        bool ownFolder = false;
        const QString wanted = requested(file, ownFolder, [this]() -> const QString & {
            if (!m_windows.holds()) {
                m_windows.capture();
                m_windowsFolder = sys::windowsFolder();
            }
            return m_windowsFolder;
        });
        if (wanted.isEmpty())
            return {};
        Snapshot snapshot = getLocked(wanted);
        // m_last, when set, is the entry of `wanted`.
        m_lastFile = m_last ? file : QString();
        m_lastOwnFolder = ownFolder;
        return m_last ? withSection(*m_last, std::move(snapshot), section) : snapshot;
    }

    Snapshot get(const QString &wanted)
    {
        std::lock_guard guard(m_mutex);
        m_lastFile = QString();
        return getLocked(wanted);
    }

    // Drops every entry that names the file.
    void forget(const QString &path)
    {
        std::lock_guard guard(m_mutex);
        std::erase_if(m_entries, [&](const auto &it) { return it.second.path == path; });
        m_last = nullptr;
    }

    void clear()
    {
        std::lock_guard guard(m_mutex);
        m_entries.clear();
        m_last = nullptr;
    }

private:
    Snapshot getLocked(const QString &wanted)
    {
        Entry *entry = m_last && m_lastKey == wanted ? m_last : find(wanted);
        if (entry) {
            if (std::optional<Snapshot> hit = check(*entry)) {
                entry->used = ++m_clock;
                if (entry != m_last) {
                    m_lastKey = wanted;
                    m_last = entry;
                }
                return *hit;
            }
        }
        return lookUp(wanted, entry);
    }

    struct Entry
    {
        // The file the name reached, what was read of it and the descriptor
        // it was read from; no text for a name that reached nothing.
        QString path{};
        QByteArray native{};
        std::shared_ptr<const ini::IniText> text{};
        Descriptor file{};
        Stamp stamp{};
        // A symbolic link, or a name relative to the current folder: looked
        // at by path.
        bool byPath = false;
        // For a name that does not exist as written: the folder whose
        // listing gave the answer, open, and what it was before the listing.
        Descriptor folder{};
        Stamp folderStamp{};
        // The name exists as written, so no listing is involved.
        bool asWritten = false;
        quint64 used = 0;
        // The section last asked for, and where it is in the text.
        bool sectionKnown = false;
        QString sectionAsked{};
        const ini::Section *sectionFound = nullptr;
    };

    static Snapshot withSection(Entry &entry, Snapshot snapshot, const QString *section)
    {
        if (!section || !snapshot.text)
            return snapshot;
        if (!entry.sectionKnown || entry.sectionAsked != *section) {
            entry.sectionAsked = *section;
            entry.sectionFound = snapshot.text->section(*section);
            entry.sectionKnown = true;
        }
        snapshot.section = entry.sectionFound;
        return snapshot;
    }

    Entry *find(const QString &wanted)
    {
        auto it = m_entries.find(wanted);
        return it == m_entries.end() ? nullptr : &it->second;
    }

    // The entry's answer when nothing it depends on changed.
    static std::optional<Snapshot> check(Entry &entry)
    {
        Identity seen;
        if (!entry.asWritten) {
            if (!entry.folder || !Identity::of(entry.folder.get(), seen) || !entry.folderStamp.holds(seen))
                return std::nullopt;
            if (!entry.text)
                return Snapshot{Snapshot::Missing, nullptr};
        }
        const bool looked = entry.byPath ? Identity::at(AT_FDCWD, entry.native.constData(), 0, seen)
                                         : Identity::of(entry.file.get(), seen);
        if (!looked || !entry.stamp.holds(seen))
            return std::nullopt;
        return Snapshot{Snapshot::Read, entry.text};
    }

    // The folder that holds a name, open, when it exists as written.
    static Descriptor openFolder(const QString &wanted, Stamp &stamp)
    {
        const QString folder = paths::folderOf(wanted);
        Descriptor fd(::open(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(),
                             O_PATH | O_DIRECTORY | O_CLOEXEC));
        Identity seen;
        if (fd && Identity::of(fd.get(), seen))
            stamp = Stamp(seen);
        else
            fd.reset();
        return fd;
    }

    Snapshot lookUp(const QString &wanted, Entry *entry)
    {
        Identity identity;
        bool found = Identity::at(AT_FDCWD, QFile::encodeName(wanted).constData(), 0, identity);
        QString path = wanted;
        Descriptor folder;
        Stamp folderStamp;
        // A relative name follows the current folder: it is looked up each time.
        const bool absolute = wanted.startsWith(u'/');
        if (!found) {
            // Looked at before it is listed, so a change during the listing
            // shows at the next call.
            if (absolute)
                folder = openFolder(wanted, folderStamp);
            path = paths::resolve(wanted);
            found = Identity::at(AT_FDCWD, QFile::encodeName(path).constData(), 0, identity);
        }
        if (!found) {
            const int error = errno;
            drop(wanted);
            if (folder && (error == ENOENT || error == ENOTDIR))
                remember(wanted, Entry{.path = path, .folder = std::move(folder), .folderStamp = folderStamp});
            return failedWith(error);
        }
        const bool asWritten = path == wanted;
        // A name found without regard to case whose file did not change
        // costs the lookup, not a read.
        if (entry && entry->text && entry->path == path && entry->stamp.holds(identity)) {
            entry->folder = std::move(folder);
            entry->folderStamp = folderStamp;
            entry->asWritten = asWritten;
            entry->used = ++m_clock;
            m_lastKey = wanted;
            m_last = entry;
            return {Snapshot::Read, entry->text};
        }
        std::shared_ptr<const ini::IniText> known = entry ? entry->text : nullptr;
        return load(wanted, path, std::move(known), std::move(folder), folderStamp, asWritten, !absolute);
    }

    // Reads the file afresh; a text whose bytes are those already parsed is
    // kept. Only a regular file is read: a FIFO or a device would block or
    // never end, so it is opened without blocking and refused.
    Snapshot load(const QString &wanted, const QString &path, std::shared_ptr<const ini::IniText> known,
                  Descriptor folder, const Stamp &folderStamp, bool asWritten, bool relative)
    {
        const QByteArray native = QFile::encodeName(path);
        Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd) {
            const int error = errno;
            drop(wanted);
            return failedWith(error);
        }
        // The identity of what is read, not of what was looked at before.
        Identity opened;
        std::optional<QByteArray> bytes;
        if (Identity::of(fd.get(), opened)) {
            if (opened.regular())
                bytes = readAll(fd.get(), qsizetype(opened.size));
            else
                errno = EINVAL;
        }
        if (!bytes) {
            const int error = errno;
            drop(wanted);
            return failedWith(error == ENOENT ? EIO : error);
        }
        struct stat link;
        const bool byPath = relative || ::lstat(native.constData(), &link) != 0 || S_ISLNK(link.st_mode);
        std::shared_ptr<const ini::IniText> text;
        if (known && known->bytes() == *bytes)
            text = std::move(known);
        else
            text = std::make_shared<const ini::IniText>(std::move(*bytes));
        remember(wanted, Entry{.path = path,
                               .native = native,
                               .text = text,
                               .file = std::move(fd),
                               .stamp = Stamp(opened),
                               .byPath = byPath,
                               .folder = std::move(folder),
                               .folderStamp = folderStamp,
                               .asWritten = asWritten});
        return {Snapshot::Read, text};
    }

    void remember(const QString &wanted, Entry entry)
    {
        entry.used = ++m_clock;
        m_last = nullptr;
        m_entries.insert_or_assign(wanted, std::move(entry));
        if (m_entries.size() > kCachedFiles)
            evictOldest();
        m_lastKey = wanted;
        m_last = find(wanted);
    }

    void drop(const QString &wanted)
    {
        m_entries.erase(wanted);
        m_last = nullptr;
    }

    void evictOldest()
    {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        m_entries.erase(oldest);
    }

    std::mutex m_mutex;
    std::unordered_map<QString, Entry> m_entries;
    // The entry of the last file read, by its path and by the caller's text
    // (a bare name's while the Windows folder stays): most calls read the
    // same file again.
    QString m_lastKey;
    QString m_lastFile;
    bool m_lastOwnFolder = false;
    // The Windows folder that reads of bare names last asked for.
    FolderEnvironment m_windows;
    QString m_windowsFolder;
    Entry *m_last = nullptr;
    quint64 m_clock = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

Snapshot snapshot(const QString &file, const QString *section = nullptr)
{
    return cache().read(file, section);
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

std::optional<QString> valueOf(const QString &file, const QString &section, const QString &key)
{
    const Snapshot snap = snapshot(file, &section);
    const ini::Key *k = snap.section ? snap.text->key(*snap.section, key) : nullptr;
    if (!k)
        return std::nullopt;
    return unquoted(k->value);
}

// The file a name reaches as a write reaches it: its symbolic links followed
// and its folder made canonical.
QString realName(const QString &wanted)
{
    QString path = paths::resolve(wanted);
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        if (n <= 0 || size_t(n) == sizeof target)
            break;
        const QString next = QFile::decodeName(QByteArray(target, qsizetype(n)));
        path = next.startsWith(u'/') ? next : paths::join(paths::folderOf(path), next);
    }
    const QString folder = paths::folderOf(path);
    char real[PATH_MAX];
    if (!::realpath(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), real))
        return path;
    return paths::join(QFile::decodeName(real), paths::fileName(path));
}

// One read-modify-write of a file, serialised between processes. The edit
// gives the new bytes, or nullopt when nothing changes.
bool rewrite(const QString &file, const std::function<std::optional<QByteArray>(const ini::IniText &)> &edit,
             safewrite::FileWriter::Mode mode = safewrite::FileWriter::Mode::Replace)
{
    const QString wanted = requested(file);
    if (wanted.isEmpty())
        return false;
    // Named after the folded real name, so spellings that differ in case
    // share one lock even before the file exists, and so do a symbolic link
    // and the file it names.
    const QString real = realName(wanted);
    const QString lockName = u'.' + paths::fileName(real).toCaseFolded() + QStringLiteral(".lock");
    filelock::ScopedExclusive lock(paths::join(paths::folderOf(real), lockName),
                                   filelock::ScopedExclusive::Mode::Companion, real);

    Identity identity;
    bool found = false;
    // Under the lock: another writer may have made it. Through the real name,
    // so that a link whose file is missing gets the file, not a file in its place.
    const QString path = located(real, identity, found);
    // Where no companion can be made the file is written in place, keeping
    // its inode, so it can be its own lock.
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
        // no disk sync for them. Unless a killed writer left its temporary:
        // the next write is the one that takes it away.
        if (*bytes == textOf(before).bytes() && !QFileInfo::exists(safewrite::temporaryFor(path)))
            return true;
    }
    safewrite::FileWriter out(path, mode);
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
    std::optional<QString> value = valueOf(file, section, key);
    if (!value)
        value = ini::trimmed(defaultValue);
    return value->left(std::max(bufferSize - 1, 0));
}

int readInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    const std::optional<QString> found = valueOf(file, section, key);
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
    const Snapshot snap = snapshot(file, &section);
    QStringList out;
    if (const ini::Section *s = snap.section)
        for (qsizetype i = s->firstKey; i < s->firstKey + s->keyCount; ++i)
            out.append(snap.text->keys()[i].name);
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

QStringList readStrings(const QString &file, const QList<KeyValue> &keys, int bufferSize)
{
    const Snapshot snap = snapshot(file);
    const ini::IniText &text = textOf(snap);
    QStringList out;
    out.reserve(keys.size());
    for (const KeyValue &k : keys) {
        const ini::Section *s = text.section(k.section);
        const ini::Key *found = s ? text.key(*s, k.key) : nullptr;
        const QString value = found ? unquoted(found->value) : ini::trimmed(k.value);
        out.append(value.left(std::max(bufferSize - 1, 0)));
    }
    return out;
}

bool writeStrings(const QString &file, const QList<KeyValue> &values, const QList<KeyValue> &required)
{
    for (const KeyValue &v : values)
        if (!ini::acceptsWrite(v.section, v.key, v.value))
            return false;
    bool holds = true;
    const bool written = rewrite(file, [&](const ini::IniText &text) -> std::optional<QByteArray> {
        for (const KeyValue &r : required) {
            const ini::Section *s = text.section(r.section);
            const ini::Key *k = s ? text.key(*s, r.key) : nullptr;
            if (!k || unquoted(k->value).compare(ini::trimmed(r.value), Qt::CaseInsensitive) != 0) {
                holds = false;
                return std::nullopt;
            }
        }
        if (values.isEmpty())
            return std::nullopt;
        return text.withValues(values);
    });
    return written && holds;
}

bool writeScratchStrings(const QString &file, const QList<KeyValue> &values)
{
    for (const KeyValue &v : values)
        if (!ini::acceptsWrite(v.section, v.key, v.value))
            return false;
    return rewrite(
        file,
        [&](const ini::IniText &text) -> std::optional<QByteArray> {
            if (values.isEmpty())
                return std::nullopt;
            return text.withValues(values);
        },
        safewrite::FileWriter::Mode::Scratch);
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
