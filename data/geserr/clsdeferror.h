// One error of the catalogue: its code, its texts in both languages, its
// gravity as read from the table and its order. The gravity check accepts the
// three gravities in any case and with blanks around them.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace geserr {

class QV_EXPORT clsDefError
{
public:
    qint32 lngCodigo = 0;
    QString strDesCas;
    QString strDesEus;
    qint32 lngOrden = 0;
    QString strTipo;

    // True for "GRAVE", "AVISO" and "MENSAJE", trimmed and upper-cased.
    bool booValidarTipoError(const qv::Variant &p_strTipo) const;
};

} // namespace geserr
