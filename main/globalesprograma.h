// The program's managers as the taxpayer and return classes take them
// (Globales, with the shell's common procedures behind its interface), made
// from the global managers once the start-up has made them all.
#pragma once

#include <memory>

#include "main/globales.h"

namespace tolve {

// Fails (91) while a manager it names is missing. It names the globals, so it
// lives no longer than they do (until DescargarGestores).
std::unique_ptr<Globales> crearGlobales();

} // namespace tolve
