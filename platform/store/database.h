// The data base engine: one SQLite file with the behaviour the system expects
// of its Jet data bases.
//  - Opening never creates a file. Exclusive against shared use between
//    processes is a lock on a companion file beside the data base (".ldb"),
//    shared for shared opens, exclusive for exclusive ones, never waited for,
//    held while the handle lives.
//  - Action statements run as a whole and fail with the engine's numbers:
//    3022 duplicate key, 3201 related record required, 3200 related records
//    exist, and others (see Failure numbers); the text is the engine's own.
//  - Record sets are read-only and forward-only.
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

#include "platform/core/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::store {

// Failure numbers.
enum FailureNumber : int {
    kDuplicateKey = 3022,
    kRelatedRecordsExist = 3200,
    kRelatedRecordRequired = 3201,
    kFileNotFound = 3024,
    kReadOnly = 3027,
    kFileInUse = 3045,
    kCannotOpen = 3051,
    kTooFewParameters = 3061,
    kObjectNotFound = 3078,
    kLocked = 3260,
    kItemNotFound = 3265,
    kNullNotAllowed = 3314,
    kValidationRule = 3317,
    kNotADatabase = 3343,
    kNoCurrentRecord = 3021,
    kTextAfterStatement = 3142,
    kDatabaseExists = 3204,
    kInvalidOperation = 3219,
    kObjectInvalid = 3420,
    // Other engine failures: this base plus the engine's primary result code.
    kEngineBase = 30000,
};

class RecordSet;
class Connection;

class Database
{
public:
    // Opens an existing data base file; never creates one.
    static std::shared_ptr<Database> open(const QString &path, bool exclusive, bool readOnly);
    // Makes a new data base file from an SQL script (the build's shipped data
    // bases and the tests' fixtures); fails when the file exists.
    static void create(const QString &path, const QString &script);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Closes the file and gives up the lock; record sets still open end.
    void close();
    bool isOpen() const;
    QString path() const;
    bool isExclusive() const;
    bool isReadOnly() const;

    // Runs one action statement as a whole.
    void execute(const QString &sql);
    // Rows changed by the last execute.
    qint64 rowsAffected() const;
    // Runs several statements in one transaction.
    void executeScript(const QString &script);

    // A read-only, forward-only record set over a SELECT, positioned on its
    // first record.
    RecordSet query(const QString &sql);
    // A stored query run with named parameters (name, value); a parameter name
    // compares without regard to case; a view ignores parameters.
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

private:
    Database();
    friend class RecordSet;
    std::shared_ptr<Connection> m_connection;
};

using DatabaseRef = std::shared_ptr<Database>;

class RecordSet
{
public:
    RecordSet();
    RecordSet(RecordSet &&other) noexcept;
    RecordSet &operator=(RecordSet &&other) noexcept;
    ~RecordSet();

    bool isOpen() const;
    // Past the last record (at once for an empty result).
    bool eof() const;
    void moveNext();
    void close();

    int fieldCount() const;
    QString fieldName(int index) const;
    // Position of the field of that name (without regard to case), -1 when absent.
    int fieldIndex(const QString &name) const;

    bool isNull(int index) const;
    // The value as text: NULL gives "", integers their decimal digits, reals
    // the shortest text that reads back the same with "." as decimal mark.
    QString text(int index) const;
    // The same with blanks trimmed at both ends.
    QString trimmedText(int index) const;
    // The texts of several fields of the current record at once, as text() or
    // trimmedText() gives them, into out[0] to out[count - 1]. The short texts
    // of one call share one allocation, which makes reading many rows cheap.
    void texts(const int *fields, int count, bool trimmed, QString *out) const;
    // The value typed: NULL gives Null, integers Long (Double beyond 32 bits),
    // reals Double, texts String.
    Variant value(int index) const;

private:
    friend class Database;
    RecordSet(std::shared_ptr<Connection> connection, sqlite3_stmt *statement);
    void step();
    QString readText(int index, bool trimmed) const;
    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt *m_statement = nullptr;
    int m_columns = 0;
    bool m_eof = true;
};

} // namespace qv::store
