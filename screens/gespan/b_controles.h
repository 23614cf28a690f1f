// Control access by kind: the one place that turns a control's name, index
// and kind (TIPOCONTROL) into actions on a live window. It finds the
// control, sets its caption, reads its value as screen text, writes screen
// text into it and prepares it from a field format, all by member name
// (qv::ui::Control get and set, a user control's own Q_PROPERTYs first), so
// the window's controls and the typed text box are handled alike. Finding
// and preparing compare the kind exactly; captions, reading and writing
// compare it trimmed and in capitals. Each operation traps its own failures
// (a box with the operation's title) and goes on with its next step.
#pragma once

#include <QString>

#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace gespan {

// The index of a screen-table row: the text's leading number (the point the
// decimal mark), empty as 0, halves to even; a negative one names a single
// control.
qint32 lngIndiceFila(const QString &p_strIndice);

// Kind "FORM" is the window itself; an index of 0 or more an element of a
// control array, a negative one the single control of that name. False
// after the box "Asignar control" when the window has no such control.
bool booAsignarControl(const qv::ui::Window &p_Form, const QString &p_strControl, qint32 p_lngIndice,
                       const QString &p_strTipoControl, qv::ui::Control &p_Control);
void AsignarDescripcionControl(const qv::ui::Control &p_Control, const QString &p_TipoControl,
                               const QString &p_strDescripcion);
void RecuperarValorControl(const qv::ui::Control &p_Control, const QString &p_strTipoControl, QString &p_strValor);
void AsignarValorControl(const qv::ui::Control &p_Control, const QString &p_strTipoControl, const QString &p_strValor);
void InicializarControl(const qv::ui::Control &p_Control, const QString &p_strTipoControl,
                        const QString &p_strAlineacion, const QString &p_strFormato, bool p_booSigno,
                        bool p_booMayusculas, qint32 p_lngLongitud, const QString &p_strToolTipText,
                        qint32 p_lngDecimales, qint32 p_lngNumeroMaximoDigitos, bool p_booSeparadoresMiles,
                        bool p_booCualquierCaracter, bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                        const QString &p_strOtrosCaracteres, const QString &p_strProhibidos);

} // namespace gespan
