// The data base engine: one SQLite file with the behaviour the system expects
// of its Jet data bases.
//  - Opening never creates a file. Exclusive against shared use between
//    processes is a lock on a companion file beside the data base's real
//    file (".ldb"), shared for shared opens, exclusive for exclusive ones,
//    never waited for, held while the handle lives.
//  - Action statements run as a whole and fail with the numbers of errors.h;
//    a group of statements that must hold together runs in a Transaction.
//    A statement waits for another user's lock up to the store's lock wait.
//  - Queries are SELECTs; record sets are read-only and forward-only.
//  - Text compares without regard to case in =, DISTINCT, ORDER BY, LIKE and
//    unique keys: schemas declare text columns COLLATE ICASE.
//  - Stored queries without parameters are views; with parameters they are
//    rows of table qv_stored_queries (name, sql with :NAME parameters).
// Every failure is thrown as a VbError with the failure's number and text.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/store/errors.h"
#include "platform/store/openmode.h"
#include "platform/store/recordset.h"

namespace qv::store {

class Connection;

class QV_EXPORT Database
{
public:
    // Opens an existing data base file; never creates one. A file that a
    // writer left unfinished (a program ended mid-write) is recovered first.
    static std::shared_ptr<Database> open(const QString &path, OpenMode mode = {});
    // Makes a new data base file from an SQL script (the build's shipped data
    // bases and the tests' fixtures); fails when the file exists.
    static void create(const QString &path, const QString &script);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Closes the file and gives up the lock; record sets still open end, an
    // open transaction is rolled back.
    void close();
    bool isOpen() const;
    QString path() const;
    bool isExclusive() const;
    bool isReadOnly() const;
    // Whether the open holds the lock that keeps shared and exclusive users
    // apart. False where the file system granted no lock at all (or a
    // read-only open found a folder that cannot take the lock file): other
    // users of the file are then not kept out, nor seen.
    bool isLocked() const;
    // Changes an open handle between shared and exclusive use in place,
    // never letting go of its lock: exclusive only while no other user has
    // the file open (3045 otherwise, and the handle stays shared), shared
    // again at any time. Fails with 3051 on a handle without a lock, or one
    // opened read-only, which cannot be exclusive.
    void setExclusive(bool exclusive);

    // Runs one action statement as a whole. Its "?" parameters take the
    // values in order, as bound values: a value never becomes SQL text. The
    // values must be as many as the parameters (3061 fewer, 3219 more).
    void execute(const QString &sql, const QList<Variant> &parameters = {});
    // Rows changed by the last execute.
    qint64 rowsAffected() const;
    // Runs several statements as one whole.
    void executeScript(const QString &script);

    // A read-only, forward-only record set over a SELECT, positioned on its
    // first record. Anything but a SELECT is refused (3219). Parameters as
    // for execute.
    RecordSet query(const QString &sql, const QList<Variant> &parameters = {});
    // A stored query run with named parameters (name, value); a parameter name
    // compares without regard to case; a view ignores parameters. A stored
    // query that is not a SELECT is refused (3219).
    RecordSet runStoredQuery(const QString &name, const QList<QPair<QString, Variant>> &parameters = {});

    // Table and stored-query definitions; names compare without regard to case.
    QStringList tableNames() const;
    QStringList queryNames() const;
    bool hasTable(const QString &name) const;
    bool hasQuery(const QString &name) const;
    // The fields of a table or stored query, in order; fails (3078) when neither exists.
    QStringList fieldNames(const QString &tableOrQuery) const;
    // The parameter names of a stored query, in order of first use.
    QStringList queryParameters(const QString &name) const;

    // The engine's quick check of the file's structure (pages, records,
    // indexes, constraints not re-run): empty when it holds, otherwise what
    // it found, at most the first 100 lines. A caller cannot run the PRAGMA
    // itself (3219).
    QStringList quickCheck() const;
    // What the file runs beside its tables, one text each, sorted: every
    // view and trigger as "view NAME: SQL" and "trigger NAME: SQL" (the SQL
    // as the engine keeps it) and every stored query with parameters as
    // "query NAME: SQL", names in capitals. Two files whose queries and
    // triggers agree give the same list.
    QStringList programDefinitions() const;

private:
    Database();
    friend struct DatabaseAccess;
    friend class Transaction;
    std::shared_ptr<Connection> m_connection;
};

using DatabaseRef = std::shared_ptr<Database>;

} // namespace qv::store
