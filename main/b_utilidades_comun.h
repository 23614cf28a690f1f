// The main program's shared services live in common/ (one build that the
// program and the libraries carrying the module link); the program's code
// names them from its own namespace.
#pragma once

#include "common/b_utilidades_comun.h"

namespace tolve {
namespace B_Utilidades_Comun = ::B_Utilidades_Comun;
}
