// Inserting into a keyed collection before a named item, which the keyed
// collection does not do itself: the formats' and the catalogue's editing
// operations, rare and short, rebuild the collection around the new item.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"
#include "platform/core/vberror.h"

namespace gesficdao {

// The item under its key before the item keyed p_strAntes; a missing
// p_strAntes fails (5), a taken key (457), both leaving the collection as
// it was.
template <class T>
void insertarAntes(qv::KeyedCollection<T> &p_Col, const T &p_Item, const QString &p_strClave, const QString &p_strAntes)
{
    const qsizetype lngAntes = p_Col.indexOf(p_strAntes);
    if (lngAntes == 0)
        throw qv::VbError::invalidCall();
    if (p_Col.contains(p_strClave))
        throw qv::VbError::duplicateKey();
    qv::KeyedCollection<T> colNueva;
    colNueva.reserve(p_Col.count() + 1);
    for (qsizetype i = 1; i <= p_Col.count(); ++i) {
        if (i == lngAntes)
            colNueva.add(p_Item, p_strClave);
        if (p_Col.hasKey(i))
            colNueva.add(p_Col.item(i), p_Col.key(i));
        else
            colNueva.add(p_Col.item(i));
    }
    p_Col = std::move(colNueva);
}

} // namespace gesficdao
