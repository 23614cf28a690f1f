// The value type of the subset of the Variant that the system uses: Empty,
// Null, 16- and 32-bit integers, double, currency, date, string, Boolean and
// an object reference (a shared keyed collection of values). The conversions
// with the language's rules (CStr, CLng, ...) live in vb.h.
#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>

#include "platform/core/currency.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace qv {

class Variant;
using Collection = KeyedCollection<Variant>;
using CollectionRef = std::shared_ptr<Collection>;

// Type codes of the OLE Automation numbering (what VarType returns).
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
};

class QV_EXPORT Variant
{
public:
    struct NullValue
    {
        bool operator==(const NullValue &) const = default;
    };

    Variant() = default;
    Variant(bool v) : m_value(v) {}
    Variant(qint16 v) : m_value(v) {}
    Variant(qint32 v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(Currency v) : m_value(v) {}
    Variant(const QDateTime &v) : m_value(v) {}
    Variant(const QString &v) : m_value(v) {}
    Variant(QString &&v) : m_value(std::move(v)) {}
    Variant(const char *v) : m_value(QString::fromUtf8(v)) {}
    Variant(const char16_t *v) : m_value(QString::fromUtf16(v)) {}
    Variant(CollectionRef v) : m_value(std::move(v)) {}

    static Variant null() { Variant v; v.m_value = NullValue{}; return v; }

    VarType type() const { return VarType(kCodes[m_value.index()]); }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNull() const { return std::holds_alternative<NullValue>(m_value); }
    bool isObject() const { return std::holds_alternative<CollectionRef>(m_value); }
    bool isString() const { return std::holds_alternative<QString>(m_value); }

    // Direct access to the held value; another type fails with type mismatch (13).
    bool asBool() const { return get<bool>(); }
    qint16 asInteger() const { return get<qint16>(); }
    qint32 asLong() const { return get<qint32>(); }
    double asDouble() const { return get<double>(); }
    Currency asCurrency() const { return get<Currency>(); }
    const QDateTime &asDate() const { return get<QDateTime>(); }
    const QString &asString() const { return get<QString>(); }
    // The referenced collection; Nothing or another type fails (91 or 13).
    Collection &asCollection() const;
    const CollectionRef &asObject() const { return get<CollectionRef>(); }

    // CStr of the value (vb.h), for convenience.
    QString toString() const;

    bool operator==(const Variant &other) const = default;

private:
    template <class T>
    const T &get() const
    {
        if (auto p = std::get_if<T>(&m_value))
            return *p;
        throw VbError::typeMismatch();
    }

    using Storage = std::variant<std::monostate, NullValue, bool, qint16, qint32, double, Currency, QDateTime,
                                 QString, CollectionRef>;
    static constexpr int kCodes[] = {0, 1, 11, 2, 3, 5, 6, 7, 8, 9};
    Storage m_value;
};

inline CollectionRef newCollection() { return std::make_shared<Collection>(); }

} // namespace qv
