// A small list of key values keyed by field name; names and values are kept
// trimmed and upper-cased. Offered by the library; no client uses it yet.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace geserr {

class QV_EXPORT clsIdentificacion
{
public:
    // False, after a box, when the name is taken.
    bool booAgregarClave(const QString &p_strCampo, const QString &p_strValorCampo);
    // The empty text, after a box, when the name is not a key.
    QString strValorClave(const QString &p_strCampo) const;

private:
    qv::KeyedCollection<QString> colClaves;
};

} // namespace geserr
