// The start-up of the main program.
#include "main/arranque.h"

namespace tolve {

bool booEsBdEjercicioAnterior(const QString &p_strBD)
{
    Q_UNUSED(p_strBD);
    return true;
}

} // namespace tolve
