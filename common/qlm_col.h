// Collection helpers shared by every library: emptying a keyed collection and
// asking whether a key is taken. Neither shows anything nor changes a
// collection it only probes.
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

// Whether the collection holds an item under the key, upper-cased and trimmed:
// exactly when adding under that key would fail, which is what callers that
// refuse duplicates rely on. A lookup, so the collection is never touched.
template <class T> bool booExisteClave(const QString &p_strClave, const qv::KeyedCollection<T> &p_Col)
{
    const QString strClave = qv::trimmedUpper(p_strClave);
    try {
        return p_Col.contains(strClave);
    } catch (...) {
        return true;
    }
}

} // namespace QLM_COL
