// A business object of the catalogue with the descriptions and order of its
// fields. Fields are keyed by their names as read and looked up trimmed and
// upper-cased, so the catalogue's names are expected in that form.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace geserr {

class clsDefCampo
{
public:
    QString strNombre;
    QString strDesCas;
    QString strDesEus;
    qint32 lngOrden = 0;
};

using ListaDefCampos = qv::KeyedCollection<std::shared_ptr<clsDefCampo>>;

class QV_EXPORT clsDefObjeto
{
public:
    QString strNombre;
    QString strDesCas;
    QString strDesEus;
    qint32 lngOrden = 0;
    ListaDefCampos colCampos;

    // The field of that name; nothing, after a box, when the object lacks it.
    std::shared_ptr<clsDefCampo> objCampo(const QString &p_strNombreCampo) const;
};

} // namespace geserr
