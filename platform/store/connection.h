// The engine side of an open data base, private to the store: the SQLite
// handle with its companion lock, and the helpers every part of the store
// runs statements with. Every engine failure leaves here as a VbError with
// the store's number (errors.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "platform/store/companionlock.h"
#include "platform/store/database.h"

namespace qv::store {

// How long a statement waits for another user's lock before it fails with
// 3260: as long as a user waits for a save without taking the program for
// hung, which covers another workstation's longest ordinary write.
inline constexpr std::chrono::milliseconds kLockWait{30000};
// The wait in force (a test may shorten it).
std::chrono::milliseconds lockWait();

// A file attached to a connection for an Attachment's scope, with the lock
// it took, until the engine lets it go.
struct AttachedFile
{
    QByteArray schema;
    std::unique_ptr<CompanionLock> lock;
    bool untrusted = false;
    // Its scope ended: detached as soon as nothing of the engine reads it.
    bool released = false;
};

class Connection
{
public:
    // Opens an existing file (never creates one) and takes its lock.
    static std::shared_ptr<Connection> open(const QString &path, OpenMode mode);
    ~Connection() { close(); }
    // Ends every statement, closes the file and gives up the lock.
    void close();

    sqlite3 *db = nullptr;
    std::unique_ptr<CompanionLock> lock;
    QString path;
    OpenMode mode;
    qint64 rowsAffected = 0;
    // Open transaction scopes; the outermost is a transaction, inner ones savepoints.
    int transactionDepth = 0;
    // When the statement now waiting for another user's lock began to wait.
    std::chrono::steady_clock::time_point waitStarted;
    // Files attached now, and how many names were ever given.
    std::vector<AttachedFile> attached;
    int attachedNames = 0;

    // Detaches the files whose scope ended wherever the engine lets it: a
    // transaction or a record set that read one keeps it until it ends.
    // Then the schema guard is what the open and the files left ask for.
    void detachReleased();

    // Statements kept for their next run, by their text, the latest first: a
    // statement that a program runs again and again (a lookup, an insert in
    // a loop, a list read anew) is parsed once. A kept statement is reset and
    // holds no values, so it holds no lock either. The engine prepares a
    // kept statement again by itself when the schema changed; files attached
    // or detached drop them all, so none outlives the schema guard it was
    // made under.
    static constexpr size_t kKeptStatements = 16;
    // The statement kept for that text, no longer kept; null when none is.
    sqlite3_stmt *takeKept(const QByteArray &sql);
    // Resets the statement and keeps it, or finalizes it when one is kept
    // for the text already or the handle was closed.
    void keep(const QByteArray &sql, sqlite3_stmt *statement);
    void dropKept();
    std::vector<std::pair<QByteArray, sqlite3_stmt *>> kept;
};

// The store's internals reach a Database's connection through this.
struct DatabaseAccess
{
    static const std::shared_ptr<Connection> &of(const Database &database) { return database.m_connection; }
};

// The live handle of a connection; 3420 when it was closed or never opened.
sqlite3 *liveHandle(const std::shared_ptr<Connection> &connection);

namespace engine {

// Opens the engine on a file (never making one; path names it to the user) with the store's setup:
// failures as the store's numbers, the dialect's collation and functions (a
// refused one fails the open) and the lock wait, timed from waitStarted.
// The handle is set in db at once, so the caller closes it on a failure.
sqlite3 *openHandle(const QString &path, const QByteArray &file, bool readOnly, sqlite3 *&db,
                    std::chrono::steady_clock::time_point *waitStarted);
// The setup of a connection that writes: keys checked, a rollback journal.
void startWriting(sqlite3 *db);

// A file about to be opened or attached: found as the path names it (a name
// that does not exist as written looked up without regard to case), checked
// to be a file with one name, its companion lock taken as the mode asks, and,
// for reading only, recovered when a writer left it unfinished.
struct FileToOpen
{
    QString resolved;
    QByteArray real; // the real path, links followed, where the engine opens it
    std::unique_ptr<CompanionLock> lock;
};
FileToOpen prepareFile(const QString &path, OpenMode mode);
// Whether the file's header, as it stands (after any recovery), says it keeps
// its changes in a write-ahead log (made by another program): reading it
// without writing would write the log's index beside it, so a read-only use
// refuses it first.
bool writeAheadFile(const QByteArray &file);
// Reads the schema of the file open in `schema` ("main" or an attached
// file's name), so that a file that is no data base (3343), or one left
// unfinished that cannot be recovered, fails now rather than at its first
// statement.
void checkReadable(sqlite3 *db, const char *schema, const QString &path);
// The engine's guard for schemas that are not ours (OpenFlag::Untrusted), on or off.
void guardSchema(sqlite3 *db, bool untrusted);

// Frees a statement that did not become a record set's.
struct StatementGuard
{
    sqlite3_stmt *statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
    sqlite3_stmt *release() { return std::exchange(statement, nullptr); }
};

// A statement the connection keeps for its text: taken from it, or prepared
// by `prepare` when none is kept, and given back when the guard goes.
struct KeptStatementGuard
{
    template <class Prepare>
    KeptStatementGuard(Connection &c, const QByteArray &text, Prepare &&prepare)
        : connection(c), sql(text), statement(c.takeKept(text))
    {
        if (!statement)
            statement = prepare(c.db, text);
    }
    ~KeptStatementGuard()
    {
        if (statement)
            connection.keep(sql, statement);
    }
    KeptStatementGuard(const KeptStatementGuard &) = delete;
    KeptStatementGuard &operator=(const KeptStatementGuard &) = delete;
    sqlite3_stmt *release() { return std::exchange(statement, nullptr); }

    Connection &connection;
    QByteArray sql;
    sqlite3_stmt *statement = nullptr;
};

// Throws the engine's last failure on db. The statement (when known) tells a
// broken key's side apart: 3200 where related records lost the record they
// need (a delete or a changed key), 3201 where a record lacks it.
[[noreturn]] void fail(sqlite3 *db, const char *sql);
[[noreturn]] void failWith(sqlite3 *db, int code, const char *sql);

// Prepares the next statement of sql, skipping empty ones; null at the end.
sqlite3_stmt *prepareNext(sqlite3 *db, const char *&sql);
// Prepares exactly one statement (Jet SQL): anything after it but blanks and
// semicolons is refused, so a second statement cannot ride along.
sqlite3_stmt *prepareOne(sqlite3 *db, const QByteArray &sql);
// Prepares exactly one SELECT; anything else is refused (3219) before it is
// prepared, since the engine sets some PRAGMAs (writable_schema among them)
// while preparing them.
sqlite3_stmt *prepareSelect(sqlite3 *db, const QByteArray &sql);
// Fails (3061) when the statement has parameters.
void requireBound(sqlite3_stmt *statement);
// Binds the values to the statement's parameters in order; as many values as
// parameters, or it fails (3061 fewer, 3219 more).
void bindInOrder(sqlite3 *db, sqlite3_stmt *statement, const QList<Variant> &parameters);
// Steps the statement to its end.
void runToEnd(sqlite3 *db, sqlite3_stmt *statement);
// Runs fixed SQL of the store's own.
void runPlain(sqlite3 *db, const char *sql);
// Runs every statement of a script as one whole; keys are checked at its end,
// so a script may fill tables in any order.
void runScript(sqlite3 *db, const QString &script);
// The texts of the first column of a query of the store's own, the texts
// given bound to its parameters in order.
QStringList firstColumn(sqlite3 *db, const char *sql, std::initializer_list<QByteArray> texts = {});

} // namespace engine
} // namespace qv::store
