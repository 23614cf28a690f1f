// Collection helpers shared by every library: emptying a keyed collection and
// asking whether a key is taken. Neither shows anything; a collection that is
// probed for a key ends exactly as it began.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"
#include "platform/core/vb.h"

namespace QLM_COL {

// Removes every item; a collection that is not set (nullptr) is left alone.
template <class T> void VaciarColeccion(qv::KeyedCollection<T> *p_Col)
{
    if (p_Col)
        p_Col->clear();
}

// Whether the collection holds an item under the key, upper-cased and trimmed.
// The probe is an add, so that anything that makes the add fail counts as
// "taken", as callers that refuse duplicates rely on.
template <class T> bool booExisteClave(const QString &p_strClave, qv::KeyedCollection<T> &p_Col)
{
    const QString strClave = qv::vb::Trim(p_strClave).toUpper();
    try {
        if (!p_Col.tryAdd(T{}, strClave))
            return true;
    } catch (...) {
        return true;
    }
    p_Col.remove(p_Col.count());
    return false;
}

} // namespace QLM_COL
