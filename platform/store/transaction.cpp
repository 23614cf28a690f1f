// Transaction scopes over the connection's depth count: depth 1 is the
// engine's transaction (BEGIN IMMEDIATE ... COMMIT), deeper ones are
// savepoints named by their depth.
#include "platform/store/transaction.h"

#include "platform/store/connection.h"

namespace qv::store {
namespace {

QByteArray savepoint(int level)
{
    return "qv_scope_" + QByteArray::number(level);
}

} // namespace

Transaction::Transaction(Database &database) : m_connection(database.m_connection)
{
    sqlite3 *db = liveHandle(m_connection);
    const int level = m_connection->transactionDepth + 1;
    engine::runPlain(db, (level == 1 ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint(level)).constData());
    m_connection->transactionDepth = level;
    m_level = level;
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        end(false);
    } catch (...) {
        // A rollback that fails leaves nothing to keep: the engine undoes an
        // unfinished transaction when the file is next opened.
    }
}

void Transaction::commit()
{
    end(true);
}

void Transaction::rollback()
{
    end(false);
}

void Transaction::end(bool keep)
{
    if (!m_active)
        throw errors::invalidOperation();
    if (!m_connection->db || m_connection->transactionDepth < m_level) {
        // The data base was closed meanwhile, which rolled the scope back.
        m_active = false;
        if (keep)
            throw errors::objectInvalid();
        return;
    }
    if (m_connection->transactionDepth != m_level)
        throw errors::invalidOperation();
    sqlite3 *db = m_connection->db;
    if (keep) {
        // A commit that fails (the lock waited out) leaves the scope open.
        engine::runPlain(db, (m_level == 1 ? QByteArray("COMMIT") : "RELEASE " + savepoint(m_level)).constData());
    } else if (m_level == 1) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sql = "ROLLBACK TO " + savepoint(m_level) + "; RELEASE " + savepoint(m_level);
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    m_connection->transactionDepth = m_level - 1;
    m_active = false;
    // A file whose scope ended while this transaction read it goes now.
    if (m_level == 1 && !m_connection->attached.empty())
        m_connection->detachReleased();
}

} // namespace qv::store
