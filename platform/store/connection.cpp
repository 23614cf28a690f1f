// Opening a data base file and running statements on it. A file is opened by
// its real path, so every path to it meets one lock; a read-only open first
// recovers a file that a writer left unfinished. The engine's failures map to
// the store's numbers here and nowhere else.
#include "platform/store/connection.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"
#include "platform/store/testhooks.h"
#include "platform/store/utf8.h"
#include "platform/store/values.h"

namespace qv::store {
namespace {

std::chrono::milliseconds g_lockWait{0};
int g_cacheSize = 0;

// The engine's text for a broken key, for the check the store makes itself.
constexpr const char *kForeignKeyText = "FOREIGN KEY constraint failed";
// The engine's text for a broken field size (errors::fieldTooSmall), before
// the field's name.
constexpr const char *kSizeCheckText = "CHECK constraint failed: size ";

QString engineText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// What a statement writes to at its top level, as the engine reports it
// while preparing the statement (triggers aside).
struct Target
{
    int action = 0;
    QByteArray table;
};

Target targetOf(sqlite3 *db, const char *sql)
{
    Target target;
    sqlite3_set_authorizer(
        db,
        [](void *data, int action, const char *table, const char *, const char *, const char *trigger) {
            auto *t = static_cast<Target *>(data);
            if (!trigger && !t->action &&
                (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
                t->action = action;
                t->table = table;
            }
            return SQLITE_OK;
        },
        &target);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    sqlite3_finalize(statement);
    return target;
}

// Whether rows of the table lack the record their key names, as things stand.
bool hasRowsLackingTheirRecord(sqlite3 *db, const QByteArray &table)
{
    sqlite3_stmt *statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_foreign_key_check(?1) LIMIT 1", -1, &statement, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

// The side of a key that an update broke, which the engine does not say: the
// update runs once more with keys checked only at the end, inside a savepoint
// that is then undone, and the check tells whether rows of the updated table
// lack their record (3201) or rows elsewhere lost the one they had (3200).
int brokenSideOfUpdate(sqlite3 *db, const char *sql, const QByteArray &table)
{
    const int deferred = intPragma(db, "PRAGMA defer_foreign_keys");
    if (sqlite3_exec(db, "SAVEPOINT qv_key_check; PRAGMA defer_foreign_keys=ON", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return kRelatedRecordRequired;
    int number = kRelatedRecordRequired;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && statement) {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            number = hasRowsLackingTheirRecord(db, table) ? kRelatedRecordRequired : kRelatedRecordsExist;
        else if (sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_FOREIGNKEY)
            number = kRelatedRecordsExist; // a RESTRICT rule: only a key that others use refuses at once
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "ROLLBACK TO qv_key_check; RELEASE qv_key_check", nullptr, nullptr, nullptr);
    if (!deferred)
        sqlite3_exec(db, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
    return number;
}

// 3200 or 3201 for a statement that broke a key; `applied` when its changes
// still stand (keys checked at the end), so they can be looked at directly.
int foreignKeyFailure(sqlite3 *db, const char *sql, bool applied)
{
    const QByteArray keyword = leadingKeyword(sql);
    if (keyword == "DELETE")
        return kRelatedRecordsExist;
    if (keyword != "UPDATE" && keyword != "WITH")
        return kRelatedRecordRequired;
    const Target target = targetOf(db, sql);
    if (target.action == SQLITE_DELETE)
        return kRelatedRecordsExist;
    if (target.action != SQLITE_UPDATE)
        return kRelatedRecordRequired;
    if (applied)
        return hasRowsLackingTheirRecord(db, target.table) ? kRelatedRecordRequired : kRelatedRecordsExist;
    return brokenSideOfUpdate(db, sql, target.table);
}

int failureNumber(int code, const QString &text)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return kDuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return kRelatedRecordRequired;
    case SQLITE_CONSTRAINT_NOTNULL: return kNullNotAllowed;
    case SQLITE_CONSTRAINT_CHECK: return kValidationRule;
    }
    switch (code & 0xFF) {
    case SQLITE_READONLY: return kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kLocked;
    case SQLITE_NOTADB: return kNotADatabase;
    }
    if (text.startsWith(QLatin1String("no such table")))
        return kObjectNotFound;
    // A schema of a later engine's format: a data base this one cannot read.
    if (text.startsWith(QLatin1String("unsupported file format")))
        return kNotADatabase;
    return kEngineBase + (code & 0xFF);
}

[[noreturn]] void failLocked(sqlite3 *db)
{
    const char *file = sqlite3_db_filename(db, "main");
    throw errors::locked(file ? QFile::decodeName(file) : QString(), int(lockWait().count() / 1000));
}

// Waits for another user's lock by looking again every millisecond until the
// lock wait is over. The engine's own wait sleeps longer and longer between
// looks (up to 100 ms), so among several writers one that has waited long
// keeps losing to those that look more often: with 8 writers one statement
// waited 9 s that way, and under half a second this way.
int waitForLock(void *startedAt, int attempt)
{
    auto *started = static_cast<std::chrono::steady_clock::time_point *>(startedAt);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        *started = now;
    else if (now - *started >= lockWait())
        return 0;
    ::usleep(1000);
    return 1;
}

void setLockWait(sqlite3 *db, std::chrono::steady_clock::time_point *startedAt)
{
    sqlite3_busy_handler(db, waitForLock, startedAt);
}

bool keysUnresolved(sqlite3 *db)
{
    int current = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_DEFERRED_FKS, &current, &highest, 0);
    return current != 0;
}

// A writer that ended mid-transaction leaves a hot journal beside the file,
// which only a connection that can write rolls back: a read-only connection
// would refuse every read until a writer came. The engine rolls it back on
// the first read of a connection that can write, under its own locks, and
// leaves it alone while its writer is still at work.
void recoverUnfinishedWrite(const QByteArray &file)
{
    if (::access((file + "-journal").constData(), F_OK) != 0)
        return;
    sqlite3 *db = nullptr;
    std::chrono::steady_clock::time_point waitStarted;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
        !sqlite3_db_readonly(db, "main")) {
        setLockWait(db, &waitStarted);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

// Whether the file's header, read through the engine's own handle (another
// descriptor's close would drop the engine's locks on the file), says it
// keeps a write-ahead log.
bool usesWriteAheadLog(sqlite3 *db, const char *schema)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    unsigned char header[20] = {};
    const int rc = file->pMethods->xRead(file, header, sizeof header, 0);
    // The engine's own header, and its read version (byte 19).
    return (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
           header[19] == 2;
}

} // namespace

std::chrono::milliseconds lockWait()
{
    return g_lockWait.count() > 0 ? g_lockWait : kLockWait;
}

void testhooks::setLockWait(std::chrono::milliseconds wait)
{
    g_lockWait = wait;
}

void testhooks::setCacheSize(int pages)
{
    g_cacheSize = pages;
}

sqlite3 *liveHandle(const std::shared_ptr<Connection> &connection)
{
    if (!connection || !connection->db)
        throw errors::objectInvalid();
    return connection->db;
}

sqlite3_stmt *Connection::takeKept(const QByteArray &sql)
{
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt *statement = it->second;
            kept.erase(it);
            return statement;
        }
    }
    return nullptr;
}

void Connection::keep(const QByteArray &sql, sqlite3_stmt *statement)
{
    // After a close the statement went with the handle.
    if (!db)
        return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (std::any_of(kept.begin(), kept.end(), [&](const auto &k) { return k.first == sql; })) {
        sqlite3_finalize(statement);
        return;
    }
    kept.insert(kept.begin(), {sql, statement});
    if (kept.size() > kKeptStatements) {
        sqlite3_finalize(kept.back().second);
        kept.pop_back();
    }
}

void Connection::dropKept()
{
    for (const auto &k : kept)
        sqlite3_finalize(k.second);
    kept.clear();
}

void Connection::close()
{
    if (!db)
        return;
    kept.clear();
    while (sqlite3_stmt *statement = sqlite3_next_stmt(db, nullptr))
        sqlite3_finalize(statement);
    // An open transaction is rolled back by the engine on close, and every
    // attached file is let go with it.
    sqlite3_close_v2(db);
    db = nullptr;
    transactionDepth = 0;
    attached.clear();
    lock.reset();
}

std::shared_ptr<Connection> Connection::open(const QString &path, OpenMode mode)
{
    engine::FileToOpen file = engine::prepareFile(path, mode);
    auto connection = std::make_shared<Connection>();
    connection->path = file.resolved;
    connection->mode = mode;
    connection->lock = std::move(file.lock);

    const bool readOnly = mode.testFlag(OpenFlag::ReadOnly);
    sqlite3 *db = engine::openHandle(path, file.real, readOnly, connection->db, &connection->waitStarted);
    if (mode.testFlag(OpenFlag::Untrusted))
        engine::guardSchema(db, true);
    // A read-only open of a file that keeps its changes in a write-ahead log
    // (made by another program) would write the log's index beside it; a
    // writable open turns the file to the rollback journal.
    // Only a journal with content is a writer's unfinished work: an empty one
    // beside such a file changes nothing.
    struct stat journal
    {
    };
    const bool hotJournal = ::stat((file.real + "-journal").constData(), &journal) == 0 && journal.st_size > 0;
    if (readOnly && usesWriteAheadLog(db, "main") && !hotJournal)
        throw errors::writeAheadFile(path);
    engine::checkReadable(db, "main", path);
    if (!readOnly)
        engine::startWriting(db);
    return connection;
}

namespace engine {

FileToOpen prepareFile(const QString &path, OpenMode mode)
{
    const QString resolved = paths::resolve(path);
    QFileInfo info(resolved);
    if (!info.exists() || info.isDir())
        throw errors::fileNotFound(path);

    // The lock file and the engine's journal are found by the name a file is
    // opened by, which a second hard link escapes.
    struct stat st;
    if (::stat(QFile::encodeName(resolved).constData(), &st) == 0 && st.st_nlink > 1)
        throw errors::hardLinked(path);

    FileToOpen file;
    file.resolved = resolved;
    file.lock = CompanionLock::acquire(resolved, mode);
    // The engine's journal goes beside the real file too, where every path
    // to it finds it.
    const QString real = info.canonicalFilePath();
    // Gone meanwhile: an empty name would give a new private data base.
    if (real.isEmpty())
        throw errors::fileNotFound(path);
    file.real = QFile::encodeName(real);
    if (mode.testFlag(OpenFlag::ReadOnly))
        recoverUnfinishedWrite(file.real);
    return file;
}

bool writeAheadFile(const QByteArray &file)
{
    // Through the engine's own handle, which reads nothing yet: closing it
    // keeps the locks another handle of this process holds on the file.
    sqlite3 *probe = nullptr;
    bool writeAhead = false;
    if (sqlite3_open_v2(file.constData(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
        writeAhead = usesWriteAheadLog(probe, "main");
    sqlite3_close_v2(probe);
    return writeAhead;
}

void checkReadable(sqlite3 *db, const char *schema, const QString &path)
{
    // The schema is "main" or a name the store gave an attached file.
    const QByteArray quoted = '"' + QByteArray(schema) + '"';
    {
        StatementGuard guard;
        const QByteArray count = "SELECT count(*) FROM " + quoted + ".sqlite_master";
        int step = sqlite3_prepare_v2(db, count.constData(), -1, &guard.statement, nullptr);
        if (step == SQLITE_OK)
            step = sqlite3_step(guard.statement);
        if (step != SQLITE_ROW) {
            const int code = sqlite3_extended_errcode(db);
            if (code == SQLITE_READONLY_ROLLBACK)
                throw errors::unfinishedFile(path);
            failWith(db, code, nullptr);
        }
    }
    // An empty file (the engine reads one of 0 or 1 bytes as empty) would
    // silently become a new data base on the first write.
    if (intPragma(db, ("PRAGMA " + quoted + ".page_count").constData()) == 0)
        throw VbError(kNotADatabase, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
}

void guardSchema(sqlite3 *db, bool untrusted)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, untrusted ? 0 : 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, untrusted ? 1 : 0, nullptr);
}

sqlite3 *openHandle(const QString &path, const QByteArray &file, bool readOnly, sqlite3 *&db,
                    std::chrono::steady_clock::time_point *waitStarted)
{
    // URIs only serve attached files (Attachment), which name their mode in
    // one; the file opened here is a real path, never one beginning "file:".
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? engineText(db) : QString::fromUtf8(sqlite3_errstr(rc));
        throw VbError((rc & 0xFF) == SQLITE_CANTOPEN ? kCannotOpen : failureNumber(rc, text), text);
    }
    sqlite3_extended_result_codes(db, 1);
    if (!registerFunctions(db))
        throw errors::functionsRefused(path);
    setLockWait(db, waitStarted);
    if (g_cacheSize > 0)
        runPlain(db, ("PRAGMA cache_size=" + QByteArray::number(g_cacheSize)).constData());
    return db;
}

void startWriting(sqlite3 *db)
{
    runPlain(db, "PRAGMA foreign_keys=ON");
    runPlain(db, "PRAGMA journal_mode=DELETE");
}

void failWith(sqlite3 *db, int code, const char *sql)
{
    const QString text = engineText(db);
    if ((code & 0xFF) == SQLITE_BUSY)
        failLocked(db);
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY && sql)
        throw VbError(foreignKeyFailure(db, sql, false), text);
    if (code == SQLITE_CONSTRAINT_CHECK && text.startsWith(QLatin1String(kSizeCheckText)))
        throw errors::fieldTooSmall(text.mid(int(qstrlen(kSizeCheckText))));
    throw VbError(failureNumber(code, text), text);
}

void fail(sqlite3 *db, const char *sql)
{
    failWith(db, sqlite3_extended_errcode(db), sql);
}

sqlite3_stmt *prepareNext(sqlite3 *db, const char *&sql)
{
    sqlite3_stmt *statement = nullptr;
    while (*sql && !statement) {
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, &tail) != SQLITE_OK)
            fail(db, nullptr);
        sql = tail;
    }
    return statement;
}

sqlite3_stmt *prepareOne(sqlite3 *db, const QByteArray &text)
{
    // The engine would read only up to it.
    if (text.contains('\0'))
        throw errors::nulInText();
    const QByteArray sql = quoteJoinWordCalls(text);
    const char *rest = sql.constData();
    StatementGuard guard{prepareNext(db, rest)};
    if (!guard.statement)
        throw errors::emptyStatement();
    if (*pastBlanksAndComments(rest))
        throw errors::textAfterStatement();
    return guard.release();
}

sqlite3_stmt *prepareSelect(sqlite3 *db, const QByteArray &sql)
{
    const QByteArray keyword = leadingKeyword(sql.constData());
    if (keyword != "SELECT" && keyword != "WITH")
        throw errors::notASelect();
    StatementGuard guard{prepareOne(db, sql)};
    // A WITH may lead to a write.
    if (!sqlite3_stmt_readonly(guard.statement) || sqlite3_stmt_isexplain(guard.statement))
        throw errors::notASelect();
    return guard.release();
}

void requireBound(sqlite3_stmt *statement)
{
    if (int count = sqlite3_bind_parameter_count(statement))
        throw errors::tooFewParameters(count);
}

void bindInOrder(sqlite3 *db, sqlite3_stmt *statement, const QList<Variant> &parameters)
{
    const int count = sqlite3_bind_parameter_count(statement);
    if (parameters.size() < count)
        throw errors::tooFewParameters(count);
    if (parameters.size() > count)
        throw errors::tooManyParameters(count, int(parameters.size()));
    for (int i = 0; i < count; ++i) {
        if (values::bind(statement, i + 1, parameters[i]) != SQLITE_OK)
            fail(db, nullptr);
    }
}

void runToEnd(sqlite3 *db, sqlite3_stmt *statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(db);
        sqlite3_reset(statement);
        failWith(db, code, sqlite3_sql(statement));
    }
}

void runPlain(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, nullptr);
}

void runScript(sqlite3 *db, const QString &script)
{
    const QByteArray utf8 = quoteJoinWordCalls(script.toUtf8());
    // On its own a script is a transaction that takes the write lock at
    // once; inside a transaction scope it is a savepoint of it.
    const bool outermost = sqlite3_get_autocommit(db) && !sqlite3_db_readonly(db, "main");
    const bool deferred = intPragma(db, "PRAGMA defer_foreign_keys");
    runPlain(db, outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT qv_script");
    try {
        runPlain(db, "PRAGMA defer_foreign_keys=ON");
        // Keys left broken at the end fail with the number of the statement
        // that broke them after they last held; it is told apart once, at
        // the end, so a long script costs no more per statement.
        QByteArray breaking;
        bool unresolved = keysUnresolved(db);
        const char *rest = utf8.constData();
        while (sqlite3_stmt *statement = prepareNext(db, rest)) {
            StatementGuard guard{statement};
            requireBound(statement);
            runToEnd(db, statement);
            const bool now = keysUnresolved(db);
            if (now && !unresolved)
                breaking = sqlite3_sql(statement);
            unresolved = now;
        }
        // Checked here: a savepoint's release does not check keys, and
        // turning the deferral off would forget what is broken.
        if (unresolved) {
            const int number =
                breaking.isEmpty() ? kRelatedRecordRequired : foreignKeyFailure(db, breaking.constData(), true);
            throw VbError(number, QString::fromUtf8(kForeignKeyText));
        }
        if (!deferred)
            runPlain(db, "PRAGMA defer_foreign_keys=OFF");
        runPlain(db, outermost ? "COMMIT" : "RELEASE qv_script");
    } catch (...) {
        sqlite3_exec(db, outermost ? "ROLLBACK" : "ROLLBACK TO qv_script; RELEASE qv_script", nullptr, nullptr,
                     nullptr);
        // The deferral is the connection's, not the transaction's.
        if (!deferred)
            sqlite3_exec(db, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
        throw;
    }
}

QStringList firstColumn(sqlite3 *db, const char *sql, std::initializer_list<QByteArray> texts)
{
    StatementGuard guard{prepareOne(db, QByteArray(sql))};
    int parameter = 0;
    for (const QByteArray &text : texts)
        sqlite3_bind_text(guard.statement, ++parameter, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(guard.statement)) == SQLITE_ROW)
        out << utf8::text(sqlite3_column_text(guard.statement, 0), sqlite3_column_bytes(guard.statement, 0));
    if (rc != SQLITE_DONE)
        fail(db, nullptr);
    return out;
}

} // namespace engine
} // namespace qv::store
