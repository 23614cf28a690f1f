// The print module's progress manager: one progress window of its own,
// made with the manager and loaded at the first member that touches its
// appearance, shown modeless, updated step by step and polled for a cancel
// the user confirmed. Every setter draws at once, for a client that lets no
// events run; failures are ignored.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/core/currency.h"
#include "platform/core/export.h"

class QWidget;

namespace gesprog {

class frmProgreso;

class QV_EXPORT clsGestorProgreso
{
public:
    clsGestorProgreso();
    // The pointer back to the default and the window unloaded, asking
    // nothing.
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso &) = delete;
    clsGestorProgreso &operator=(const clsGestorProgreso &) = delete;

    // "C" (trimmed, any case) gives the button "&Cancelar", any other
    // language "&Ezeztatu"; set before the window loads.
    void setStrIdioma(const QString &p_strIdioma);
    // Shows the window modeless, the hourglass over the whole program.
    void Mostrar();
    void setStrProcesoEnCurso(const QString &p_strTexto);
    // An icon file for the window; one that cannot be read leaves its own.
    void setStrIconoAplicacion(const QString &p_strFichero);
    // The bar for a percentage (100 or more a full bar).
    void setCurProgreso(qv::Currency p_curPorcentaje);
    // The percentage the bar shows, a whole number: 100 at most.
    qv::Currency curProgreso() const;
    void setStrTituloProceso(const QString &p_strTitulo);
    void setStrProcesoGeneral(const QString &p_strTexto);
    // The question a cancel asks.
    void setStrMensajeCancelacion(const QString &p_strTexto);
    // True once the user confirmed a cancel; never False again.
    bool booCancelado() const;

    // The window (for a client's tests); null once it is gone.
    QWidget *ventana() const;

private:
    frmProgreso *cargada();

    QPointer<frmProgreso> m_frm;
    // The width of a full bar, the bar's frame's, in twips.
    qv::Currency m_curAnchoTotal;
};

} // namespace gesprog
