// The main program names the store's joint writes as its own.
#pragma once

#include "data/gesbas/grabacionconjunta.h"

namespace tolve {
using gesbas::FalloGrabacion;
using gesbas::GrabacionConjunta;
} // namespace tolve
