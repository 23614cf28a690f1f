// The start-up of the main program (Main): it completes the installation,
// starts the outside program KVT.exe and waits for it, keeps a pristine copy
// of the user data base, creates the global managers one after the other
// behind the splash window, copies last year's taxpayers on the first run of
// the first workstation, and shows the MDI window; or it ends with one
// failure message, the managers made so far released.
#pragma once

#include <QString>

namespace tolve {

class Mdi;

// Runs once per process. The MDI window it made and showed, or nullptr after
// a failed start (every manager made released, one failure message shown).
Mdi *Main();

// Whether the data base chosen is last year's: every file is.
bool booEsBdEjercicioAnterior(const QString &p_strBD);

} // namespace tolve
