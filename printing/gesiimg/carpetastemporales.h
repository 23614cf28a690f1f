// The temporary folders of print files: each a folder "P" + three random
// digits + a three-digit counter in the base "KWE-<user id>" of the
// temporary folder, which is its user's alone. A folder is made by exclusive
// creation and held (ownedfolder.h) while this process lives; making one
// first removes the folders of processes that ended without removing
// theirs. Only a folder made here is ever emptied or removed.
#pragma once

#include <QString>

namespace gesiimg::carpetas {

// The path of a new folder; "" after its message when none can be made.
QString strCrearCarpetaTemporal();
// Empties and removes a folder that strCrearCarpetaTemporal made in this
// process; any other path is left untouched (false).
bool booDestruirCarpetaTemporal(const QString &p_strCarpeta);
// Whether the path is a folder made here and not yet removed.
bool booCarpetaPropia(const QString &p_strCarpeta);
// A folder for a print job: one whose job ended that the same owner (the
// folder list of a print processor and its copies) gave back
// (LiberarCarpetaTemporal), with the files that job left, which the new one
// writes over by their names; a new one (strCrearCarpetaTemporal) when there
// is none.
QString strCarpetaTrabajo(const void *p_Dueno);
// The job in a folder made here ended: the folder stays, held, with what it
// holds, for the owner's next job (no removal and making anew for every job
// of a run). booDestruirCarpetaTemporal still removes it.
void LiberarCarpetaTemporal(const QString &p_strCarpeta, const void *p_Dueno);

// For tests: the random digits come from this seed from now on, so several
// processes draw the same names.
void FijarSemillaNombres(quint32 p_lngSemilla);

} // namespace gesiimg::carpetas
