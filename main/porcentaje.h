// The percentage of an amount as form 847 defines it, in IEEE double steps:
// amount / 100 * percent, the product rounded to four decimals (halves to
// even), then to two decimals half away from zero by the first dropped
// digit. Both roundings apply, in this order, so 2438.77 at 24.31 % is
// 592.87 where one rounding of 592.864987 would give 592.86. The build has
// no floating-point contraction, so every step rounds as written.
#pragma once

#include "platform/core/currency.h"

namespace tolve {

// Fails with overflow (6) when the product leaves the amount range; the
// rounding to two decimals shows its own box and gives 0 should it leave it.
qv::Currency curAplicarPorcentaje(qv::Currency p_curImporte, qv::Currency p_curPorcentaje);

} // namespace tolve
