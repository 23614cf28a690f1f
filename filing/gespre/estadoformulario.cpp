/*
 * Reads the enabled flags of a window's controls into a collection and later writes flags back to
 * the controls named there. Disabling and restoring share one loop, in which the mode picks the
 * value. The save has to come before the disabling: a second save during the run would replace the
 * remembered states with disabled ones.
 */
#include "filing/gespre/estadoformulario.h"

#include "platform/core/trap.h"

namespace gespre {

void GuardarEstadoFormulario(const qv::ui::Window &p_Form, colEstadoFormulario &p_colEstado, bool p_booDeshabilitar)
{
    qv::trapSilently([&] { p_colEstado.clear(); });
    QList<qv::ui::Control> colControles;
    qv::trapSilently([&] { colControles = p_Form.controls(); });
    for (const qv::ui::Control &control : colControles) {
        qv::trapSilently([&] {
            EstadoControl estado;
            estado.strNombre = control.name();
            estado.booHabilitado = control.enabled();
            // Trapped apart so that a control without an index is still recorded; lngIndice then
            // stays -1, which makes the later lookup go by name alone.
            qv::trapSilently([&] { estado.lngIndice = control.index(); });
            p_colEstado.add(estado);
        });
    }
    // Comes last, once the flags have been read.
    if (p_booDeshabilitar)
        AsignarEstadoFormulario(p_Form, p_colEstado, kDeshabilitarTodos);
}

void RecuperarEstadoFormulario(const qv::ui::Window &p_Form, const colEstadoFormulario &p_colEstado)
{
    AsignarEstadoFormulario(p_Form, p_colEstado, kEstadoRecordado);
}

void AsignarEstadoFormulario(const qv::ui::Window &p_Form, const colEstadoFormulario &p_colEstado, qint32 p_lngModo)
{
    if (p_lngModo != kHabilitarTodos && p_lngModo != kDeshabilitarTodos && p_lngModo != kEstadoRecordado)
        return;
    for (const EstadoControl &estado : p_colEstado) {
        qv::trapSilently([&] {
            const qv::ui::Control control = estado.lngIndice < 0 ? p_Form.control(estado.strNombre)
                                                                 : p_Form.control(estado.strNombre, estado.lngIndice);
            control.setEnabled(p_lngModo == kHabilitarTodos      ? true
                               : p_lngModo == kDeshabilitarTodos ? false
                                                                 : estado.booHabilitado);
        });
    }
}

} // namespace gespre
