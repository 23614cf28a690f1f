// An ordered collection that also tells the key of a position and the
// position of a key. Keys compare without regard to letter case; positions
// count from 1 and follow every removal.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace orvix40 {

class QV_EXPORT clsColeccion
{
public:
    using const_iterator = qv::Collection::const_iterator;

    // A blank key adds the item without one; a key in use adds nothing.
    void Add(const qv::Variant &p_varItem, const QString &p_strClave = QString());
    // The items in order.
    const_iterator begin() const { return m_colItems.begin(); }
    const_iterator end() const { return m_colItems.end(); }
    // A number is a position, anything else a key; nothing there changes
    // nothing.
    void Remove(const qv::Variant &p_varClave);
    // Empty when there is none.
    qv::Variant Item(const qv::Variant &p_varClave) const;
    // Empty for an item without a key or a position that does not exist.
    QString strClave(qint32 p_lngIndice) const;
    // 0 when the key is not in use.
    qint32 lngIndice(const QString &p_strClave) const;
    qint32 lngCount() const { return qint32(m_colItems.count()); }
    void Clear() { m_colItems.clear(); }

private:
    // The position (from 1) that the key or position names; 0 for none.
    qsizetype posicion(const qv::Variant &p_varClave) const;

    qv::Collection m_colItems;
};

} // namespace orvix40
