/*
 * Runs the caller's rule over a new error list and has the common procedures show that list only
 * when the rule returns false.
 */
#include "main/validacion.h"

#include "data/geserr/clsgestorerrores.h"
#include "data/geserr/clslistaerrores.h"
#include "main/aplicacion.h"
#include "platform/core/trap.h"
#include "validation/gesval/clsgesval847.h"

namespace tolve {

bool booValidarConReglas(Globales &g, const QString &p_strTitulo, const QString &p_strIdioma, QString &p_strProp,
                         const std::function<bool(gesval::clsGesVal847 &, geserr::clsListaErrores &)> &p_Regla)
{
    // Stays false if anything fails on the way, so a check that could not finish never counts as
    // passed.
    bool booResultado = false;
    qv::trap(p_strTitulo, [&] {
        const std::shared_ptr<geserr::clsListaErrores> lista = g.goGestorErrores.objCrearListaErrores();
        if (!lista)
            return;
        // Set before the rule runs; the manager belongs to g, so the language stays set
        // afterwards.
        g.goGestorValidaciones.strIdioma = p_strIdioma;
        if (p_Regla(g.goGestorValidaciones, *lista)) {
            booResultado = true;
            return;
        }
        g.procedimientos.MostrarError(*lista, p_strIdioma, strTituloPrograma(), p_strProp);
    });
    return booResultado;
}

} // namespace tolve
