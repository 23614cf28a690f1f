// One element of the electronic filing file, as a row of the format table
// defines it: its name, where its value comes from (a fixed value, the
// counter of the data handed over, or the date, time or mark it is named
// after), its flags and, for an element repeated over a table's rows, the
// table and the picture of the row number.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace gesximg {

class QV_EXPORT clsCampo_XML
{
public:
    QString strNombre;
    qint32 lngLongitud = 0;
    qint32 lngContador = 0;
    QString strVDefecto;
    QString strObjeto;
    QString strPropiedad;
    bool booImprimible = false;
    bool booTratable = false;
    QString strFTO_XML;
    QString strTabla;
    QString strFormatoNombre;
    bool booGenerable = false;
    bool booBiling = false;

    bool booCampoTabla() const { return !strTabla.isEmpty(); }
};

} // namespace gesximg
