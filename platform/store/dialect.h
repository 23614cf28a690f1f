// The Jet dialect over SQLite, in one place: the rewriting that lets Jet SQL
// through (a call of LEFT( or RIGHT( quoted), the collation ICASE, LIKE and
// the Jet functions registered on every connection, the first word of a
// statement, and Jet's names for result columns. The registration is exported
// so that a raw connection (the benchmarks' bare loop) carries the same; the
// rest is the store's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/core/export.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::store {

// Registers the collation and the functions on the connection; false when
// the engine refused one.
QV_EXPORT bool registerFunctions(sqlite3 *db);

// LEFT and RIGHT are join words to SQLite and cannot name a function
// unquoted: quotes them where they are called, outside literals and comments.
QByteArray quoteJoinWordCalls(const QByteArray &sql);

// Where sql goes on past blanks, semicolons (empty statements, which the
// store skips) and comments; its end when nothing else follows, so a comment
// after a statement is no second statement.
const char *pastBlanksAndComments(const char *sql);

// The first word of a statement, upper-cased, past blanks, comments,
// semicolons (empty statements, which the store skips) and opening
// parentheses ("DELETE", "SELECT", ...): the whole word as the engine reads
// it, so "SELECT1" is no SELECT. Empty when the statement does not begin
// with a word.
QByteArray leadingKeyword(const char *sql);

// Whether a statement of that first word is one the store runs itself:
// transactions and savepoints (the transaction scope and scripts keep them),
// settings (PRAGMA), other files (ATTACH, DETACH) and compaction (VACUUM).
// Run by a caller, they would break what the scope guarantees.
bool isStoreOwnStatement(const QByteArray &keyword);

// The names of a prepared statement's result columns. A name that is not
// unique in the result is qualified by the table it comes from, as written
// in the statement ("T.ID" beside "V.ID"), so every column can be found by
// its name.
QStringList resultColumnNames(sqlite3_stmt *statement);

// The whole number a pragma such as "PRAGMA defer_foreign_keys" reads; 0
// when it cannot be read.
int intPragma(sqlite3 *db, const char *pragma);

} // namespace qv::store
