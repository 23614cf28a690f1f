// The control manager a window makes for its own controls: proportional
// re-layout of the controls registered as adaptable, controls whose value
// lives in an INI key, remembering, disabling and restoring the enabled state
// of every control, and (full build) the controls indexed by tag. It keeps
// no control between calls except in the tag index: each is found again by
// name and index, through one walk of the window per pass. Every re-layout
// starts from the positions and sizes stored at registration.
//
// One source, two builds: the full build, and with
// QV_MANEJADORCONTROLES_BASICO (linked in through the source set
// qv_manejadorcontroles_basico, over the older small object model) the older
// one: no tag index, and the INI file of the controls with memory is the
// public field strFicheroConfiguracion, set to the carrying binary's own
// name with ".INI" in its folder. The builds live in different inline
// namespaces.
#pragma once

#include <QString>

#include "common/minigesobj/clsminigesobj.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/ui/window.h"

namespace manejadorcontroles {

#ifdef QV_MANEJADORCONTROLES_BASICO
inline namespace basico {
#else
inline namespace completo {
#endif

class clsManejadorControles
{
public:
    clsManejadorControles();
    ~clsManejadorControles();
    clsManejadorControles(const clsManejadorControles &) = delete;
    clsManejadorControles &operator=(const clsManejadorControles &) = delete;

#ifdef QV_MANEJADORCONTROLES_BASICO
    // The INI file of the controls with memory; the caller may change it.
    QString strFicheroConfiguracion;
#endif

    // The reference size: the window's size in twips (not for an MDI child),
    // or the size given (only for an MDI child).
    void InicializarFormularioNormal(const qv::ui::Window &p_Form);
    void InicializarFormularioMdiChild(const qv::ui::Window &p_Form, qint32 p_lngWidth, qint32 p_lngHeight);

    // Registers a control whose width, height, left or top follows the
    // window's change of size divided by a proportion.
    void AsignarControlAdaptable(const qv::ui::Control &p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 qint32 p_lngProporcionAncho = 1, qint32 p_lngProporcionAlto = 1);
    // Registers a control whose value lives in a key of an INI file.
    void AsignarControlConMemoria(const qv::ui::Control &p_Control, const QString &p_strSeccion,
                                  const QString &p_strVariable, const QString &p_strVDefecto);
#ifdef QV_MANEJADORCONTROLES_BASICO
    void CargarControlesConMemoria(const qv::ui::Window &p_Form);
    void GuardarControlesConMemoria(const qv::ui::Window &p_Form);
#else
    void CargarControlesConMemoria(const qv::ui::Window &p_Form, const QString &p_strFicheroConfiguracion);
    void GuardarControlesConMemoria(const qv::ui::Window &p_Form, const QString &p_strFicheroConfiguracion);
#endif

    // Lays the adaptable controls out for the window's present size; a value
    // of 0 or less is never written.
    void Resize(const qv::ui::Window &p_Form);

    // Remembers the enabled state of every control that has one; restoring
    // gives each its state again, as often as it is called.
    void GuardarEstadoControles(const qv::ui::Window &p_frmForm);
    void RecuperarEstadoControles(const qv::ui::Window &p_frmForm);
    void DeshabilitarControles(const qv::ui::Window &p_frmForm);

#ifndef QV_MANEJADORCONTROLES_BASICO
    // Rebuilds the index of the window's controls by tag (upper-cased and
    // trimmed); the first control of a tag keeps it.
    void RecuperarTagControles(const qv::ui::Window &p_Form);
    // The text of the control of that tag, trimmed (its caption when it has
    // no text); writing gives it the text.
    QString strValorControl(const QString &p_strTag);
    void strValorControl(const QString &p_strTag, const QString &p_strValor);
#endif

private:
    struct EstadoControl
    {
        QString strIndex; // empty outside a control array
        QString strName;
        bool booEnabled = false;
    };

    bool booInicializado();
    qv::ui::Control buscar(const qv::ui::ControlIndex &p_Indice, const qv::Collection &p_colControl,
                           const QString &p_strObjeto);
    // One pass over the controls with memory: each one found on the window is
    // handed to the step with its section, key and the value the file holds.
    template <class Paso>
    void recorrerConMemoria(const qv::ui::Window &p_Form, const QString &p_strFichero, const QString &p_strTitulo,
                            Paso &&p_Paso);
    void cargar(const qv::ui::Window &p_Form, const QString &p_strFichero);
    void guardar(const qv::ui::Window &p_Form, const QString &p_strFichero);

    qint32 m_lngAnchoReferencia = -1;
    qint32 m_lngAltoReferencia = -1;
    minigesobj::clsMiniGesObj m_objMiniGesObj;
    qv::KeyedCollection<qv::Collection> m_colAdaptables;
    qv::KeyedCollection<qv::Collection> m_colConMemoria;
    qv::KeyedCollection<EstadoControl> m_colEstados;
#ifndef QV_MANEJADORCONTROLES_BASICO
    // The control of the tag key; none, told in a box, when no control has it.
    const qv::ui::Control *controlDeTag(const QString &p_strClave) const;
    qv::KeyedCollection<qv::ui::Control> m_colTags;
#endif
};

} // namespace basico / completo
} // namespace manejadorcontroles
