// The print module's start: it makes the run's private folder, opens the
// reference data base of the main program's folder (shared, read-only),
// hands the run to the run driver and turns its outcome into the exit code
// (0 only for a run whose error file holds no "GRV" entry). Without a
// display every box is answered at once and its text goes into the error
// list, so a run nobody watches never waits.
#pragma once

#include <QString>
#include <QStringList>

namespace qvm84706 {

// The reference data base for a program folder: VEDIZE06.mdb in its parent;
// under a development folder (its path begins with "C:\DESA") that has
// QVM84706.ini, the key BdDesarrollo of its section Configuracion.
QString strRutaBaseDatos(const QString &p_strCarpetaPrograma);
// Copies a file under another name; equal names (compared exactly) copy
// nothing. False after its box (title "Realizar Copia").
bool booRealizarCopia(const QString &p_strOrigen, const QString &p_strDestino);
// The whole run with the program's arguments; the exit code.
int Main(const QStringList &p_Argumentos, const QString &p_strCarpetaPrograma, bool p_booPantalla);

} // namespace qvm84706
