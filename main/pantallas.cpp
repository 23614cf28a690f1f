// The screen definitions on the shell's windows.
#include "main/pantallas.h"

#include "main/tolve_main.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve {

// Leaves by a throw when the screen cannot be applied, so a caller that calls it outside a trap
// must be ready for qv::VbError.
void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma, bool p_booCentrar)
{
    if (!goGestorPantallas)
        throw qv::VbError::objectNotSet();
    const auto *definicion = goGestorPantallas->Definiciones.find(p_strPantalla);
    // find gives a pointer to the stored entry, null for an unknown screen, and the entry is
    // itself a pointer that may be empty, so both levels are tested.
    if (!definicion || !*definicion)
        throw qv::VbError::invalidCall();
    (*definicion)->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

void CargarInterfaz(QWidget *p_Form, gesodao::clsgestorObjetos &p_GestorObjetos, const QString &p_strPantalla,
                    const QString &p_strIdioma, const QString &p_strTitulo)
{
    qv::trap(p_strTitulo, [&] { AplicarPantalla(p_Form, p_strPantalla, p_strIdioma, false); });
    // The manager is tested again because the first trap ends only its own step.
    qv::trap(p_strTitulo, [&] {
        if (!goGestorPantallas)
            throw qv::VbError::objectNotSet();
        goGestorPantallas->InicializarInterfaz(p_Form, p_GestorObjetos, p_strPantalla, p_strIdioma);
    });
}

} // namespace tolve
