// What the tests of the file helpers may set: a function VaciarCarpeta calls
// once the folder is open and checked, before it lists and deletes, so a
// test can switch the folder's name in between. Nothing but tests sets it.
#pragma once

namespace QLM_FIC::pruebas {

extern void (*g_antesDeVaciar)();

} // namespace QLM_FIC::pruebas
