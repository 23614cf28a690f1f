// The dialect's reading of statements against the engine's own reading of
// them, on any text:
//  - quoting LEFT( and RIGHT( puts quotes around whole words only, at places
//    the engine reads as outside every literal, name and comment, never
//    against a quote; every such call is quoted, and nothing else changes;
//  - execute refuses the statements the engine reads as transactions,
//    savepoints, settings or other files, and refuses nothing else but
//    VACUUM;
//  - a query runs only what the engine flags read-only, changes nothing in
//    the file, and a read-only SELECT that the engine reads as one statement
//    is not refused; a text holding a NUL is refused.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &sql, const QByteArray &other = {})
{
    std::fprintf(stderr, "%s: [%s] -> [%s]\n", what, sql.constData(), other.constData());
    std::abort();
}

struct Fixture
{
    QTemporaryDir folder;
    qv::store::DatabaseRef db;
    // The engine's own connection to the same file, with the dialect's functions.
    sqlite3 *raw = nullptr;
    sqlite3_stmt *dataVersion = nullptr;

    Fixture()
    {
        const QString path = folder.filePath(QStringLiteral("D.MDB"));
        qv::store::Database::create(
            path, QStringLiteral("CREATE TABLE T (A TEXT COLLATE ICASE, B INTEGER);"
                                 "INSERT INTO T VALUES ('x', 1); CREATE VIEW V AS SELECT A AS A FROM T;"));
        db = qv::store::Database::open(path);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            !qv::store::registerFunctions(raw) ||
            sqlite3_prepare_v2(raw, "PRAGMA data_version", -1, &dataVersion, nullptr) != SQLITE_OK)
            std::abort();
    }

    // Changes whenever another connection has changed the file.
    int version()
    {
        sqlite3_step(dataVersion);
        const int v = sqlite3_column_int(dataVersion, 0);
        sqlite3_reset(dataVersion);
        return v;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

bool isIdentifierByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c));
}

// Whether the engine's statement scanner reads the place before byte `at` as
// outside every literal, name and comment: a semicolon there ends the text,
// and a word there is its last token.
bool outside(const QByteArray &sql, qsizetype at)
{
    const QByteArray prefix = sql.left(at);
    return sqlite3_complete((prefix + ";").constData()) == 1 && sqlite3_complete((prefix + " x").constData()) == 0;
}

// The length of LEFT or RIGHT standing at `at` as a whole word (not part of a
// longer word or a parameter name) and called, 0 otherwise.
qsizetype callAt(const QByteArray &sql, qsizetype at)
{
    qsizetype length = 0;
    if (qstrnicmp(sql.constData() + at, "LEFT", 4) == 0)
        length = 4;
    else if (qstrnicmp(sql.constData() + at, "RIGHT", 5) == 0)
        length = 5;
    if (!length || at + length > sql.size())
        return 0;
    if (at > 0 && (isIdentifierByte(sql[at - 1]) || std::strchr(":@#", sql[at - 1])))
        return 0;
    qsizetype next = at + length;
    if (next < sql.size() && isIdentifierByte(sql[next]))
        return 0;
    while (next < sql.size() && isBlank(sql[next]))
        ++next;
    return next < sql.size() && sql[next] == '(' ? length : 0;
}

void checkQuoting(const QByteArray &in, const QByteArray &out)
{
    // The scanner cannot follow a trigger's body, which holds semicolons.
    const bool scannable = !in.toLower().contains("trigger");
    std::vector<qsizetype> quoted;
    const qsizetype n = in.size(), m = out.size();
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && in[i] == out[j]) {
            ++i;
            ++j;
            continue;
        }
        // Only a quoted word can differ: [blank] quote word quote.
        qsizetype k = j;
        if (k < m && out[k] == ' ')
            ++k;
        const qsizetype length = i < n ? callAt(in, i) : 0;
        if (!length || k >= m || out[k] != '"' || out.mid(k + 1, length) != in.mid(i, length) || k + 1 + length >= m ||
            out[k + 1 + length] != '"')
            fail("rewriting changed more than a call's name", in, out);
        if (k > 0 && out[k - 1] == '"')
            fail("a quote put against a quote", in, out);
        if (k > j && !(i > 0 && in[i - 1] == '"'))
            fail("a blank put where no quote stands", in, out);
        if (scannable && !outside(in, i))
            fail("a word quoted inside a literal, name or comment", in, out);
        quoted.push_back(i);
        i += length;
        j = k + length + 2;
    }
    if (!scannable)
        return;
    for (qsizetype at = 0; at < n; ++at) {
        if (callAt(in, at) && outside(in, at) && std::find(quoted.begin(), quoted.end(), at) == quoted.end())
            fail("a call left unquoted", in, out);
    }
}

// What the engine's authorizer saw while it prepared a statement.
struct Seen
{
    int first = 0;
    bool own = false;
};

int observe(void *data, int action, const char *, const char *, const char *, const char *inner)
{
    auto *seen = static_cast<Seen *>(data);
    if (inner)
        return SQLITE_OK;
    if (!seen->first)
        seen->first = action;
    if (action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT || action == SQLITE_ATTACH ||
        action == SQLITE_DETACH)
        seen->own = true;
    // Some settings take effect while they are prepared.
    return action == SQLITE_PRAGMA ? SQLITE_DENY : SQLITE_OK;
}

// Prepares the first statement of sql on the engine's own connection as the
// store does (empty statements skipped); the result code, the statement and
// where the text goes on.
int prepareFirst(sqlite3 *raw, const char *sql, Seen &seen, sqlite3_stmt *&statement, const char *&tail)
{
    sqlite3_set_authorizer(raw, observe, &seen);
    int rc = SQLITE_OK;
    statement = nullptr;
    tail = sql;
    while (rc == SQLITE_OK && !statement && *tail)
        rc = sqlite3_prepare_v2(raw, tail, -1, &statement, &tail);
    sqlite3_set_authorizer(raw, nullptr, nullptr);
    return rc;
}

int stepsLeft = 0;

int countSteps(void *)
{
    return --stepsLeft < 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024)
        return 0;
    Fixture &f = fixture();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray sql = text.toUtf8();
    const int before = f.version();
    auto query = [&] {
        return qv::attempt([&] {
            qv::store::RecordSet rs = f.db->query(text);
            rs.close();
        });
    };

    if (sql.contains('\0')) {
        const auto failure = query();
        if (!failure ||
            (failure->number() != qv::store::kInvalidCall && failure->number() != qv::store::kInvalidOperation))
            fail("a text holding a NUL not refused", sql.left(sql.indexOf('\0')));
        if (f.version() != before)
            fail("a refused query changed the file", sql.left(sql.indexOf('\0')));
        return 0;
    }

    const QByteArray rewritten = qv::store::quoteJoinWordCalls(sql);
    checkQuoting(sql, rewritten);

    const QByteArray keyword = qv::store::leadingKeyword(sql.constData());
    const bool explain = keyword == "EXPLAIN";
    Seen seen;
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int rc = prepareFirst(f.raw, rewritten.constData(), seen, statement, tail);
    const bool prepared = rc == SQLITE_OK && statement;

    // What execute refuses.
    const bool refused = qv::store::isStoreOwnStatement(keyword);
    if (!explain && (seen.own || seen.first == SQLITE_PRAGMA) && !refused)
        fail("a statement of the store's own kind let through", sql, keyword);
    if (refused && (prepared || rc == SQLITE_AUTH) && keyword != "VACUUM" && !seen.own && seen.first != SQLITE_PRAGMA)
        fail("a statement refused that the engine reads otherwise", sql, keyword);

    // What query runs.
    const bool readOnlySelect = prepared && sqlite3_stmt_readonly(statement) && !sqlite3_stmt_isexplain(statement) &&
                                seen.first == SQLITE_SELECT && !seen.own && sqlite3_column_count(statement) > 0;
    bool alone = false;
    bool quick = true;
    if (readOnlySelect) {
        Seen rest;
        sqlite3_stmt *second = nullptr;
        const char *end = nullptr;
        alone = prepareFirst(f.raw, tail, rest, second, end) == SQLITE_OK && !second;
        sqlite3_finalize(second);
        // A first row that takes long to come would stop the run.
        stepsLeft = 2000;
        sqlite3_progress_handler(f.raw, 100, countSteps, nullptr);
        quick = sqlite3_step(statement) != SQLITE_INTERRUPT;
        sqlite3_progress_handler(f.raw, 0, nullptr, nullptr);
    }
    sqlite3_finalize(statement);
    if (!quick)
        return 0;
    const auto failure = query();
    if (!failure && !readOnlySelect)
        fail("a query ran what the engine does not read as a read-only SELECT", sql);
    if (failure && readOnlySelect && alone && (keyword == "SELECT" || keyword == "WITH") &&
        (failure->number() == qv::store::kInvalidOperation || failure->number() == qv::store::kTextAfterStatement))
        fail("a read-only SELECT refused", sql, failure->description().toUtf8());
    if (f.version() != before)
        fail("a query changed the file", sql);
    return 0;
}
