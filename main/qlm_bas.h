// The main program's two questions of the general module QLM_BAS, asked when
// last year's data base is looked for.
#pragma once

namespace tolve::QLM_BAS {

// Whether to look for last year's data base by hand, now that its program
// was not found (Yes and No, question icon).
bool booPreguntarRecuperarAnterior();
// The chosen data base is not last year's.
void AvisoBdNoCorresponde();

} // namespace tolve::QLM_BAS
