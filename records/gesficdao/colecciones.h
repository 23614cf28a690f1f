// Inserting into a keyed collection before a named item, which the formats'
// and the catalogue's editing operations do: QLM_COL's helper.
#pragma once

#include "common/qlm_col.h"

namespace gesficdao {

using QLM_COL::insertarAntes;

} // namespace gesficdao
