// Table and stored-query definitions, and stored queries run with named
// parameters. Names compare without regard to case. Stored queries without
// parameters are views; with parameters they are rows of qv_stored_queries
// (NAME, SQL with :NAME parameters), prepared with bound values only.
#include <algorithm>
#include <cstring>

#include "platform/store/connection.h"
#include "platform/store/database.h"
#include "platform/store/dialect.h"
#include "platform/store/sqltext.h"
#include "platform/store/utf8.h"
#include "platform/store/values.h"

namespace qv::store {
namespace {

using engine::StatementGuard;

// Its "qv_" prefix keeps this table out of tableNames(), so the code here looks for it through
// allTableNames() or through the exception in hasTable().
const QString kStoredQueries = QStringLiteral("qv_stored_queries");

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Strips one leading marker, so ":NIF", "@NIF" and "NIF" all give "NIF". A numbered parameter such
// as "?2" keeps its "?", and a caller must pass the name in that form to match it.
QString parameterName(const char *raw)
{
    // Named parameters are written ":NAME"; callers may give either form.
    QString name = utf8::text(raw, qsizetype(std::strlen(raw)));
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        name.remove(0, 1);
    return name;
}

QStringList viewNames(sqlite3 *db)
{
    return engine::firstColumn(db, "SELECT name FROM sqlite_master WHERE type='view'");
}

QStringList allTableNames(sqlite3 *db)
{
    return engine::firstColumn(db, "SELECT name FROM sqlite_master WHERE type='table'");
}

// The prepared statement of a stored query with parameters, null when the
// file has none of that name; one that is not a SELECT is refused (3219).
// The caller owns it.
sqlite3_stmt *prepareStoredQuery(sqlite3 *db, const QString &name)
{
    // Looked for first because a file need not have this table, and preparing the lookup without
    // it would fail instead of reporting that there is no such query.
    if (!containsName(allTableNames(db), kStoredQueries))
        return nullptr;
    StatementGuard lookup{engine::prepareOne(db, "SELECT SQL FROM qv_stored_queries WHERE NAME = ?1 COLLATE ICASE")};
    const QByteArray utf8 = name.toUtf8();
    // SQLITE_TRANSIENT makes the engine take its own copy of the bytes.
    sqlite3_bind_text(lookup.statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(lookup.statement) != SQLITE_ROW)
        return nullptr;
    // The QByteArray copies the column text, which belongs to the lookup statement and lasts only
    // until that statement is stepped, reset or finalized.
    return engine::prepareSelect(db,
                                 QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(lookup.statement, 0)),
                                            sqlite3_column_bytes(lookup.statement, 0)));
}

} // namespace

// Views are tried first, so a view hides a stored row of the same name. Values whose names match
// no parameter of the query are ignored without an error.
RecordSet Database::runStoredQuery(const QString &name, const QList<QPair<QString, Variant>> &parameters)
{
    sqlite3 *db = liveHandle(m_connection);
    if (containsName(viewNames(db), name))
        return query(QStringLiteral("SELECT * FROM ") + sql::identifier(name));

    // The guard owns the statement until release() hands it to the record set at the end, so a
    // throw in between doesn't leak it.
    StatementGuard guard{prepareStoredQuery(db, name)};
    if (!guard.statement)
        throw errors::objectNotFound(name);
    // ":NIF" and ":nif" are two parameters to SQLite and one name to callers.
    QStringList unbound;
    // SQLite numbers parameters from 1. A bare "?" has no name, so no value can match it and it
    // counts as missing under its number.
    for (int i = 1, n = sqlite3_bind_parameter_count(guard.statement); i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(guard.statement, i);
        const QString wanted = raw ? parameterName(raw) : QString::number(i);
        // When the caller gives the same name twice, the first value is taken.
        auto it = std::find_if(parameters.begin(), parameters.end(), [&](const QPair<QString, Variant> &p) {
            return raw && parameterName(p.first.toUtf8().constData()).compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it != parameters.end()) {
            if (values::bind(guard.statement, i, it->second) != SQLITE_OK)
                engine::fail(db, nullptr);
        } else if (!containsName(unbound, wanted)) {
            // Each missing name is noted once: with ":NIF" and ":nif" both unbound, the error
            // counts 1, not 2.
            unbound << wanted;
        }
    }
    // Checked after the loop so that the error carries the full count of missing names.
    if (!unbound.isEmpty())
        throw errors::tooFewParameters(int(unbound.size()));
    return RecordSet(m_connection, guard.release());
}

// Leaves out the engine's own tables, such as sqlite_sequence, and the store's "qv_" tables.
QStringList Database::tableNames() const
{
    QStringList names = allTableNames(liveHandle(m_connection));
    names.removeIf([](const QString &n) {
        return n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
               n.startsWith(QLatin1String("qv_"), Qt::CaseInsensitive);
    });
    return names;
}

// View names come first, then those of the stored rows; the two lists are joined without sorting
// or removing duplicates.
QStringList Database::queryNames() const
{
    sqlite3 *db = liveHandle(m_connection);
    QStringList names = viewNames(db);
    if (hasTable(kStoredQueries))
        names += engine::firstColumn(db, "SELECT NAME FROM qv_stored_queries");
    return names;
}

// The stored-query table is the one hidden table this admits: "QV_STORED_QUERIES" is found when
// present, while another "qv_" name reads as absent.
bool Database::hasTable(const QString &name) const
{
    if (name.compare(kStoredQueries, Qt::CaseInsensitive) == 0)
        return containsName(allTableNames(liveHandle(m_connection)), name);
    return containsName(tableNames(), name);
}

bool Database::hasQuery(const QString &name) const
{
    return containsName(queryNames(), name);
}

// Resolves the name as a table, then a view, then a stored row; the first match wins.
QStringList Database::fieldNames(const QString &tableOrQuery) const
{
    sqlite3 *db = liveHandle(m_connection);
    if (hasTable(tableOrQuery)) {
        const QString sql = QStringLiteral("PRAGMA table_info(%1)").arg(sql::identifier(tableOrQuery));
        StatementGuard guard{engine::prepareOne(db, sql.toUtf8())};
        QStringList names;
        // Column 1 of table_info is the field's name; column 0 is its position.
        while (sqlite3_step(guard.statement) == SQLITE_ROW)
            names << utf8::text(sqlite3_column_text(guard.statement, 1), sqlite3_column_bytes(guard.statement, 1));
        return names;
    }
    if (containsName(viewNames(db), tableOrQuery)) {
        // Preparing is enough to learn the column names, so the view is never run.
        StatementGuard guard{
            engine::prepareOne(db, (QStringLiteral("SELECT * FROM ") + sql::identifier(tableOrQuery)).toUtf8())};
        return resultColumnNames(guard.statement);
    }
    if (StatementGuard guard{prepareStoredQuery(db, tableOrQuery)}; guard.statement)
        return resultColumnNames(guard.statement);
    throw errors::objectNotFound(tableOrQuery);
}

// A view gives an empty list, while an unknown name throws.
QStringList Database::queryParameters(const QString &name) const
{
    sqlite3 *db = liveHandle(m_connection);
    if (containsName(viewNames(db), name))
        return {};
    if (StatementGuard guard{prepareStoredQuery(db, name)}; guard.statement) {
        QStringList names;
        // SQLite numbers a named parameter where it first appears, so index order is order of
        // first use. ":NIF, :YEAR, :nif" gives "NIF", "YEAR".
        for (int i = 1, n = sqlite3_bind_parameter_count(guard.statement); i <= n; ++i) {
            const char *raw = sqlite3_bind_parameter_name(guard.statement, i);
            if (raw && !containsName(names, parameterName(raw)))
                names << parameterName(raw);
        }
        return names;
    }
    throw errors::objectNotFound(name);
}

QStringList Database::quickCheck() const
{
    QStringList found = engine::firstColumn(liveHandle(m_connection), "SELECT * FROM pragma_quick_check(100)");
    // A sound file yields the single row "ok", which becomes the empty list callers test for.
    if (found == QStringList{QStringLiteral("ok")})
        found.clear();
    return found;
}

QStringList Database::programDefinitions() const
{
    sqlite3 *db = liveHandle(m_connection);
    QStringList definitions = engine::firstColumn(
        db, "SELECT type || ' ' || upper(name) || ': ' || sql FROM sqlite_master WHERE type IN ('view', 'trigger')");
    if (containsName(allTableNames(db), kStoredQueries))
        definitions += engine::firstColumn(db, "SELECT 'query ' || upper(NAME) || ': ' || SQL FROM qv_stored_queries");
    // Sorting removes the effect of creation order, so lists from two files can be compared
    // directly.
    definitions.sort();
    return definitions;
}

} // namespace qv::store
