// The keys of a keyed collection in order, so a test states a collection's
// whole key order at once; a position without a key gives "".
#pragma once

#include <QStringList>

namespace qv::testing {

template <class Collection> QStringList keysOf(const Collection &collection)
{
    QStringList keys;
    for (qsizetype i = 1; i <= collection.count(); ++i)
        keys << collection.key(i);
    return keys;
}

} // namespace qv::testing
