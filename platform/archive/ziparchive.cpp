// libzip builds the archive into a buffer of its own, which goes to disk
// through the one file writer. libzip refuses two entries of one name, so
// each repeated name is added under a stand-in of its length and put back,
// once the archive is made, in its local header and its central directory
// entry (names are covered by no checksum).
#include "platform/archive/ziparchive.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/archive/testhooks.h"
#include "platform/core/folder.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"

namespace qv::archive {

namespace {

// Empty unless a hook is set; extract() skips the call then, and otherwise passes the entry's name
// just before opening that entry.
std::function<void(const QString &)> g_beforeFile;

void say(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The text belongs to the error object, so it is copied into the QString here; call this before
// zip_error_fini().
QString zipError(zip_error_t *e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

// Zip numbers are little-endian: the bytes 50 4B give 0x4B50. Each byte goes through quint8
// because a plain char may be signed, and one of 0x80 or more would then set all the higher bits.
// The caller must make sure that at + 1 lies inside the array.
quint16 get16(const QByteArray &b, qint64 at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 get32(const QByteArray &b, qint64 at)
{
    // The upper half is widened before the shift: as an int, a half of 0x8000 or more would run
    // into the sign bit.
    return get16(b, at) | quint32(get16(b, at + 2)) << 16;
}

quint64 get64(const QByteArray &b, qint64 at)
{
    // A 32-bit value cannot be shifted by 32, hence the cast first.
    return get32(b, at) | quint64(get32(b, at + 4)) << 32;
}

// A name of the same length that no other entry has.
std::optional<QByteArray> standIn(const QByteArray &name, QSet<QByteArray> &taken)
{
    // Only the last eight bytes at most are replaced, by n in base 36 with the lowest digit last:
    // "report.txt" with n = 37 becomes "re00000011". Keeping the length is what lets
    // restoreNames() overwrite the name without moving an offset.
    const int digits = int(std::min<qsizetype>(name.size(), 8));
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (quint64 n = 0; n < 4000000; ++n) {
        QByteArray candidate = name;
        quint64 v = n;
        for (int i = 0; i < digits; ++i, v /= 36)
            candidate[candidate.size() - 1 - i] = alphabet[v % 36];
        if (v == 0 && !taken.contains(candidate) && !candidate.contains('/')) {
            taken.insert(candidate);
            return candidate;
        }
        // Larger numbers will not fit either. A one-byte name has 36 candidates: at n = 36, one
        // digit leaves v = 1 and the search ends.
        if (v != 0)
            break;
    }
    return std::nullopt;
}

// Puts the real names back in place of their stand-ins.
bool restoreNames(QByteArray &zip, const QHash<QByteArray, QByteArray> &real)
{
    const qint64 size = zip.size();
    // The end record is 22 bytes long and comes last when the archive has no comment, and create()
    // sets none. Its entry count is 10 bytes in (size - 12) and the directory's offset 16 bytes in
    // (size - 6).
    if (size < 22 || get32(zip, size - 22) != 0x06054b50)
        return false;
    quint64 entries = get16(zip, size - 12);
    quint64 directory = get32(zip, size - 6);
    // In a Zip64 archive a 20-byte locator stands right before the end record and points to a
    // 56-byte record with 64-bit fields. Those replace both numbers read above, which may be too
    // narrow for the real values.
    if (size >= 42 && get32(zip, size - 42) == 0x07064b50) {
        const quint64 end64 = get64(zip, size - 42 + 8);
        if (end64 + 56 > quint64(size) || get32(zip, qint64(end64)) != 0x06064b50)
            return false;
        entries = get64(zip, qint64(end64) + 32);
        directory = get64(zip, qint64(end64) + 48);
    }
    quint64 at = directory;
    for (quint64 i = 0; i < entries; ++i) {
        // A directory entry has 46 fixed bytes, followed by name, extra field and comment; the
        // fixed part must lie inside the buffer before its lengths are read.
        if (at + 46 > quint64(size) || get32(zip, qint64(at)) != 0x02014b50)
            return false;
        const quint16 nameLength = get16(zip, qint64(at) + 28), extraLength = get16(zip, qint64(at) + 30),
                      commentLength = get16(zip, qint64(at) + 32);
        quint64 local = get32(zip, qint64(at) + 42);
        if (local == 0xFFFFFFFFu) {
            // Zip64: the offset is the last field of the extended information.
            const qint64 extra = qint64(at) + 46 + nameLength;
            for (qint64 e = extra; e + 4 <= extra + extraLength;) {
                const quint16 id = get16(zip, e), length = get16(zip, e + 2);
                // The last eight bytes of the field: with a length of 24 (two sizes and the
                // offset) they begin at e + 20, with a length of 8 at e + 4.
                if (id == 0x0001 && length >= 8)
                    local = get64(zip, e + 4 + length - 8);
                e += 4 + length;
            }
        }
        const QByteArray name = zip.mid(qint64(at) + 46, nameLength);
        if (const auto it = real.find(name); it != real.end()) {
            if (local + 30 + nameLength > quint64(size) || get32(zip, qint64(local)) != 0x04034b50 ||
                zip.mid(qint64(local) + 30, nameLength) != name)
                return false;
            std::memcpy(zip.data() + at + 46, it->constData(), nameLength);
            std::memcpy(zip.data() + local + 30, it->constData(), nameLength);
        }
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

struct ZipCloser
{
    // Discarding closes the archive without writing, which suits both reading and the early
    // returns of create(). After a successful zip_close() the handle is already freed and must be
    // released instead.
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

Zip openForReading(const QString &path, const QString &password, QString *error)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(paths::resolve(path)).constData(), ZIP_RDONLY, &code);
    if (!z) {
        // zip_open() reports a bare code; an error object is built around it only to get its text.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        say(error, zipError(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    if (!password.isEmpty())
        zip_set_default_password(z, password.toUtf8().constData());
    return Zip(z);
}

enum class Kind { File, Folder, Refused };

// A folder is known by a trailing slash or backslash, or by its Unix mode; the mode can also
// refuse an entry whatever its name.
Kind kindOf(zip_t *z, zip_uint64_t i, const QString &name)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    bool folder = name.endsWith(u'/') || name.endsWith(u'\\');
    if (zip_file_get_external_attributes(z, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        // The Unix mode is the upper half of the attributes: 0x81A40000 gives 0x81A4, octal
        // 100644, a regular file, while 0xA1FF0000 gives octal 120777, a link. A type of 0 means
        // none was recorded, and the name decides.
        const unsigned type = (attributes >> 16) & S_IFMT;
        if (type == S_IFDIR)
            folder = true;
        else if (type != 0 && type != S_IFREG)
            return Kind::Refused; // a link, a device, a pipe
    }
    return paths::isSafeRelativeName(name) ? (folder ? Kind::Folder : Kind::File) : Kind::Refused;
}

} // namespace

void testhooks::setBeforeFile(std::function<void(const QString &entry)> hook)
{
    g_beforeFile = std::move(hook);
}

bool create(const QString &path, const QList<Entry> &entries, const QString &password, QString *error)
{
    if (entries.isEmpty()) {
        say(error, QStringLiteral("no files to put in the archive"));
        return false;
    }
    // Opened here only as a test, so the error can name the file; libzip reads the contents later,
    // in zip_close().
    for (const Entry &e : entries) {
        QFile f(paths::resolve(e.file));
        if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) {
            say(error, QStringLiteral("cannot read ") + e.file);
            return false;
        }
    }
    if (!password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        say(error, QStringLiteral("this libzip cannot encrypt"));
        return false;
    }
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
    if (!buffer) {
        say(error, zipError(&e));
        zip_error_fini(&e);
        return false;
    }
    // The archive takes over one reference to the buffer and drops it on closing; this second one
    // keeps the finished bytes readable afterwards.
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> keep(buffer, zip_source_free);
    zip_t *z = zip_open_from_source(buffer, ZIP_CREATE | ZIP_TRUNCATE, &e);
    if (!z) {
        say(error, zipError(&e));
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    Zip open(z);

    // Filled with every name beforehand, including those still to come: for "a.txt", "a.txt",
    // "00000" the second entry becomes "00001", since "00000" would clash with the third.
    QSet<QByteArray> taken;
    for (const Entry &entry : entries)
        taken.insert(entry.name.toUtf8());
    QSet<QByteArray> added;
    QHash<QByteArray, QByteArray> real;
    const QByteArray secret = password.toUtf8();
    for (const Entry &entry : entries) {
        QByteArray name = entry.name.toUtf8();
        if (added.contains(name)) {
            const auto stand = standIn(name, taken);
            if (!stand) {
                say(error, QStringLiteral("too many entries named ") + entry.name);
                return false;
            }
            real.insert(*stand, name);
            name = *stand;
        }
        added.insert(name);
        zip_source_t *source = zip_source_file(z, QFile::encodeName(paths::resolve(entry.file)).constData(), 0, 0);
        if (!source) {
            say(error, QString::fromLocal8Bit(zip_strerror(z)));
            return false;
        }
        const zip_int64_t index = zip_file_add(z, name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once it was added; after a failure it is still ours
            // to free.
            zip_source_free(source);
            say(error, QString::fromLocal8Bit(zip_strerror(z)));
            return false;
        }
        if (!secret.isEmpty() && zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, secret.constData())) {
            say(error, QString::fromLocal8Bit(zip_strerror(z)));
            return false;
        }
    }
    // The files are read, compressed and encrypted here. Success frees z, so `open` must let go of
    // it; after a failure z is still valid and `open` discards it.
    if (zip_close(z) != 0) {
        say(error, QString::fromLocal8Bit(zip_strerror(z)));
        return false;
    }
    (void)open.release();

    zip_stat_t st;
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) {
        say(error, QStringLiteral("the archive made cannot be read"));
        return false;
    }
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    // Without repeated names there is nothing to put back and the bytes are written as libzip made
    // them.
    if (read != zip_int64_t(st.size) || (!real.isEmpty() && !restoreNames(bytes, real))) {
        say(error, QStringLiteral("the archive made cannot be read"));
        return false;
    }
    safewrite::FileWriter writer(paths::resolve(path));
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        say(error, QString::fromLocal8Bit(std::strerror(writer.error())));
        return false;
    }
    return true;
}

std::optional<QStringList> names(const QString &path, QString *error)
{
    // No password is needed, since zip encryption covers the contents and not the names. An
    // archive without entries gives an empty list, not nullopt.
    const Zip z = openForReading(path, QString(), error);
    if (!z)
        return std::nullopt;
    QStringList out;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // With this flag libzip converts a name it takes for another encoding to UTF-8, which
        // fromUtf8() below relies on.
        const char *name = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) {
            say(error, QString::fromLocal8Bit(zip_strerror(z.get())));
            return std::nullopt;
        }
        out << QString::fromUtf8(name);
    }
    return out;
}

std::optional<QStringList> extract(const QString &path, const QString &folder, const QString &password, QString *error)
{
    const Zip z = openForReading(path, password, error);
    if (!z)
        return std::nullopt;
    // Opened once: every folder and file below is reached from it.
    const folder::Folder root = folder::Folder::open(paths::resolve(folder));
    if (!root.isOpen()) {
        say(error, QStringLiteral("no folder ") + folder);
        return std::nullopt;
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    QStringList out;
    QList<Kind> kinds;
    // The first pass judges every entry before the second writes any, so a bad last entry stops
    // the extraction with the folder untouched. `out` and `kinds` share the archive's index.
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString text = name ? QString::fromUtf8(name) : QString();
        const Kind kind = name ? kindOf(z.get(), zip_uint64_t(i), text) : Kind::Refused;
        if (kind == Kind::Refused) {
            say(error, QStringLiteral("refused entry ") + text);
            return std::nullopt;
        }
        out << text;
        kinds << kind;
    }
    std::vector<char> chunk(64 * 1024);
    for (zip_int64_t i = 0; i < n; ++i) {
        QStringList parts = paths::normalized(out[i]).split(u'/', Qt::SkipEmptyParts);
        parts.removeAll(QStringLiteral("."));
        // For a folder entry all parts stay in the path, so opening it with folders being made is
        // all the work it needs.
        const QString leaf = kinds[i] == Kind::File ? parts.takeLast() : QString();
        // A link or anything but a folder on the way is refused, so nothing
        // is ever written through one.
        const folder::Folder at = root.openBeneath(parts.join(u'/'), true);
        if (!at.isOpen()) {
            say(error, QStringLiteral("cannot make the folder of ") + out[i]);
            return std::nullopt;
        }
        if (kinds[i] == Kind::Folder)
            continue;
        struct stat st;
        // The entry itself is examined, not a link's target. A regular file may be replaced and a
        // failed lookup, such as a free name, goes on; a folder, link or device stops the
        // extraction.
        if (::fstatat(at.fd(), QFile::encodeName(leaf).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(st.st_mode)) {
            say(error, QStringLiteral("not a plain file in the way of ") + out[i]);
            return std::nullopt;
        }
        if (g_beforeFile)
            g_beforeFile(out[i]);
        zip_file_t *file = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!file) {
            say(error, QString::fromLocal8Bit(zip_strerror(z.get())));
            return std::nullopt;
        }
        // Written in the folder opened: a link put in the file's place
        // meanwhile is replaced, never followed.
        safewrite::FileWriter writer(at.fd(), leaf);
        bool ok = writer.open();
        zip_int64_t got = 0;
        while (ok && (got = zip_fread(file, chunk.data(), chunk.size())) > 0)
            ok = writer.write(std::span<const char>(chunk.data(), std::size_t(got)));
        zip_fclose(file);
        // zip_fread() gives 0 at the end and a negative number on an error such as a wrong
        // checksum. The commit is tried last, so a file read or written only in part never takes
        // the place of an existing one.
        if (!ok || got < 0 || !writer.commit()) {
            say(error, QStringLiteral("cannot extract ") + out[i]);
            return std::nullopt;
        }
    }
    return out;
}

} // namespace qv::archive
