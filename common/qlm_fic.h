// File and folder helpers: taking paths apart and joining them, listing a
// folder, testing, copying, appending and deleting files, making folders, the
// system folders, and loading a separator-delimited text file into rows.
// Paths may use "\" or "/" (both split) and are joined with "/"; a path that
// is opened keeps its case and is looked up without regard to case only when
// it does not exist as written.
#pragma once

#include <QString>

#include <optional>

#include "common/registrobas.h"
#include "platform/core/folder.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/vberror.h"

namespace QLM_FIC {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// Lists the files of the folder that match the pattern ("*.*" when empty),
// neither hidden (names beginning with ".") nor special files nor folders, in
// the order the platform lists them. Recursive: the files of every sub-folder
// first, as full paths, and the list is never emptied; otherwise names alone,
// the list emptied first when asked. Stops once the list holds p_lngMaximo
// entries when that is above 0.
bool booObtenerListaArchivos(const QString &p_strCarpeta, const QString &p_strPatron, ListaNombres &p_colLista,
                             bool p_booRecursivo, qint32 p_lngMaximo, bool p_booVaciarAntes);
// The names of the folder's sub-folders, hidden ones left out; the list is
// emptied first.
bool booObtenerListaCarpetas(const QString &p_strCarpeta, ListaNombres &p_colLista);

// Everything up to and including the last separator ("" without one); with
// p_booQuitarBarras, through strQuitarBarrasRuta.
QString strExtraerRuta(const QString &p_strRuta, bool p_booQuitarBarras = false);
// The part after the last separator ("" when the path ends with one).
QString strExtraerNombreFichero(const QString &p_strRuta);
// The file name after its last point, when that point is not its last character.
QString strExtraerExtension(const QString &p_strRuta);
// The file name without its last point and what follows ("" when the point
// is its first character).
QString strExtraerNombreSinExtension(const QString &p_strRuta);
// Folder and name joined with "/" unless the folder already ends with a
// separator; one leading separator of the name is dropped.
QString strComponerRuta(const QString &p_strCarpeta, const QString &p_strNombre);

// The path itself, trimmed, when it names an existing file or folder (there
// are no short names here); empty otherwise.
QString strRutaCorta(const QString &p_strRuta);

bool booExisteFichero(const QString &p_strRuta);
bool booExisteCarpeta(const QString &p_strRuta);
// How BorrarFichero takes its path: trimmed, the empty path being done (the
// general build), or as given (the main program's build, which also fails
// when the file cannot be made writable).
enum class RutaBorrado { Recortada, ComoSeDa };
// Makes the file writable and deletes it; false when that failed, with the
// reason in strErrorBorrado().
bool BorrarFichero(const QString &p_strRuta, RutaBorrado p_Ruta = RutaBorrado::Recortada);
// The reason the last BorrarFichero failed; empty after one that did not.
QString strErrorBorrado();
// Replaces an existing target whole: the copy is written beside it and
// renamed over it, or, where the target's folder cannot be written, written
// in place. A failure is shown with both paths and leaves the target as it
// was (in place, as far as the write got).
bool booCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino);
// The copy booCopiarFichero makes, showing nothing: the failure, if any.
std::optional<qv::VbError> CopiarFichero(const QString &p_strOrigen, const QString &p_strDestino);
// booCopiarFichero onto a temporary of this process in a folder only its
// user can write to (a run's private folder, removed with all it holds):
// the file at the target is written over, without a sync; a failure or a
// kill leaves no file under the target's name, never a torn one.
bool booCopiarFicheroTemporal(const QString &p_strOrigen, const QString &p_strDestino);
// Makes the target as a copy of the source where no file of its name
// exists, and never replaces one, not even one that another process makes
// meanwhile (58). Shows nothing: the failure, if any. A mode other than 0 is
// the new file's permission bits, whatever the umask.
std::optional<qv::VbError> CopiarFicheroNuevo(const QString &p_strOrigen, const QString &p_strDestino,
                                              unsigned p_lngModo = 0);
// Gives the owner write permission (the counterpart of clearing read-only).
bool booQuitarAtributosFichero(const QString &p_strRuta);

// The settings folder that holds the shared options file, and the temporary
// folder, each ending with "/".
QString strDirectorioWindows();
QString strDirectorioTemporal();
// The system folder (qv::sys::systemFolder), in its own case: a folder that
// is opened is never upper-cased.
QString strDirectorioSystem();

// A new empty file in the temporary folder whose name begins with the
// prefix's first three characters, upper-cased and trimmed ("_$$" for an
// empty prefix), made exclusively, readable by its owner alone, under a name
// nobody can guess; the caller owns it and deletes it. A failure is shown in
// a box without a title of its own and gives the empty text.
QString strNombreFicheroTemporal(const QString &p_strPrefijo);
// The folder the path lies in, trailing separators ignored; the empty text
// when the path has no separator but a leading one ("C:\ModImp" gives "C:").
QString strCarpetaPadre(const QString &p_strRuta);
// The shared options file "KWE.INI" in the Windows folder; the empty text on
// failure.
QString strFicheroKweINI();
// Copies the source into the target (deleted first) without its first
// p_lngLongitudCabecera bytes, which come back as the head; with a length of
// 0, or a source shorter than it, the whole file and an empty head. The
// target is made again exclusively with the permission bits it had, so a
// temporary file stays its owner's alone. A failure is shown titled
// "booExtraerCadenaFichero".
bool booExtraerCadenaFichero(const QString &p_strOrigen, const QString &p_strDestino, qint32 p_lngLongitudCabecera,
                             QString &p_strCabecera);

// Removes an empty folder; failures are ignored, a blank name does nothing.
void BorrarCarpeta(const QString &p_strCarpeta);
// Makes one folder; false when it exists or cannot be made.
bool booCrearCarpeta(const QString &p_strCarpeta);
// Deletes the listed files of the folder one by one, stopping at the first
// failure (shown); hidden files stay. A blank folder name fails (shown) and
// deletes nothing, never the files of the current folder.
void VaciarCarpeta(const QString &p_strCarpeta);
// The same in a folder held open, whatever its name meanwhile.
void VaciarCarpeta(const qv::folder::Folder &p_Carpeta);
// Removes the folder with its files and sub-folders, depth first, stopping
// at the first it cannot remove (shown with an error icon and an empty
// title; what went before stays removed). Everything is done on opened
// folders: a link, in the tree or in the folder's place, goes as itself,
// and what it names is never entered. Hidden entries are not listed, so a
// folder that holds one stays.
bool booEliminarCarpeta(const QString &p_strCarpeta);
// Whether the two files hold the same bytes; files of different lengths are
// never read. A file that cannot be read is shown ("Comparar Ficheros").
bool booCompararFicheros(const QString &p_strFichero1, const QString &p_strFichero2);
// Appends the bytes of the source to the target (created when missing), in
// blocks of 5000 bytes so that a large source is never held in memory.
bool booAgregarFichero(const QString &p_strDestino, const QString &p_strOrigen);
// Makes every missing folder of the path. The root "/" of an absolute path
// exists; a path beginning with "\" fails at once.
bool booCrearRuta(const QString &p_strRuta);
// Drops a leading "\" and a trailing separator, then trims. A leading "/" is
// the root of an absolute path and stays.
QString strQuitarBarrasRuta(const QString &p_strRuta);

// A loaded file: without a grouping column, the rows in file order; with one,
// one row list per run of rows with the same group value, keyed "K_" + value.
struct FicheroGenerico
{
    bool grouped = false;
    ListaRegistros rows;
    qv::KeyedCollection<ListaRegistros> groups;
};

// Loads a Windows-1252 text file (lines ending CR LF, CR or LF; empty lines
// skipped), each line split at the separator into a row of trimmed fields,
// keyed by the header's column names when there is a header line. Rows whose
// filter column differs from the filter value (trimmed, upper-cased) are
// skipped; a key column keys rows "K_" + value (a value reading as 0 counts as
// none with p_booCeroComoVacio). Rows of one group must follow each other.
// Shows nothing: each failure is appended to p_colErrores and gives none.
std::optional<FicheroGenerico> colCargarFicheroGenerico(const QString &p_strFichero, const QString &p_strSeparador,
                                                        const QString &p_strColumnaAgrupacion, bool p_booCabecera,
                                                        const QString &p_strColumnaClave, bool p_booCeroComoVacio,
                                                        const QString &p_strColumnaFiltro,
                                                        const QString &p_strValorFiltro, ListaNombres &p_colErrores);

// Re-keys the row's fields by the header's names, in column order; fields
// beyond the header are dropped. Failures are appended to p_colErrores.
void IndexarValores(RegistroBAS &p_regFila, const RegistroBAS &p_regCabecera, ListaNombres &p_colErrores);

} // namespace QLM_FIC
