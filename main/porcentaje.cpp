/*
 * Works out a percentage of a currency amount in double arithmetic, dividing by 100 before it
 * multiplies, and leaves the final rounding to curRedondear.
 */
#include "main/porcentaje.h"

#include "common/funcconversionycolecciones.h"

namespace tolve {

qv::Currency curAplicarPorcentaje(qv::Currency p_curImporte, qv::Currency p_curPorcentaje)
{
    const double dblBase = p_curImporte.toDouble() / 100.0;
    const double dblProducto = dblBase * p_curPorcentaje.toDouble();
    return FuncConversionYColecciones::curRedondear(qv::Currency::fromDouble(dblProducto), 2);
}

} // namespace tolve
