// Opening a damaged or foreign data base file, with or without a journal
// left beside it, shared or exclusive, for reading or writing:
//  - a file that does not begin with the engine's header fails with 3343;
//  - an open without a journal never changes the file's bytes, whether it
//    succeeds or fails, but for a writable open of a file in write-ahead
//    mode, which it turns to the rollback journal;
//  - every failure carries one of the store's numbers for a file it cannot
//    use (3343 not a data base, 3051 cannot be opened or recovered, the
//    engine's "corrupt" and I/O failures, 3027 for writing a file the
//    engine only reads);
//  - a file that opened answers a read of its tables or fails with a number;
//  - a journal that an open rolled back is gone, and no lock file or
//    temporary outlives the handle.
// With flag 16 the file is attached, untrusted, to a data base of ours
// instead (exclusive use then is refused), and the same holds; its tables and
// their fields are listed, every failure has a store number, and after the
// detach no lock file is left.
// Input: a flags byte (1 read-only, 2 exclusive, 4 a journal, 8 the journal
// is a folder, 16 attached), with a journal two bytes of its length and its
// bytes, then the bytes of the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/trap.h"
#include "platform/store/attachment.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"

namespace {

[[noreturn]] void fail(const char *what, const std::optional<qv::VbError> &failure = {})
{
    std::fprintf(stderr, "%s (%d %s)\n", what, failure ? failure->number() : 0, failure ? failure->what() : "");
    std::abort();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool usableFailure(int number)
{
    using namespace qv::store;
    // A header whose write version the engine does not know makes the file
    // one it only reads: a writable open fails as writing to it would.
    return number == kNotADatabase || number == kCannotOpen || number == kReadOnly ||
           number == kEngineBase + 11 /* corrupt */ || number == kEngineBase + 10 /* I/O */;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir folder;
    const uint8_t flags = data[0];
    const bool withJournal = flags & 4;
    size_t at = 1;
    QByteArray journal;
    if (withJournal) {
        if (size < 3)
            return 0;
        const size_t length = std::min<size_t>(size - 3, data[1] | size_t(data[2]) << 8);
        journal = QByteArray(reinterpret_cast<const char *>(data + 3), qsizetype(length));
        at = 3 + length;
    }
    const QByteArray file(reinterpret_cast<const char *>(data + at), qsizetype(size - at));

    const QString path = folder.filePath(QStringLiteral("D.MDB"));
    const QString journalPath = path + QStringLiteral("-journal");
    // What the input before left: the checks below allow only the file and
    // its journal (a file or a folder), so no folder is emptied here.
    QFile::remove(path);
    if (!QFile::remove(journalPath))
        QDir(journalPath).removeRecursively();
    if (!write(path, file))
        std::abort();
    if (withJournal && (flags & 8)) {
        QDir().mkpath(journalPath);
    } else if (withJournal && !write(journalPath, journal)) {
        std::abort();
    }

    qv::store::OpenMode mode;
    if (flags & 1)
        mode |= qv::store::OpenFlag::ReadOnly;
    if (flags & 2)
        mode |= qv::store::OpenFlag::Exclusive;
    qv::store::DatabaseRef db;
    const bool attached = flags & 16;
    std::optional<qv::VbError> failure;
    // Ours, made and opened once in a folder of its own (making it for every
    // input cost most of an input, opening it a sixth): what an input leaves
    // there beside the file and its lock shows below.
    static QTemporaryDir hostFolder;
    static const qv::store::DatabaseRef ours = [] {
        const QString path = hostFolder.filePath(QStringLiteral("H.MDB"));
        qv::store::Database::create(path, QStringLiteral("CREATE TABLE T (X TEXT);"));
        return qv::store::Database::open(path);
    }();
    static const QStringList hostFiles =
        QDir(hostFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only the file and its journal stay in its folder, only ours and its
    // lock in ours: the next input starts from there.
    const auto nothingLeft = [&] {
        for (const QString &name :
             QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (name != QStringLiteral("D.MDB") && name != QStringLiteral("D.MDB-journal"))
                fail(qPrintable(QStringLiteral("left behind: ") + name));
        }
        if (attached &&
            QDir(hostFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) != hostFiles)
            fail("left behind beside our data base");
    };
    if (attached) {
        failure = qv::attempt([&] {
            qv::store::Attachment other(*ours, path, mode | qv::store::OpenFlag::Untrusted);
            for (const QString &table : other.tableNames())
                other.fieldNames(table);
        });
        if (flags & 2) {
            if (!failure || failure->number() != qv::store::kInvalidOperation)
                fail("an exclusive attachment not refused", failure);
            nothingLeft();
            return 0;
        }
        // The guard refuses a schema that calls unsafe functions (the
        // engine's own failure), and a name the file gives may not be usable.
        if (failure && failure->number() < 3000)
            fail("an attachment failed without a store number", failure);
    } else {
        failure = qv::attempt([&] { db = qv::store::Database::open(path, mode); });
    }
    if (!attached && failure && !usableFailure(failure->number()))
        fail("a failure without a number for an unusable file", failure);
    if (!withJournal) {
        if (!file.startsWith(QByteArrayLiteral("SQLite format 3\0")) &&
            (!failure || failure->number() != qv::store::kNotADatabase))
            fail("a foreign file not refused as no data base", failure);
    }
    if (db) {
        const auto read = qv::attempt([&] {
            db->tableNames();
            qv::store::RecordSet rs = db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            rs.close();
        });
        if (read && read->number() < 3000)
            fail("a read of a file that opened failed without a store number", read);
        db->close();
        db.reset();
        // A journal whose first byte is 0 is no hot one, and stays.
        if (withJournal && !(flags & 8) && !readAll(journalPath).left(1).replace('\0', "").isEmpty())
            fail("a journal left hot after an open that recovered the file");
    }
    // A writable open turns a file in write-ahead mode (read version 2) to
    // the rollback journal.
    const bool turned =
        !(flags & 1) && file.startsWith(QByteArrayLiteral("SQLite format 3\0")) && file.size() > 19 && file[19] == 2;
    if (!withJournal && !turned && readAll(path) != file)
        fail("an open changed the file");
    nothingLeft();
    return 0;
}
