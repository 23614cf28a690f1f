// The screen definitions on the shell's windows.
#include "main/pantallas.h"

#include "main/tolve_main.h"
#include "platform/core/vberror.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve {

void AplicarPantalla(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma, bool p_booCentrar)
{
    if (!goGestorPantallas)
        throw qv::VbError::objectNotSet();
    const auto *definicion = goGestorPantallas->Definiciones.find(p_strPantalla);
    if (!definicion || !*definicion)
        throw qv::VbError::invalidCall();
    (*definicion)->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

} // namespace tolve
