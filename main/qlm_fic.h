// The main program's build of the general file module is the one of
// common/qlm_fic.h (its own path functions among them, and BorrarFichero
// with the path as given); the program's code names it from its own
// namespace.
#pragma once

#include "common/qlm_fic.h"

namespace tolve {
namespace QLM_FIC = ::QLM_FIC;
}
