// The program's managers as the taxpayer and return classes take them
// (Globales, with the shell's common procedures behind its interface), made
// from the global managers once the start-up has made them all.
#pragma once

#include <memory>

#include "main/globales.h"
#include "main/tolve_main.h"

namespace tolve {

// The set and the procedures it names, kept together.
struct GlobalesPrograma
{
    // Over the global managers, every one of them made.
    GlobalesPrograma();

    ProcedimientosPrograma procedimientos;
    Globales globales;
};

// Fails (91) while a manager it names is missing. It names the globals, so it
// lives no longer than they do (until DescargarGestores).
std::unique_ptr<GlobalesPrograma> crearGlobales();

} // namespace tolve
