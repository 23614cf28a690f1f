// The main program's own file and folder functions, beside those of the
// general module (common/qlm_fic.h): the folder part of a path in its older
// form, a deletion that keeps its failure's text, the path's short form and
// the system folder. Folders keep their whole length: nothing is cut to a
// buffer.
#pragma once

#include <QString>

namespace tolve::QLM_FIC {

// The path itself when it names an existing file or folder (there are no
// short names here); empty otherwise.
QString strRutaCorta(const QString &p_strRuta);
// The trimmed path up to and including its last separator; empty without one.
QString strExtraerRuta(const QString &p_strRuta);
// Deletes the file named by the path as given (not trimmed), after making it
// writable. False when that failed, with the reason in strErrorBorrado().
bool BorrarFichero(const QString &p_strRuta);
// The reason the last BorrarFichero failed; empty after one that did not.
QString strErrorBorrado();
// The system folder (qv::sys::systemFolder), in its own case: a folder that
// is opened is never upper-cased.
QString strDirectorioSystem();

} // namespace tolve::QLM_FIC
