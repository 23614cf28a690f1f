// What a run of the print module holds for its whole life: the program's
// folder (the module's own, "ModImp" in the main program's folder), the
// reference data base opened shared and read-only, and the program's
// version numbers. Main makes it; every step reads it.
#pragma once

#include <QString>

#include "platform/store/database.h"
#include "printmodule/qvm84706/funcionesbasicas.h"

namespace qvm84706 {

struct Entorno
{
    QString strCarpetaPrograma;
    qv::store::DatabaseRef Dtb;
    VersionPrograma version;
    // Whether a box can be shown and answered: false under the offscreen
    // platform or without any display.
    bool booPantalla = true;
};

} // namespace qvm84706
