// The data base handle: opening, making new files, action statements and
// queries. A Connection is shared by its Database and its record sets, so a
// record set outlives a dropped handle; close() ends the statements of every
// record set at once, which then read as closed.
#include "platform/store/database.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"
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

    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw errors::cannotCreate(path);
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    sqlite3 *db = nullptr;
    auto cleanUp = [&] {
        if (db)
            sqlite3_close_v2(db);
        ::unlink(temporary.constData());
        ::unlink((temporary + "-journal").constData());
    };
    try {
        if (sqlite3_open_v2(temporary.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            engine::fail(db, nullptr);
        sqlite3_extended_result_codes(db, 1);
        registerFunctions(db);
        engine::runPlain(db, "PRAGMA journal_mode=DELETE");
        engine::runPlain(db, "PRAGMA foreign_keys=ON");
        engine::runScript(db, script);
        // Compacts the file and writes its header even when the script made nothing.
        engine::runPlain(db, "VACUUM");
        if (sqlite3_close(db) != SQLITE_OK)
            engine::fail(db, nullptr);
        db = nullptr;
    } catch (...) {
        cleanUp();
        throw;
    }
    const QByteArray target = QFile::encodeName(path);
    int rc = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL)
        rc = ::rename(temporary.constData(), target.constData());
    if (rc != 0) {
        int err = errno;
        cleanUp();
        if (err == EEXIST)
            throw errors::databaseExists(path);
        throw errors::cannotCreate(path);
    }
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
    return m_connection && m_connection->exclusive;
}

bool Database::isReadOnly() const
{
    return m_connection && m_connection->readOnly;
}

void Database::execute(const QString &sql, const QList<Variant> &parameters)
{
    sqlite3 *db = liveHandle(m_connection);
    m_connection->rowsAffected = 0;
    StatementGuard guard{engine::prepareOne(db, sql.toUtf8())};
    engine::bindInOrder(db, guard.statement, parameters);
    engine::runToEnd(db, guard.statement);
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
    StatementGuard guard{engine::prepareSelect(db, sql.toUtf8())};
    engine::bindInOrder(db, guard.statement, parameters);
    return RecordSet(m_connection, guard.release());
}

} // namespace qv::store
