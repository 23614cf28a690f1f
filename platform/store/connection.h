// The engine side of an open data base, private to the store: the SQLite
// handle with its companion lock, and the helpers every part of the store
// runs statements with. Every engine failure leaves here as a VbError with
// the store's number (errors.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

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

// Frees a statement that did not become a record set's.
struct StatementGuard
{
    sqlite3_stmt *statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
    sqlite3_stmt *release() { return std::exchange(statement, nullptr); }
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
// The texts of the first column of a query of the store's own.
QStringList firstColumn(sqlite3 *db, const char *sql);

} // namespace engine
} // namespace qv::store
