// The data base handle: opening, making new files, action statements and
// queries. A Connection is shared by its Database and its record sets, so a
// record set outlives a dropped handle; close() ends the statements of every
// record set at once, which then read as closed.
#include "platform/store/database.h"

#include <QFile>
#include <QFileInfo>

#include <QScopeGuard>

#include <cerrno>
#include <chrono>

#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace qv::store {

using engine::StatementGuard;

Database::Database() = default;

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString &path, OpenMode mode)
{
    std::shared_ptr<Database> database(new Database);
    database->m_connection = Connection::open(path, mode);
    return database;
}

void Database::create(const QString &path, const QString &script)
{
    if (QFileInfo::exists(paths::resolve(path)))
        throw errors::databaseExists(path);

    // Made in memory and written as one whole file, so a failure or a kill
    // never leaves part of one under its name.
    sqlite3 *db = nullptr;
    const auto closeEngine = qScopeGuard([&] { sqlite3_close_v2(db); });
    std::chrono::steady_clock::time_point waitStarted;
    engine::openHandle(path, ":memory:", false, db, &waitStarted);
    engine::startWriting(db);
    engine::runScript(db, script);
    // Compacts the file and writes its header even when the script made nothing.
    engine::runPlain(db, "VACUUM");
    sqlite3_int64 size = 0;
    std::unique_ptr<unsigned char, decltype(&sqlite3_free)> image(sqlite3_serialize(db, "main", &size, 0),
                                                                  &sqlite3_free);
    if (!image)
        throw errors::cannotCreate(path);

    safewrite::FileWriter file(path, safewrite::FileWriter::Mode::Create);
    if (!file.open() || !file.write({reinterpret_cast<const char *>(image.get()), size_t(size)}) || !file.commit())
        throw file.error() == EEXIST ? errors::databaseExists(path) : errors::cannotCreate(path);
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
}

bool Database::isOpen() const
{
    return m_connection && m_connection->db;
}

QString Database::path() const
{
    return m_connection ? m_connection->path : QString();
}

bool Database::isExclusive() const
{
    return m_connection && m_connection->mode.testFlag(OpenFlag::Exclusive);
}

bool Database::isReadOnly() const
{
    return m_connection && m_connection->mode.testFlag(OpenFlag::ReadOnly);
}

bool Database::isLocked() const
{
    return m_connection && m_connection->db && m_connection->lock;
}

void Database::setExclusive(bool exclusive)
{
    liveHandle(m_connection);
    Connection &connection = *m_connection;
    if (connection.mode.testFlag(OpenFlag::Exclusive) == exclusive)
        return;
    if (!connection.lock)
        throw errors::withoutLock(connection.path);
    if (exclusive && connection.mode.testFlag(OpenFlag::ReadOnly))
        throw errors::readOnlyNotExclusive(connection.path);
    if (!connection.lock->convert(exclusive))
        throw errors::fileInUse(connection.path);
    connection.mode.setFlag(OpenFlag::Exclusive, exclusive);
}

void Database::execute(const QString &sql, const QList<Variant> &parameters)
{
    sqlite3 *db = liveHandle(m_connection);
    if (!m_connection->attached.empty())
        m_connection->detachReleased();
    m_connection->rowsAffected = 0;
    const QByteArray utf8 = sql.toUtf8();
    const QByteArray keyword = leadingKeyword(utf8.constData());
    // Refused before it is prepared: the engine sets some PRAGMAs then.
    if (isStoreOwnStatement(keyword))
        throw errors::storeOwnStatement(QString::fromLatin1(keyword));
    // The statements a program repeats are kept; one that changes the
    // schema or the connection is made anew each time.
    if (keyword == "INSERT" || keyword == "UPDATE" || keyword == "DELETE") {
        engine::KeptStatementGuard guard(*m_connection, utf8, engine::prepareOne);
        engine::bindInOrder(db, guard.statement, parameters);
        engine::runToEnd(db, guard.statement);
    } else {
        StatementGuard guard{engine::prepareOne(db, utf8)};
        engine::bindInOrder(db, guard.statement, parameters);
        engine::runToEnd(db, guard.statement);
    }
    m_connection->rowsAffected = sqlite3_changes64(db);
}

qint64 Database::rowsAffected() const
{
    return m_connection ? m_connection->rowsAffected : 0;
}

void Database::executeScript(const QString &script)
{
    engine::runScript(liveHandle(m_connection), script);
}

RecordSet Database::query(const QString &sql, const QList<Variant> &parameters)
{
    sqlite3 *db = liveHandle(m_connection);
    const QByteArray utf8 = sql.toUtf8();
    engine::KeptStatementGuard guard(*m_connection, utf8, engine::prepareSelect);
    engine::bindInOrder(db, guard.statement, parameters);
    return RecordSet(m_connection, guard.release(), utf8);
}

} // namespace qv::store
