/*
 * Passes the key preview request straight on to B_Utilidades_Comun.
 */
#include "main/intro.h"

#include "common/b_utilidades_comun.h"

namespace tolve {

void IntroComoTab(QWidget *p_Form)
{
    B_Utilidades_Comun::IntroComoTab(p_Form);
}

} // namespace tolve
