// A screen definition: the caption rows of one screen (its rows of
// DEFINICIONES_PAN, positional: 1 PANTALLA, 2 CONTROL, 3 INDICE, 4 DES_CAS,
// 5 DES_EUS, 6 TIPOCONTROL, in the order read) and the putting of the
// captions of one language on a window's controls. A caption is set as it
// stands (an empty one empties the control's); a row whose control the
// window lacks is passed over after the search's box.
#pragma once

#include <QString>

#include "screens/gespan/tipospan.h"
#include "platform/core/export.h"

class QWidget;

namespace gespan {

class QV_EXPORT clsDefinicionPantalla
{
public:
    QString strPantalla;
    const QString &strKey() const { return strPantalla; }
    qv::KeyedCollection<RegistroBAS> Controles;

    // Basque captions for exactly "E", Spanish for anything else; centred on
    // the screen when asked. False after a failure (a box titled
    // "Inicializar Pantalla"); no caller relies on it.
    bool booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar);
};

} // namespace gespan
