// One note of the correction report of a verified record: the field, the row
// of its repeating group (0 outside one), the value found, the note's code
// (1 an obligatory field without content, 2 content that does not fit the
// numeric type, 3 a wrong mark) with its texts, and the value put in place
// when the report corrected the field.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace gesficdao {

class QV_EXPORT clsInformeNota
{
public:
    QString strFormato;
    QString strCampo;
    QString strDescripcionCampo;
    qint32 lngContador = 0;
    qint32 lngFila = 0;
    QString strValor;
    qint32 lngError = 0;
    QString strDesCas;
    QString strDesEus;
    bool booCorregido = false;
    QString strValorCorregido;
};

} // namespace gesficdao
