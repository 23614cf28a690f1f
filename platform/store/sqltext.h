// SQL text, written in one place: every literal and every name that goes
// into the text of a statement. What is written here can never end its
// literal or its brackets early, so no value or name changes what a
// statement does; values from users or files are better bound
// (Database::execute and query take parameters).
#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace qv::store::sql {

// 'text' with every quote doubled. A NUL is refused (5): the engine reads a
// statement only up to its first NUL.
QV_EXPORT QString text(const QString &value);
// The same text without the quotes around it, for a caller that writes them.
QV_EXPORT QString textBetweenQuotes(const QString &value);

// A value written unquoted, as one SQL number: integers as digits, Currency
// and Double in the shortest text that reads back the same ("." as decimal
// mark, no grouping), Booleans as the number they stand for (True -1, False
// 0), a text when it is one plain SQL number once trimmed of blanks ("-5",
// "5.5", ".5", "1e3"). Nothing for any other value, a Double that is not
// finite, or a text that is no such number (regional forms such as "5,5"
// included): nothing can follow the number, no sign, comment or statement.
QV_EXPORT std::optional<QString> number(const Variant &value);

// A date in the dialect's form, '2006-12-31'; NULL for an invalid date.
QV_EXPORT QString date(const QDate &value);

// "[name]" for a table or field name. A name holding "]" would end the
// brackets early and change the statement, and the engine would cut one
// holding a NUL: both are refused (3125).
QV_EXPORT QString name(const QString &value);
// "name" with its double quotes doubled: any name but one holding a NUL
// (3125), for the names the engine itself lists (tables and views of a file).
QV_EXPORT QString identifier(const QString &value);

} // namespace qv::store::sql
