// Values between the system and the engine, in one place: how a Variant goes
// into SQL (a bound parameter, a function's result), how an engine value
// reads back as a Variant or as text, and the one text form of dates.
#pragma once

#include <QDateTime>
#include <QString>

#include "platform/core/variant.h"

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qv::store::values {

// Dates are stored as this text, which sorts as the date does.
QString dateText(const QDateTime &date);

// Binds the value to the statement's parameter; the engine's result code.
// An object has no engine value (13).
int bind(sqlite3_stmt *statement, int index, const Variant &value);
// Sets the value as a function's result. An object has no engine value (13).
void result(sqlite3_context *context, const Variant &value);

// NULL gives Null, integers Long (Double beyond 32 bits), reals Double,
// anything else String.
Variant toVariant(sqlite3_value *value);
// A text, every character kept (utf8.h).
QString text(sqlite3_value *value);

// The shortest text that reads back as the same double, "." as decimal mark,
// without exponent in the range where amounts and counts live.
QString realText(double value);

} // namespace qv::store::values
