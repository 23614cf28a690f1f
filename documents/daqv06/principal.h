// The library's start-up and shut-down: each document command starts the
// library (its data base and six managers, varglobal.h) before showing its
// hub and shuts it down after.
#pragma once

#include <QString>

namespace daqv06 {

// Opens _DA/VA06.MDB beside the library, shared and writable, and makes and
// loads the managers in order; a step runs only while none before it failed.
// The failing manager tells its reason itself; a failure raised while one is
// made or loaded shows its description titled "Inicializar". The test flag
// has no effect.
bool booInicializarGestores(bool p_booPrueba, const QString &p_strDocumento, const QString &p_strIdioma);
// Releases the managers in order, the print processor after deleting its
// temporary folders; ignores every failure, so it runs after a partial start
// and twice.
void DescargarGestores();

// The folder that holds the library file.
QString strCarpetaBiblioteca();

namespace testhooks {
// Makes the start-up look for _DA in the given folder (empty: the library's).
void setCarpetaBiblioteca(const QString &p_strCarpeta);
} // namespace testhooks

} // namespace daqv06
