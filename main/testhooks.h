// What the main program's tests may set to reach states they cannot wait
// for: another application folder, an observer of the managers' release, a
// pause between the network files of an installation or between the tables
// of last year's taxpayers.
// Nothing but tests sets them; unset, the program behaves as documented.
#pragma once

#include <QString>

#include <functional>

namespace tolve::testhooks {

// The folder taken as the application folder from now on; empty restores
// the binary's own.
void setCarpetaAplicacion(const QString &folder);
// The program's name from now on (its INI file is the name with ".INI");
// empty restores the binary's own.
void setNombrePrograma(const QString &name);

// Called with each global's name as DescargarGestores releases it; an empty
// function removes it.
void setAlLiberarGestor(std::function<void(const char *)> hook);

// Called with the position (from 1) of each network file the first-run
// configuration is about to copy; an empty function removes it.
void setAntesDeArchivoRed(std::function<void(qsizetype)> hook);

// Called with each table's name as last year's taxpayers are about to be
// appended to it; an empty function removes it.
void setAntesDeTablaImportada(std::function<void(const QString &)> hook);

// Called with each text the start-up writes into its splash window; an
// empty function removes it.
void setAlMensajeInicio(std::function<void(const QString &)> hook);

// Called as the returns list gives the user data base back to shared use
// after a change of period; false makes that fail.
void setAlCompartirUsuario(std::function<bool()> hook);

} // namespace tolve::testhooks
