// A bare prepare/step loop over one raw connection, for the benchmark only:
// no rows are kept, but every value's text is fetched so the engine does the
// same conversion work the store does before it builds its strings.
#include "bench/bareloop.h"

#include <sqlite3.h>

#include "platform/core/vberror.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"

namespace qv::bench {

namespace {

VbError failure(sqlite3 *db)
{
    return VbError(store::kEngineBase + sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

sqlite3_stmt *prepared(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        throw failure(db);
    return statement;
}

// Steps the statement to its end, fetching every value's text; the rows it
// gave, and in rc the engine's last answer.
long long readRows(sqlite3_stmt *statement, int &rc)
{
    const int columns = sqlite3_column_count(statement);
    long long rows = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const unsigned char *value = sqlite3_column_text(statement, i);
            // Keep the read from being optimised away.
            asm volatile("" : : "r"(value) : "memory");
        }
        ++rows;
    }
    return rows;
}

} // namespace

BareLoop::BareLoop(const QString &path)
{
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        VbError error = failure(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
    if (!store::registerFunctions(m_db)) {
        VbError error = failure(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
}

BareLoop::~BareLoop()
{
    sqlite3_close_v2(m_db);
}

void BareLoop::openAndClose(const QString &path, bool readOnly)
{
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    bool opened = sqlite3_open_v2(file.constData(), &db, flags, nullptr) == SQLITE_OK && store::registerFunctions(db);
    if (opened) {
        sqlite3_stmt *statement = nullptr;
        opened = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr) == SQLITE_OK &&
                 sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
    }
    if (opened && !readOnly)
        opened = sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) ==
                 SQLITE_OK;
    if (!opened) {
        VbError error = failure(db);
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_close_v2(db);
}

long long BareLoop::run(const QString &sql)
{
    sqlite3_stmt *statement = prepared(m_db, sql);
    int rc = SQLITE_DONE;
    const long long rows = readRows(statement, rc);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw failure(m_db);
    return rows;
}

long long BareLoop::runForKeys(const QString &sql, qint64 firstKey, int keys)
{
    sqlite3_stmt *statement = prepared(m_db, sql);
    long long rows = 0;
    int rc = SQLITE_DONE;
    for (int k = 0; k < keys && rc == SQLITE_DONE; ++k) {
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, firstKey + k);
        rows += readRows(statement, rc);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw failure(m_db);
    return rows;
}

} // namespace qv::bench
