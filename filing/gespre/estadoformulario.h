// The Enabled state of every control of a window, remembered so that a
// long run can disable them all and give each its own state back after.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"
#include "platform/ui/window.h"

namespace gespre {

// One remembered control: its name, its index (-1 outside a control array)
// and whether it was enabled.
struct EstadoControl
{
    QString strNombre;
    qint32 lngIndice = -1;
    bool booHabilitado = false;
};
using colEstadoFormulario = qv::KeyedCollection<EstadoControl>;

// Modes of AsignarEstadoFormulario.
enum : qint32 { kHabilitarTodos = 1, kDeshabilitarTodos = 2, kEstadoRecordado = 3 };

// Nothing is shown: a control without Enabled, or gone since, is skipped.
void GuardarEstadoFormulario(const qv::ui::Window &p_Form, colEstadoFormulario &p_colEstado, bool p_booDeshabilitar);
void RecuperarEstadoFormulario(const qv::ui::Window &p_Form, const colEstadoFormulario &p_colEstado);
void AsignarEstadoFormulario(const qv::ui::Window &p_Form, const colEstadoFormulario &p_colEstado, qint32 p_lngModo);

} // namespace gespre
