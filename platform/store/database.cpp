// The engine over one SQLite file. A Connection is shared by its Database and
// its record sets, so a record set outlives a dropped handle; close() ends
// the statements of every record set at once, which then read as closed.
#include "platform/store/database.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/paths.h"
#include "platform/core/vberror.h"
#include "platform/store/companionlock.h"
#include "platform/store/registerfunctions.h"

namespace qv::store {

class Connection
{
public:
    ~Connection() { close(); }

    void close()
    {
        if (!db)
            return;
        while (sqlite3_stmt *statement = sqlite3_next_stmt(db, nullptr))
            sqlite3_finalize(statement);
        sqlite3_close_v2(db);
        db = nullptr;
        lock.reset();
    }

    sqlite3 *db = nullptr;
    std::unique_ptr<CompanionLock> lock;
    QString path;
    bool exclusive = false;
    bool readOnly = false;
    qint64 rowsAffected = 0;
};

namespace {

const QString kStoredQueries = QStringLiteral("qv_stored_queries");

QString engineText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool isDelete(const char *sql)
{
    while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n' || *sql == '(')
        ++sql;
    return sqlite3_strnicmp(sql, "DELETE", 6) == 0;
}

int failureNumber(int code, const QString &text, bool deleting)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return kDuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return deleting ? kRelatedRecordsExist : kRelatedRecordRequired;
    case SQLITE_CONSTRAINT_NOTNULL: return kNullNotAllowed;
    case SQLITE_CONSTRAINT_CHECK: return kValidationRule;
    }
    switch (code & 0xFF) {
    case SQLITE_READONLY: return kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kLocked;
    case SQLITE_NOTADB: return kNotADatabase;
    }
    if (text.startsWith(QLatin1String("no such table")))
        return kObjectNotFound;
    return kEngineBase + (code & 0xFF);
}

[[noreturn]] void failWith(sqlite3 *db, int code, const char *sql)
{
    QString text = engineText(db);
    throw VbError(failureNumber(code, text, sql && isDelete(sql)), text);
}

[[noreturn]] void fail(sqlite3 *db, const char *sql)
{
    failWith(db, sqlite3_extended_errcode(db), sql);
}

VbError tooFewParameters(int expected)
{
    return VbError(kTooFewParameters, QStringLiteral("Pocos parámetros. Se esperaba %1.").arg(expected));
}

VbError objectInvalid()
{
    return VbError(kObjectInvalid, QStringLiteral("El objeto no es válido o ya no está definido."));
}

VbError objectNotFound(const QString &name)
{
    return VbError(kObjectNotFound, QStringLiteral("No se encuentra la tabla o la consulta '%1'.").arg(name));
}

// LEFT and RIGHT are join words to SQLite and cannot name a function
// unquoted: quote them where they are called, outside literals and comments.
QByteArray quoteJoinWordCalls(const QByteArray &sql)
{
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); };
    QByteArray out;
    const qsizetype n = sql.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            char close = c == '[' ? ']' : c;
            qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            qsizetype end = sql.indexOf('\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isWord(c)) {
            qsizetype start = i;
            while (i < n && isWord(sql[i]))
                ++i;
            qsizetype length = i - start;
            if ((length == 4 && qstrnicmp(sql.constData() + start, "LEFT", 4) == 0) ||
                (length == 5 && qstrnicmp(sql.constData() + start, "RIGHT", 5) == 0)) {
                qsizetype next = i;
                while (next < n && std::isspace(static_cast<unsigned char>(sql[next])))
                    ++next;
                if (next < n && sql[next] == '(') {
                    out += sql.mid(copied, start - copied);
                    out += '"' + sql.mid(start, length) + '"';
                    copied = i;
                }
            }
        } else {
            ++i;
        }
    }
    if (copied == 0)
        return sql;
    out += sql.mid(copied);
    return out;
}

bool onlyBlanks(const char *p)
{
    for (; *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            return false;
    }
    return true;
}

// Frees a statement that did not become a record set's.
struct StatementGuard
{
    sqlite3_stmt *statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
    sqlite3_stmt *release() { return std::exchange(statement, nullptr); }
};

// Prepares the next statement of `sql`, skipping empty ones; null at the end.
sqlite3_stmt *prepareNext(sqlite3 *db, const char *&sql)
{
    sqlite3_stmt *statement = nullptr;
    while (*sql && !statement) {
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, &tail) != SQLITE_OK)
            fail(db, sql);
        sql = tail;
    }
    return statement;
}

// Prepares exactly one statement: anything after it but blanks and
// semicolons is refused, so a second statement cannot ride along.
sqlite3_stmt *prepareOne(sqlite3 *db, const QByteArray &text)
{
    const QByteArray sql = quoteJoinWordCalls(text);
    const char *rest = sql.constData();
    sqlite3_stmt *statement = prepareNext(db, rest);
    if (!statement)
        throw VbError(kEngineBase + SQLITE_MISUSE, QStringLiteral("La instrucción SQL está vacía."));
    if (!onlyBlanks(rest)) {
        sqlite3_finalize(statement);
        throw VbError(kTextAfterStatement,
                      QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
    }
    return statement;
}

void requireBound(sqlite3_stmt *statement)
{
    if (int count = sqlite3_bind_parameter_count(statement))
        throw tooFewParameters(count);
}

void runToEnd(sqlite3 *db, sqlite3_stmt *statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        int code = sqlite3_extended_errcode(db);
        sqlite3_reset(statement);
        failWith(db, code, sqlite3_sql(statement));
    }
}

void runPlain(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        fail(db, sql);
    }
}

// Runs every statement of the script inside one savepoint; foreign keys are
// checked at its end, so a script may fill tables in any order.
void runScript(sqlite3 *db, const QString &script)
{
    const QByteArray utf8 = quoteJoinWordCalls(script.toUtf8());
    runPlain(db, "SAVEPOINT qv_script");
    try {
        runPlain(db, "PRAGMA defer_foreign_keys=ON");
        const char *rest = utf8.constData();
        while (sqlite3_stmt *statement = prepareNext(db, rest)) {
            StatementGuard guard{statement};
            requireBound(statement);
            runToEnd(db, statement);
        }
        runPlain(db, "RELEASE qv_script");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO qv_script; RELEASE qv_script", nullptr, nullptr, nullptr);
        throw;
    }
}

QString quoted(const QString &name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QStringList columnNames(sqlite3_stmt *statement)
{
    QStringList names;
    for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement, i));
    return names;
}

// Names of a column of a one-column query.
QStringList firstColumn(sqlite3 *db, const char *sql)
{
    StatementGuard guard{prepareOne(db, QByteArray(sql))};
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(guard.statement)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(guard.statement, 0)));
    if (rc != SQLITE_DONE)
        fail(db, sql);
    return out;
}

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QString parameterName(const char *raw)
{
    // Named parameters are written ":NAME"; callers may give either form.
    QString name = QString::fromUtf8(raw);
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        name.remove(0, 1);
    return name;
}

void bindValue(sqlite3_stmt *statement, int index, const Variant &value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: rc = sqlite3_bind_null(statement, index); break;
    case VarType::Boolean: rc = sqlite3_bind_int(statement, index, value.asBool() ? 1 : 0); break;
    case VarType::Integer: rc = sqlite3_bind_int(statement, index, value.asInteger()); break;
    case VarType::Long: rc = sqlite3_bind_int(statement, index, value.asLong()); break;
    case VarType::Double: rc = sqlite3_bind_double(statement, index, value.asDouble()); break;
    case VarType::Currency: rc = sqlite3_bind_double(statement, index, value.asCurrency().toDouble()); break;
    case VarType::Date: {
        QByteArray text = value.asDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::String: {
        QByteArray text = value.asString().toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Object: throw VbError::typeMismatch();
    }
    if (rc != SQLITE_OK)
        fail(sqlite3_db_handle(statement), sqlite3_sql(statement));
}

// The shortest text that reads back as the same double, "." as decimal mark,
// without exponent in the range where amounts and counts live.
QString realText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    char buffer[400];
    double magnitude = std::fabs(value);
    auto format = magnitude >= 1e-6 && magnitude < 1e21 ? std::chars_format::fixed : std::chars_format::general;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

Database::Database() = default;

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString &path, bool exclusive, bool readOnly)
{
    const QString resolved = paths::resolve(path);
    QFileInfo info(resolved);
    if (!info.exists() || info.isDir())
        throw VbError(kFileNotFound, QStringLiteral("No se encuentra el archivo '%1'.").arg(path));

    auto connection = std::make_shared<Connection>();
    connection->path = resolved;
    connection->exclusive = exclusive;
    connection->readOnly = readOnly;
    connection->lock = CompanionLock::acquire(resolved, exclusive, readOnly);

    const QByteArray file = QFile::encodeName(resolved);
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.constData(), &connection->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString text = connection->db ? engineText(connection->db) : QString::fromUtf8(sqlite3_errstr(rc));
        int number = (rc & 0xFF) == SQLITE_CANTOPEN ? kCannotOpen : failureNumber(rc, text, false);
        throw VbError(number, text);
    }
    sqlite3 *db = connection->db;
    sqlite3_extended_result_codes(db, 1);
    if (!registerFunctions(db))
        fail(db, nullptr);
    sqlite3_busy_timeout(db, 2000);

    // An empty file would silently become a new data base on the first write.
    if (info.size() == 0)
        throw VbError(kNotADatabase, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    // SQLite reads the header lazily: force a read so a foreign file fails here.
    firstColumn(db, "SELECT count(*) FROM sqlite_master");
    if (!readOnly) {
        runPlain(db, "PRAGMA foreign_keys=ON");
        runPlain(db, "PRAGMA journal_mode=DELETE");
    }

    std::shared_ptr<Database> database(new Database);
    database->m_connection = std::move(connection);
    return database;
}

void Database::create(const QString &path, const QString &script)
{
    if (QFileInfo::exists(paths::resolve(path)))
        throw VbError(kDatabaseExists, QStringLiteral("La base de datos '%1' ya existe.").arg(path));

    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw VbError(kCannotOpen, QStringLiteral("No se puede crear el archivo '%1'.").arg(path));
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
            fail(db, nullptr);
        sqlite3_extended_result_codes(db, 1);
        registerFunctions(db);
        runPlain(db, "PRAGMA journal_mode=DELETE");
        runPlain(db, "PRAGMA foreign_keys=ON");
        runScript(db, script);
        // Compacts the file and writes its header even when the script made nothing.
        runPlain(db, "VACUUM");
        if (sqlite3_close(db) != SQLITE_OK)
            fail(db, nullptr);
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
            throw VbError(kDatabaseExists, QStringLiteral("La base de datos '%1' ya existe.").arg(path));
        throw VbError(kCannotOpen, QStringLiteral("No se puede crear el archivo '%1'.").arg(path));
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

static sqlite3 *liveHandle(const std::shared_ptr<Connection> &connection)
{
    if (!connection || !connection->db)
        throw objectInvalid();
    return connection->db;
}

void Database::execute(const QString &sql)
{
    sqlite3 *db = liveHandle(m_connection);
    m_connection->rowsAffected = 0;
    StatementGuard guard{prepareOne(db, sql.toUtf8())};
    requireBound(guard.statement);
    runToEnd(db, guard.statement);
    m_connection->rowsAffected = sqlite3_changes64(db);
}

qint64 Database::rowsAffected() const
{
    return m_connection ? m_connection->rowsAffected : 0;
}

void Database::executeScript(const QString &script)
{
    runScript(liveHandle(m_connection), script);
}

RecordSet Database::query(const QString &sql)
{
    sqlite3 *db = liveHandle(m_connection);
    StatementGuard guard{prepareOne(db, sql.toUtf8())};
    if (!sqlite3_stmt_readonly(guard.statement))
        throw VbError(kInvalidOperation, QStringLiteral("Operación no válida."));
    requireBound(guard.statement);
    return RecordSet(m_connection, guard.release());
}

namespace {

QStringList viewNames(sqlite3 *db)
{
    return firstColumn(db, "SELECT name FROM sqlite_master WHERE type='view'");
}

QStringList allTableNames(sqlite3 *db)
{
    return firstColumn(db, "SELECT name FROM sqlite_master WHERE type='table'");
}

// The prepared statement of a stored query with parameters, null when the
// file has none of that name. The caller owns it.
sqlite3_stmt *prepareStoredQuery(sqlite3 *db, const QString &name)
{
    if (!containsName(allTableNames(db), kStoredQueries))
        return nullptr;
    StatementGuard lookup{prepareOne(db, "SELECT SQL FROM qv_stored_queries WHERE NAME = ?1 COLLATE ICASE")};
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(lookup.statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(lookup.statement) != SQLITE_ROW)
        return nullptr;
    return prepareOne(db, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(lookup.statement, 0)),
                                     sqlite3_column_bytes(lookup.statement, 0)));
}

} // namespace

RecordSet Database::runStoredQuery(const QString &name, const QList<QPair<QString, Variant>> &parameters)
{
    sqlite3 *db = liveHandle(m_connection);
    if (containsName(viewNames(db), name))
        return query(QStringLiteral("SELECT * FROM ") + quoted(name));

    StatementGuard guard{prepareStoredQuery(db, name)};
    if (!guard.statement)
        throw objectNotFound(name);
    if (!sqlite3_stmt_readonly(guard.statement))
        throw VbError(kInvalidOperation, QStringLiteral("Operación no válida."));
    // ":NIF" and ":nif" are two parameters to SQLite and one name to callers.
    QStringList unbound;
    for (int i = 1, n = sqlite3_bind_parameter_count(guard.statement); i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(guard.statement, i);
        const QString wanted = raw ? parameterName(raw) : QString::number(i);
        auto it = std::find_if(parameters.begin(), parameters.end(), [&](const QPair<QString, Variant> &p) {
            return raw && parameterName(p.first.toUtf8().constData()).compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it != parameters.end())
            bindValue(guard.statement, i, it->second);
        else if (!containsName(unbound, wanted))
            unbound << wanted;
    }
    if (!unbound.isEmpty())
        throw tooFewParameters(int(unbound.size()));
    return RecordSet(m_connection, guard.release());
}

QStringList Database::tableNames() const
{
    QStringList names = allTableNames(liveHandle(m_connection));
    names.removeIf([](const QString &n) {
        return n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
               n.startsWith(QLatin1String("qv_"), Qt::CaseInsensitive);
    });
    return names;
}

QStringList Database::queryNames() const
{
    sqlite3 *db = liveHandle(m_connection);
    QStringList names = viewNames(db);
    if (hasTable(kStoredQueries))
        names += firstColumn(db, "SELECT NAME FROM qv_stored_queries");
    return names;
}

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

QStringList Database::fieldNames(const QString &tableOrQuery) const
{
    sqlite3 *db = liveHandle(m_connection);
    QString sql;
    if (hasTable(tableOrQuery)) {
        sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoted(tableOrQuery));
        StatementGuard guard{prepareOne(db, sql.toUtf8())};
        QStringList names;
        while (sqlite3_step(guard.statement) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(guard.statement, 1)));
        return names;
    }
    if (containsName(viewNames(db), tableOrQuery)) {
        StatementGuard guard{prepareOne(db, (QStringLiteral("SELECT * FROM ") + quoted(tableOrQuery)).toUtf8())};
        return columnNames(guard.statement);
    }
    if (StatementGuard guard{prepareStoredQuery(db, tableOrQuery)}; guard.statement)
        return columnNames(guard.statement);
    throw objectNotFound(tableOrQuery);
}

QStringList Database::queryParameters(const QString &name) const
{
    sqlite3 *db = liveHandle(m_connection);
    if (containsName(viewNames(db), name))
        return {};
    if (StatementGuard guard{prepareStoredQuery(db, name)}; guard.statement) {
        QStringList names;
        for (int i = 1, n = sqlite3_bind_parameter_count(guard.statement); i <= n; ++i) {
            const char *raw = sqlite3_bind_parameter_name(guard.statement, i);
            if (raw && !containsName(names, parameterName(raw)))
                names << parameterName(raw);
        }
        return names;
    }
    throw objectNotFound(name);
}

namespace {

// Texts longer than this get an allocation of their own, so that one value
// kept alive never holds much more than itself.
constexpr int kSharedMaxBytes = 256;

// UTF-8 to UTF-16 into a buffer of at least n units; an invalid sequence gives
// U+FFFD for its first byte, as Qt's decoder does. The units written.
// Plain ASCII, the common case, widens eight bytes at a time in one pass
// that also checks them; false, with the output unfinished, at the first byte
// that is not ASCII.
bool widenAscii(const unsigned char *p, qsizetype n, char16_t *out)
{
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i zero = _mm_setzero_si128();
        auto eight = [&](qsizetype at) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + at));
            if (_mm_movemask_epi8(bytes) & 0xFF)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(bytes, zero));
            return true;
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            if (!eight(i))
                return false;
        // The last few bytes as one more, overlapping, group of eight.
        return i == n || eight(n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
        out[i] = p[i];
    }
    return true;
}

qsizetype decodeUtf8(const unsigned char *p, qsizetype n, char16_t *out)
{
    if (widenAscii(p, n, out))
        return n;
    char16_t *o = out;
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                for (int k = 0; k < 8; ++k)
                    *o++ = p[i + k];
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            *o++ = c;
            ++i;
            continue;
        }
        // Lead byte: how many continuation bytes follow, and its payload.
        const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        char32_t cp = c & (0x3F >> extra);
        bool ok = extra > 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are invalid.
        if (ok && ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        if (!ok) {
            *o++ = 0xFFFD;
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *o++ = char16_t(0xD800 + (cp >> 10));
            *o++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = char16_t(cp);
        }
        i += extra + 1;
    }
    return o - out;
}

} // namespace

RecordSet::RecordSet(std::shared_ptr<Connection> connection, sqlite3_stmt *statement)
    : m_connection(std::move(connection)), m_statement(statement), m_columns(sqlite3_column_count(statement))
{
    try {
        step();
    } catch (...) {
        close();
        throw;
    }
}

RecordSet::RecordSet() = default;

RecordSet::RecordSet(RecordSet &&other) noexcept
    : m_connection(std::move(other.m_connection)), m_statement(std::exchange(other.m_statement, nullptr)),
      m_columns(std::exchange(other.m_columns, 0)), m_eof(std::exchange(other.m_eof, true))
{
}

RecordSet &RecordSet::operator=(RecordSet &&other) noexcept
{
    if (this != &other) {
        close();
        m_connection = std::move(other.m_connection);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_columns = std::exchange(other.m_columns, 0);
        m_eof = std::exchange(other.m_eof, true);
    }
    return *this;
}

RecordSet::~RecordSet()
{
    close();
}

bool RecordSet::isOpen() const
{
    return m_statement && m_connection && m_connection->db;
}

bool RecordSet::eof() const
{
    return !isOpen() || m_eof;
}

void RecordSet::step()
{
    int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    m_eof = true;
    if (rc != SQLITE_DONE) {
        sqlite3 *db = m_connection->db;
        int code = sqlite3_extended_errcode(db);
        sqlite3_reset(m_statement);
        failWith(db, code, nullptr);
    }
}

void RecordSet::moveNext()
{
    if (!isOpen())
        throw objectInvalid();
    if (m_eof)
        throw VbError(kNoCurrentRecord, QStringLiteral("No hay registro activo."));
    step();
}

void RecordSet::close()
{
    // After the data base was closed the statement is gone with it.
    if (isOpen())
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_connection.reset();
    m_columns = 0;
    m_eof = true;
}

int RecordSet::fieldCount() const
{
    return isOpen() ? sqlite3_column_count(m_statement) : 0;
}

QString RecordSet::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw VbError(kItemNotFound, QStringLiteral("Elemento no encontrado en esta colección."));
    return QString::fromUtf8(sqlite3_column_name(m_statement, index));
}

int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0, n = fieldCount(); i < n; ++i) {
        if (QString::fromUtf8(sqlite3_column_name(m_statement, i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

void checkCurrent(const RecordSet &records, int columns, int index)
{
    if (!records.isOpen())
        throw objectInvalid();
    if (records.eof())
        throw VbError(kNoCurrentRecord, QStringLiteral("No hay registro activo."));
    if (index < 0 || index >= columns)
        throw VbError(kItemNotFound, QStringLiteral("Elemento no encontrado en esta colección."));
}

} // namespace

bool RecordSet::isNull(int index) const
{
    checkCurrent(*this, m_columns, index);
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

QString RecordSet::text(int index) const
{
    return readText(index, false);
}

QString RecordSet::trimmedText(int index) const
{
    return readText(index, true);
}

QString RecordSet::readText(int index, bool trimmed) const
{
    QString out;
    texts(&index, 1, trimmed, &out);
    return out;
}

void RecordSet::texts(const int *fields, int count, bool trimmed, QString *out) const
{
    if (!m_statement || m_eof || !m_connection->db)
        checkCurrent(*this, m_columns, count > 0 ? fields[0] : 0);
    struct Piece
    {
        const unsigned char *bytes = nullptr;
        int length = 0;
    };
    QVarLengthArray<Piece, 32> pieces(count);
    qsizetype units = 0;
    for (int i = 0; i < count; ++i) {
        const int index = fields[i];
        if (unsigned(index) >= unsigned(m_columns))
            checkCurrent(*this, m_columns, index);
        // One column access, then the value's own accessors: each column call
        // costs a round of the engine's error bookkeeping.
        sqlite3_value *value = sqlite3_column_value(m_statement, index);
        out[i] = QString();
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: continue;
        case SQLITE_FLOAT: out[i] = realText(sqlite3_value_double(value)); continue;
        default: break;
        }
        const unsigned char *p = sqlite3_value_text(value);
        int n = sqlite3_value_bytes(value);
        if (trimmed) {
            while (n > 0 && *p == ' ') {
                ++p;
                --n;
            }
            while (n > 0 && p[n - 1] == ' ')
                --n;
        }
        if (n > kSharedMaxBytes)
            out[i] = QString::fromUtf8(reinterpret_cast<const char *>(p), n);
        else if (n > 0) {
            pieces[i] = {p, n};
            units += n + 1;
        }
    }
    if (units == 0)
        return;

    // The texts of one record share one allocation: each is a view of its own
    // part of the buffer, followed by a terminating zero as every QString is,
    // and holds a reference to it (a Qt 6 string is a reference to a block plus
    // a pointer into it). Changing one while others live detaches it as any
    // shared QString does; the last one left owns the block, so growing it in
    // place over the parts of the others is sound. The buffer goes with it.
    QString buffer(units, Qt::Uninitialized);
    char16_t *base = reinterpret_cast<char16_t *>(buffer.data());
    QArrayData *header = buffer.data_ptr().d_ptr();
    qsizetype offset = 0;
    for (int i = 0; i < count; ++i) {
        if (!pieces[i].bytes)
            continue;
        char16_t *start = base + offset;
        const qsizetype length = decodeUtf8(pieces[i].bytes, pieces[i].length, start);
        start[length] = 0;
        header->ref();
        out[i] = QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t> *>(header), start, length));
        offset += length + 1;
    }
}

Variant RecordSet::value(int index) const
{
    checkCurrent(*this, m_columns, index);
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(m_statement, index);
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Variant(qint32(v));
        return Variant(double(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(m_statement, index));
    default: return Variant(text(index));
    }
}

} // namespace qv::store
