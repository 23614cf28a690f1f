// Values cross between QVariant and the language's Variant with the
// language's conversions (CLng, CBool, CStr, ...), never Qt's, so "abc" into a
// Long fails with 13 instead of becoming 0.
#include "platform/ui/ownproperties.h"

#include <QDateTime>

#include "platform/core/vb.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

Variant fromQVariant(const QVariant &v)
{
    // The type stored in the QVariant picks the case. An invalid QVariant gives a
    // default-constructed Variant, and a type not listed fails with 13.
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Short: return qint16(v.toInt());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return qint32(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QString: return v.toString();
    default: throw VbError::typeMismatch();
    }
}

QVariant toQVariant(const Variant &v, QMetaType type)
{
    // The property's declared type picks the conversion, whatever type the value has.
    switch (type.id()) {
    case QMetaType::Bool: return vb::CBool(v);
    case QMetaType::Short: return QVariant::fromValue(short(vb::CInt(v)));
    // All four widths go through CLng, and QMetaProperty::write then converts the result to the
    // property's exact type.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return QVariant(vb::CLng(v));
    case QMetaType::Float:
    case QMetaType::Double: return vb::CDbl(v);
    case QMetaType::QString: return vb::CStr(v);
    case QMetaType::QDateTime:
        // Only a Date is taken here; a string or number breaks out to the type mismatch below.
        if (v.type() == VarType::Date)
            return v.asDate();
        break;
    default: break;
    }
    throw VbError::typeMismatch();
}

} // namespace

std::optional<QMetaProperty> ownProperty(const QObject *o, const QMetaObject *qtClass, QAnyStringView name)
{
    const QMetaObject *mo = o->metaObject();
    // propertyCount() includes inherited properties, so the Qt class's count is the first index
    // below it: with 60 there and 63 in all, 62, 61 and 60 are tried. A null qtClass leaves
    // nothing to search.
    const int first = qtClass ? qtClass->propertyCount() : mo->propertyCount();
    for (int i = mo->propertyCount() - 1; i >= first; --i) {
        QMetaProperty p = mo->property(i);
        if (QAnyStringView::compare(name, QLatin1StringView(p.name()), Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

Variant readOwnProperty(const QObject *o, const QMetaProperty &p)
{
    return fromQVariant(p.read(o));
}

void writeOwnProperty(QObject *o, const QMetaProperty &p, const Variant &value)
{
    // Tested before converting, so a read-only property gives 383 even for a value that would fail
    // with 13.
    if (!p.isWritable())
        throw errors::readOnlyProperty();
    p.write(o, toQVariant(value, p.metaType()));
}

} // namespace qv::ui
