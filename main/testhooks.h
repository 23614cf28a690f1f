// What the main program's tests may set to reach states they cannot wait
// for: another application folder, an observer of the managers' release.
// Nothing but tests sets them; unset, the program behaves as documented.
#pragma once

#include <QString>

#include <functional>

namespace tolve::testhooks {

// The folder taken as the application folder from now on; empty restores
// the binary's own.
void setCarpetaAplicacion(const QString &folder);

// Called with each global's name as DescargarGestores releases it; an empty
// function removes it.
void setAlLiberarGestor(std::function<void(const char *)> hook);

} // namespace tolve::testhooks
