// Collection helpers shared by every library: emptying a keyed collection,
// asking whether a key is taken, inserting before a keyed item and replacing
// an item in its place. Only the replacement shows anything (its failing
// steps); a probe never changes the collection.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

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

// The item under its key before the item keyed p_strAntes, which the keyed
// collection does not do itself: the collection is rebuilt around the new
// item, so it is for short collections edited rarely. A missing p_strAntes
// fails (5), a taken key (457), both leaving the collection as it was.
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

// Replaces the item under the key by the value at the same position, in
// four steps through a placeholder keyed "*#@_" + key + "_#*": the
// placeholder before the item, the item removed, the value under the key
// before the placeholder, the placeholder removed. Each failing step is shown
// (title "SustituirElementoConClave") and the next one tried, so a key that
// is not there leaves the collection as it was after four boxes.
template <class T>
void SustituirElementoConClave(qv::KeyedCollection<T> &p_Col, const QString &p_strClave, const T &p_Valor)
{
    const QString strTitulo = QStringLiteral("SustituirElementoConClave");
    const QString strTemporal = QStringLiteral("*#@_") + p_strClave + QStringLiteral("_#*");
    qv::trap(strTitulo, [&] { insertarAntes(p_Col, T(), strTemporal, p_strClave); });
    qv::trap(strTitulo, [&] { p_Col.remove(p_strClave); });
    qv::trap(strTitulo, [&] { insertarAntes(p_Col, p_Valor, p_strClave, strTemporal); });
    qv::trap(strTitulo, [&] { p_Col.remove(strTemporal); });
}

} // namespace QLM_COL
