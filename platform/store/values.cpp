// Empty and Null are both the engine's NULL; Boolean is 1 or 0; Currency goes
// as its double; integers read back as Long while they fit in 32 bits.
#include "platform/store/values.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/vberror.h"
#include "platform/store/utf8.h"

namespace qv::store::values {

// Whole seconds only: 07:08:09.250 on 5 March 2024 becomes "2024-03-05 07:08:09", without the
// milliseconds and without a time zone.
QString dateText(const QDateTime &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int bind(sqlite3_stmt *statement, int index, const Variant &value)
{
    // The UTF-8 bytes die when this lambda returns, before the statement is stepped, so
    // SQLITE_TRANSIENT makes the engine take its own copy.
    auto bindText = [&](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: return sqlite3_bind_null(statement, index);
    case VarType::Boolean: return sqlite3_bind_int(statement, index, value.asBool() ? 1 : 0);
    case VarType::Integer: return sqlite3_bind_int(statement, index, value.asInteger());
    case VarType::Long: return sqlite3_bind_int(statement, index, value.asLong());
    case VarType::Double: return sqlite3_bind_double(statement, index, value.asDouble());
    case VarType::Currency: return sqlite3_bind_double(statement, index, value.asCurrency().toDouble());
    case VarType::Date: return bindText(dateText(value.asDate()));
    case VarType::String: return bindText(value.asString());
    case VarType::Object: break;
    }
    // Only Object breaks out of the switch: it throws with nothing bound, while an engine failure
    // comes back as the returned code.
    throw VbError::typeMismatch();
}

// Mirrors bind() case by case, so a Variant takes the same form as a function's result as it does
// as a parameter.
void result(sqlite3_context *context, const Variant &value)
{
    auto resultText = [&](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: return sqlite3_result_null(context);
    case VarType::Boolean: return sqlite3_result_int(context, value.asBool() ? 1 : 0);
    case VarType::Integer: return sqlite3_result_int(context, value.asInteger());
    case VarType::Long: return sqlite3_result_int(context, value.asLong());
    case VarType::Double: return sqlite3_result_double(context, value.asDouble());
    case VarType::Currency: return sqlite3_result_double(context, value.asCurrency().toDouble());
    case VarType::Date: return resultText(dateText(value.asDate()));
    case VarType::String: return resultText(value.asString());
    case VarType::Object: break;
    }
    throw VbError::typeMismatch();
}

Variant toVariant(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(value);
        // Both ends of the 32-bit range count as Long: 2147483647 stays Long, 2147483648 becomes a
        // Double. Beyond 2^53 a double cannot hold every integer, so such values may be rounded.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Variant(qint32(v));
        return Variant(double(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    default: return Variant(text(value));
    }
}

QString text(sqlite3_value *value)
{
    // The text call comes first because it may convert the value to UTF-8; the byte count asked
    // for afterwards then belongs to that form.
    const unsigned char *bytes = sqlite3_value_text(value);
    return utf8::text(bytes, sqlite3_value_bytes(value));
}

QString realText(double value)
{
    // Catches negative zero too, which compares equal to 0 and would otherwise come out as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Fixed notation runs from 1e-6 up to, but not including, 1e21: 1e20 gives a 1 and twenty
    // zeros, 1e21 gives "1e+21". Infinities and NaN take the general format.
    const auto format = magnitude >= 1e-6 && magnitude < 1e21 ? std::chars_format::fixed : std::chars_format::general;
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return QString::fromLatin1(buffer, converted.ptr - buffer);
}

} // namespace qv::store::values
