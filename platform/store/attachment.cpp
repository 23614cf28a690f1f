// Attaching another file to an open data base for a scope. The ATTACH takes
// the file as a bound URI that names its mode, so a read-only file stays
// read-only on a connection that writes, and nothing in its name (quotes,
// "?", "#", "%") can change the statement or the URI.
#include "platform/store/attachment.h"

#include <algorithm>

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"
#include "platform/store/sqltext.h"

namespace qv::store {
namespace {

using engine::StatementGuard;

// Percent-encodes all but unreserved characters and the slash, so a read-only "/d/a b?.mdb" gives
// "file:/d/a%20b%3F.mdb?mode=ro". The writable mode is rw, not rwc, so a missing file is an error
// instead of being created. SQLite must have URI names enabled for this to be read as a URI.
QByteArray uriOf(const QByteArray &real, bool readOnly)
{
    return "file:" + real.toPercentEncoding("/") + (readOnly ? "?mode=ro" : "?mode=rw");
}

// Doubles no quotes inside the name, so it must hold none; the names passed here are "main" and
// the generated qv_attached_N.
QByteArray quoted(const QByteArray &schema)
{
    return '"' + schema + '"';
}

// The tables of a schema, as the engine names them.
QStringList tablesOf(sqlite3 *db, const QByteArray &schema)
{
    const QByteArray sql = "SELECT name FROM " + quoted(schema) + ".sqlite_master WHERE type='table'";
    return engine::firstColumn(db, sql.constData());
}

QStringList fieldsOf(sqlite3 *db, const QByteArray &schema, const QString &table)
{
    // Both names are bound as values, so a table name with quotes needs no escaping. Hidden and
    // generated columns are not reported by table_info.
    return engine::firstColumn(db, "SELECT name FROM pragma_table_info(?1, ?2)", {table.toUtf8(), schema});
}

// Neither the engine's tables nor the store's own.
bool isListed(const QString &name)
{
    return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1String("qv_"), Qt::CaseInsensitive);
}

// The table's name as the schema writes it; empty when it has no such table
// or it is not listed.
QString listedTable(sqlite3 *db, const QByteArray &schema, const QString &name)
{
    const QStringList tables = tablesOf(db, schema);
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const QString &t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
    return it == tables.end() || !isListed(*it) ? QString() : *it;
}

} // namespace

// Tries to let go of each attachment marked released and keeps the entries SQLite still refuses to
// detach, so a later call can try them again. Does nothing once the handle is gone.
void Connection::detachReleased()
{
    if (!db)
        return;
    if (!attached.empty())
        dropKept();
    for (auto it = attached.begin(); it != attached.end();) {
        // A null file name means the connection has no such schema, as when the ATTACH itself
        // failed after its entry was recorded. Such an entry is dropped without a DETACH, which
        // would fail and leave it in the list.
        bool gone = !it->released ? false : sqlite3_db_filename(db, it->schema.constData()) == nullptr;
        if (it->released && !gone) {
            const QByteArray sql = "DETACH DATABASE " + quoted(it->schema);
            // A refusal is no error here: SQLite keeps a file that a transaction or a running
            // statement still uses, and the entry stays released.
            gone = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        if (gone)
            it = attached.erase(it);
        else
            ++it;
    }
    // Worked out anew from what is left: with two untrusted files attached, letting one go keeps
    // the guard on. A released file that could not be detached still counts.
    const bool untrusted =
        mode.testFlag(OpenFlag::Untrusted) ||
        std::any_of(attached.begin(), attached.end(), [](const AttachedFile &f) { return f.untrusted; });
    engine::guardSchema(db, untrusted);
}

Attachment::Attachment(Database &database, const QString &path, OpenMode mode)
    : m_connection(DatabaseAccess::of(database)), m_path(path)
{
    sqlite3 *db = liveHandle(m_connection);
    Connection &connection = *m_connection;
    // The depth is the connection's own count; autocommit is also off after a BEGIN that the count
    // does not know of.
    if (mode.testFlag(OpenFlag::Exclusive) || connection.transactionDepth > 0 || !sqlite3_get_autocommit(db))
        throw errors::invalidOperation();
    const bool readOnly = mode.testFlag(OpenFlag::ReadOnly);
    if (!readOnly && connection.mode.testFlag(OpenFlag::ReadOnly))
        throw errors::attachedToReadOnly(path);
    // Retries leftovers first, as SQLite limits how many files a connection may have attached.
    connection.detachReleased();
    connection.dropKept();

    engine::FileToOpen file = engine::prepareFile(path, mode);
    // The ATTACH reads the file's schema at once.
    if (readOnly && engine::writeAheadFile(file.real))
        throw errors::writeAheadFile(path);
    AttachedFile entry;
    // The number goes up with each attachment, so a new file cannot clash with a released one that
    // is still attached under its old name.
    entry.schema = "qv_attached_" + QByteArray::number(++connection.attachedNames);
    entry.lock = std::move(file.lock);
    entry.untrusted = mode.testFlag(OpenFlag::Untrusted);
    // Copied before the entry is moved into the list; detach() later finds the entry by this name.
    m_schema = entry.schema;
    connection.attached.push_back(std::move(entry));
    // Set, like the list entry, before the ATTACH runs, so that detach() in the handler below has
    // something to undo.
    m_attached = true;
    try {
        // On before the engine reads a line of the file's schema.
        if (mode.testFlag(OpenFlag::Untrusted))
            engine::guardSchema(db, true);
        StatementGuard attach{engine::prepareOne(db, "ATTACH DATABASE ?1 AS " + quoted(m_schema))};
        const QByteArray uri = uriOf(file.real, readOnly);
        // SQLite takes its own copy of the bytes, since uri is destroyed before the statement that
        // refers to it.
        sqlite3_bind_text(attach.statement, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        engine::runToEnd(db, attach.statement);
        engine::checkReadable(db, m_schema.constData(), path);
        // Takes a file in write-ahead mode back to a rollback journal. The schema prefix limits
        // this to the attached file, and a read-only file is skipped because the change writes to
        // it.
        if (!readOnly)
            engine::runPlain(db, ("PRAGMA " + quoted(m_schema) + ".journal_mode=DELETE").constData());
    } catch (...) {
        // A constructor that throws gets no destructor call, so the clean-up is done here. The
        // ATTACH statement is already finalized by the unwinding.
        detach();
        throw;
    }
}

Attachment::~Attachment()
{
    detach();
}

// Marks the entry released and lets detachReleased() do the work; if SQLite refuses, the entry
// outlives this object on the connection. A second call returns at once.
void Attachment::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    Connection &connection = *m_connection;
    for (AttachedFile &file : connection.attached) {
        if (file.schema == m_schema)
            file.released = true;
    }
    connection.detachReleased();
}

QString Attachment::schema() const
{
    return QString::fromLatin1(quoted(m_schema));
}

QString Attachment::table(const QString &name) const
{
    // Builds text without looking the table up, so a name that does not exist gives no error here.
    return schema() + u'.' + sql::name(name);
}

QStringList Attachment::tableNames() const
{
    if (!m_attached)
        throw errors::objectInvalid();
    QStringList names = tablesOf(liveHandle(m_connection), m_schema);
    names.removeIf([](const QString &n) { return !isListed(n); });
    return names;
}

bool Attachment::hasTable(const QString &name) const
{
    // Reads the schema again on each call, and answers false for the engine's and the store's own
    // tables.
    return tableNames().contains(name, Qt::CaseInsensitive);
}

QStringList Attachment::fieldNames(const QString &table) const
{
    if (!m_attached)
        throw errors::objectInvalid();
    sqlite3 *db = liveHandle(m_connection);
    const QString listed = listedTable(db, m_schema, table);
    if (listed.isEmpty())
        throw errors::tableNotFound(table, m_path);
    return fieldsOf(db, m_schema, listed);
}

// Copies with one INSERT ... SELECT that names the fields on both sides. With file fields (b, a)
// and target fields (a, b, c), both lists read b, a, and c takes its default.
qint64 Attachment::appendRows(const QString &table)
{
    if (!m_attached)
        throw errors::objectInvalid();
    sqlite3 *db = liveHandle(m_connection);
    const QString source = listedTable(db, m_schema, table);
    if (source.isEmpty())
        throw errors::tableNotFound(table, m_path);
    const QString target = listedTable(db, "main", table);
    if (target.isEmpty())
        throw errors::objectNotFound(table);

    const QStringList into = fieldsOf(db, "main", target);
    QStringList fields;
    for (const QString &field : fieldsOf(db, m_schema, source)) {
        // Checked before anything is written. The reverse is allowed: a target field the file
        // lacks is left out of the list.
        if (!into.contains(field, Qt::CaseInsensitive))
            throw errors::unknownField(field);
        fields << sql::identifier(field);
    }
    const QString list = fields.join(QLatin1String(", "));
    // The four-argument arg() replaces all markers in one pass, so a field named "%3" is not taken
    // for a marker. Chained calls would replace it.
    const QString statement = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%4")
                                  .arg(sql::identifier(target), list, schema(), sql::identifier(source));
    StatementGuard guard{engine::prepareOne(db, statement.toUtf8())};
    engine::runToEnd(db, guard.statement);
    // Read right after the INSERT, before another statement can change the count. Rows written by
    // triggers are not included, and an empty source gives 0.
    m_connection->rowsAffected = sqlite3_changes64(db);
    return m_connection->rowsAffected;
}

} // namespace qv::store
