// The Jet dialect over SQLite, in one place: the rewriting that lets Jet SQL
// through (a call of LEFT( or RIGHT( quoted), the collation ICASE, LIKE and
// the Jet functions registered on every connection, names put in brackets,
// the first word of a statement, and Jet's names for result columns. Callers
// outside the store get the brackets, and the registration so that a raw
// connection (the benchmarks' bare loop) carries the same; the rest is the
// store's own.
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

// "[name]" for a table or field name; a name with "]" would end the brackets
// early and change the statement, so it is refused (3125).
QV_EXPORT QString bracketed(const QString &name);

// The first word of a statement, upper-cased, past blanks, comments and
// opening parentheses ("DELETE", "SELECT", ...); empty when there is none.
QByteArray leadingKeyword(const char *sql);

// The names of a prepared statement's result columns. A name that is not
// unique in the result is qualified by the table it comes from, as written
// in the statement ("T.ID" beside "V.ID"), so every column can be found by
// its name.
QStringList resultColumnNames(sqlite3_stmt *statement);

// The whole number a pragma such as "PRAGMA defer_foreign_keys" reads; 0
// when it cannot be read.
int intPragma(sqlite3 *db, const char *pragma);

} // namespace qv::store
