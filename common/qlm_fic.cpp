// File and folder helpers over Qt's file classes. Hidden files are names
// beginning with "."; the owner's write permission stands in for the
// read-only attribute. Every name found in a folder is kept as the platform
// lists it, never upper-cased or sorted.
#include "common/qlm_fic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/qlm_col.h"
#include "common/qlm_fic_testhooks.h"
#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/codec.h"
#include "platform/core/folder.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace QLM_FIC {

namespace {

// First half of the box titles; titulo appends a label that starts with ":", so a failure in
// booObtenerListaCarpetas is titled "Funciones generales de ficheros:Obtener lista carpetas".
const QString kModulo = QStringLiteral("Funciones generales de ficheros");

QString titulo(const char *etiqueta)
{
    return kModulo + QLatin1String(etiqueta);
}

// 1-based position of the last "\" or "/", 0 without one.
qsizetype ultimoSeparador(const QString &ruta)
{
    // Both kinds are searched and the further one wins, so mixed paths split correctly:
    // "a\b/c.txt" gives 4. Because the position is 1-based, left(pos) keeps the separator and
    // mid(pos) starts just after it; the callers rely on both.
    return std::max(QLM_STR::strBurcarCaracterDesdeElFinal(ruta, QStringLiteral("\\")),
                    QLM_STR::strBurcarCaracterDesdeElFinal(ruta, QStringLiteral("/")));
}

// The entries of a folder as the platform lists them.
QStringList entradas(const QString &carpeta, QDir::Filters filtro)
{
    const QString ruta = qv::paths::resolve(carpeta);
    // An empty folder means the current one here. That suits listing; the deleting helpers test
    // esCarpetaEnBlanco first so that they do not inherit it.
    QDir dir(ruta.isEmpty() ? QStringLiteral(".") : ruta);
    // The filter asks for neither QDir::Hidden nor QDir::System, which is what keeps names
    // beginning with "." and special files out of every list built on this.
    return dir.entryList(filtro | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// A folder given as nothing would name the current folder: no helper
// deletes there by default.
bool esCarpetaEnBlanco(const QString &carpeta)
{
    return qv::vb::Trim(carpeta).isEmpty();
}

// Takes its argument by value and changes the copy. An empty folder stays empty, since adding "/"
// would turn "no folder" into the root.
QString terminadaEnSeparador(QString carpeta)
{
    if (!carpeta.isEmpty() && !qv::paths::isSeparator(carpeta.back()))
        carpeta += u'/';
    return carpeta;
}

} // namespace

// True means that nothing was thrown, not that the folder exists: QDir lists a missing or
// unreadable folder as empty, so the caller then gets true and an empty list.
bool booObtenerListaCarpetas(const QString &p_strCarpeta, ListaNombres &p_colLista)
{
    return qv::trap(titulo(":Obtener lista carpetas"), [&] {
        QLM_COL::VaciarColeccion(&p_colLista);
        for (const QString &strNombre : entradas(p_strCarpeta, QDir::Dirs))
            p_colLista.add(strNombre);
    });
}

// In recursive mode the function calls itself for each sub-folder before it lists its own files,
// all into the same list. A sub-folder that fails only turns the result false; its siblings and
// the folder's own files are still listed.
bool booObtenerListaArchivos(const QString &p_strCarpeta, const QString &p_strPatron, ListaNombres &p_colLista,
                             bool p_booRecursivo, qint32 p_lngMaximo, bool p_booVaciarAntes)
{
    const QString strTitulo = titulo(":Obtener lista archivos");
    bool booResultado = true;
    const QString strPatron = p_strPatron.isEmpty() ? QStringLiteral("*.*") : p_strPatron;

    // The sub-folders need a list of their own, because booObtenerListaCarpetas empties the one it
    // is given and would wipe the files gathered so far. p_booVaciarAntes is not looked at in this
    // branch for the same reason.
    if (p_booRecursivo) {
        ListaNombres colCarpetas;
        if (!booObtenerListaCarpetas(p_strCarpeta, colCarpetas))
            booResultado = false;
        for (const QString &strSub : colCarpetas)
            if (!booObtenerListaArchivos(strComponerRuta(p_strCarpeta, strSub), strPatron, p_colLista, true,
                                         p_lngMaximo, false))
                booResultado = false;
    } else if (p_booVaciarAntes) {
        QLM_COL::VaciarColeccion(&p_colLista);
    }

    if (!qv::trap(strTitulo, [&] {
            // A pattern may carry folders of its own ("sub/*.txt").
            const QString strBusqueda = strComponerRuta(p_strCarpeta, strPatron);
            const qsizetype lngSep = ultimoSeparador(strBusqueda);
            const QString strDir = lngSep > 0 ? strBusqueda.left(lngSep) : QString();
            const QString strNombres = strBusqueda.mid(lngSep);
            for (const QString &strNombre : entradas(strDir, QDir::Files)) {
                if (!qv::paths::matchesWildcard(strNombre, strNombres))
                    continue;
                // With recursion one list holds files of several folders, where a bare name would
                // not tell them apart.
                p_colLista.add(p_booRecursivo ? strComponerRuta(p_strCarpeta, strNombre) : strNombre);
                // Tested after each addition, against the count of the whole list, names it held
                // before the call included. A limit of 0 or less is no limit.
                if (p_lngMaximo > 0 && p_colLista.count() >= p_lngMaximo)
                    break;
            }
        }))
        booResultado = false;
    return booResultado;
}

// "/a/b.txt" gives "/a/", or "/a" with p_booQuitarBarras. "/b.txt" gives "/" either way, because
// strQuitarBarrasRuta keeps a lone "/".
QString strExtraerRuta(const QString &p_strRuta, bool p_booQuitarBarras)
{
    QString strResultado;
    qv::trap(titulo(":strExtraerRuta"), [&] {
        const QString strRuta = qv::vb::Trim(p_strRuta);
        const qsizetype lngPos = ultimoSeparador(strRuta);
        if (lngPos > 0)
            strResultado = qv::vb::Trim(strRuta.left(lngPos));
        if (p_booQuitarBarras)
            strResultado = strQuitarBarrasRuta(strResultado);
    });
    return strResultado;
}

QString strExtraerNombreFichero(const QString &p_strRuta)
{
    QString strResultado;
    qv::trap(titulo(":strExtraerRuta"), [&] {
        const QString strRuta = qv::vb::Trim(p_strRuta);
        const qsizetype lngPos = ultimoSeparador(strRuta);
        // When the path ends with a separator the position equals the length, and mid then gives
        // the empty text: a folder path has no file name.
        strResultado = lngPos == 0 ? strRuta : qv::vb::Trim(strRuta.mid(lngPos));
    });
    return strResultado;
}

QString strExtraerExtension(const QString &p_strRuta)
{
    QString strResultado;
    qv::trap(titulo(":strExtraerRuta"), [&] {
        const QString strNombre = strExtraerNombreFichero(p_strRuta);
        const qint32 lngPos = QLM_STR::strBurcarCaracterDesdeElFinal(strNombre, QStringLiteral("."));
        // The second test rules out a name ending in its point. "a.tar.gz" has its last point at 6
        // of 8 characters and gives "gz"; ".profile" has it at 1 and gives "profile".
        if (lngPos > 0 && lngPos < strNombre.size())
            strResultado = strNombre.mid(lngPos);
    });
    return strResultado;
}

QString strExtraerNombreSinExtension(const QString &p_strRuta)
{
    QString strResultado;
    qv::trap(titulo(":strExtraerRuta"), [&] {
        const QString strNombre = strExtraerNombreFichero(p_strRuta);
        const qint32 lngPos = QLM_STR::strBurcarCaracterDesdeElFinal(strNombre, QStringLiteral("."));
        // A name without a point is handled apart, since the position 0 would otherwise lead to
        // left(-1). With a point, "a.tar.gz" gives left(5), "a.tar", and ".profile" gives left(0),
        // the empty text.
        if (lngPos == 0)
            strResultado = qv::vb::Trim(strNombre);
        else
            strResultado = qv::vb::Trim(strNombre.left(lngPos - 1));
    });
    return strResultado;
}

QString strComponerRuta(const QString &p_strCarpeta, const QString &p_strNombre)
{
    QString strResultado;
    qv::trap(titulo(":strComponerRuta"), [&] {
        const QString strCarpeta = qv::vb::Trim(p_strCarpeta);
        QString strNombre = qv::vb::Trim(p_strNombre);
        // Without a folder the name is returned with any leading separator intact, so an absolute
        // path given as the name survives.
        if (strCarpeta.isEmpty()) {
            strResultado = strNombre;
            return;
        }
        // Dropping the separator prevents a doubled one: "a/" and "/b" give "a/b". Only one is
        // dropped, so "//b" still leaves "a//b". An empty name gives the folder with its closing
        // separator.
        if (!strNombre.isEmpty() && qv::paths::isSeparator(strNombre.front()))
            strNombre = qv::vb::Trim(strNombre.mid(1));
        strResultado = terminadaEnSeparador(strCarpeta) + strNombre;
    });
    return strResultado;
}

// Trims the path before looking, which booExisteCarpeta does not. Anything thrown on the way
// counts as "does not exist", and so does a folder of that name. QFileInfo follows links, so a
// link to a file counts as a file.
bool booExisteFichero(const QString &p_strRuta)
{
    return qv::resultOrFalse([&] {
        const QString strRuta = qv::vb::Trim(p_strRuta);
        return !strRuta.isEmpty() && QFileInfo(qv::paths::resolve(strRuta)).isFile();
    });
}

bool booExisteCarpeta(const QString &p_strRuta)
{
    return qv::resultOrFalse([&] { return !p_strRuta.isEmpty() && QFileInfo(qv::paths::resolve(p_strRuta)).isDir(); });
}

bool booQuitarAtributosFichero(const QString &p_strRuta)
{
    return qv::resultOrFalse([&] {
        const QString strRuta = qv::paths::resolve(p_strRuta);
        QFileInfo fi(strRuta);
        // Only the owner's write bit is added; the bits the file already has are passed back with
        // it, since setPermissions replaces the whole set. A missing file gives false.
        return fi.exists() && QFile::setPermissions(strRuta, fi.permissions() | QFile::WriteOwner);
    });
}

namespace {

// One text shared by the whole process. BorrarFichero clears it on entry and fills it on failure,
// so the reason has to be read through strErrorBorrado before the next delete.
QString &errorBorrado()
{
    static QString text;
    return text;
}

} // namespace

QString strRutaCorta(const QString &p_strRuta)
{
    QString strRuta;
    qv::trap(titulo(":strRutaCorta"), [&] {
        const QString strTrimmed = qv::vb::Trim(p_strRuta);
        // Existence is tested on the resolved path, but the caller gets back its own trimmed text,
        // not the resolved form.
        if (!strTrimmed.isEmpty() && QFileInfo::exists(qv::paths::resolve(strTrimmed)))
            strRuta = strTrimmed;
    });
    return strRuta;
}

bool BorrarFichero(const QString &p_strRuta, RutaBorrado p_Ruta)
{
    // Cleared before the early return below, so that an empty path reported as done does not leave
    // the reason of an earlier failure behind.
    errorBorrado().clear();
    const bool booComoSeDa = p_Ruta == RutaBorrado::ComoSeDa;
    const QString strRuta = booComoSeDa ? p_strRuta : qv::vb::Trim(p_strRuta);
    if (!booComoSeDa && strRuta.isEmpty())
        return true;
    auto fallo = qv::attempt([&] {
        const QString strResuelta = qv::paths::resolve(strRuta);
        // ComoSeDa checks everything beforehand: an empty path, a missing file or a folder fails
        // as "file not found", and a file that cannot be made writable as "permission denied",
        // before any deletion is tried.
        if (booComoSeDa) {
            const QFileInfo fi(strResuelta);
            if (strRuta.isEmpty() || !fi.exists() || fi.isDir())
                throw qv::VbError::fileNotFound();
            if (!booQuitarAtributosFichero(strResuelta))
                throw qv::VbError::permissionDenied();
        } else {
            // The result is ignored on purpose in this mode: whether the file goes is decided by
            // remove below. A missing file therefore fails there, with Qt's own error text as the
            // reason.
            booQuitarAtributosFichero(strResuelta);
        }
        QFile file(strResuelta);
        if (!file.remove())
            throw qv::VbError(qv::Failure::PermissionDenied, file.errorString());
    });
    if (fallo)
        errorBorrado() = fallo->description();
    return !fallo;
}

QString strErrorBorrado()
{
    return errorBorrado();
}

namespace {

// The copy itself, through a writer of the mode given: the target replaced
// whole, or in Create mode made only where no file of that name exists,
// never replacing one (not even one made meanwhile by another process).
void copiar(const QString &p_strOrigen, const QString &p_strDestino, qv::safewrite::FileWriter::Mode p_Modo,
            unsigned p_lngModo = 0)
{
    // Create is the one mode that must not replace. The test on it below gives an early answer; a
    // file that appears after that test is caught through EEXIST from open or commit.
    const bool booReemplazar = p_Modo != qv::safewrite::FileWriter::Mode::Create;
    const QString strOrigen = qv::paths::resolve(p_strOrigen);
    // The checks run from source to target and nothing has been written yet, so each failure up to
    // the opening of the writer leaves the target untouched.
    if (!QFileInfo(strOrigen).isFile())
        throw qv::VbError::fileNotFound();
    const QString strDestino = qv::paths::resolve(p_strDestino);
    const QFileInfo fiDestino(strDestino);
    if (fiDestino.isDir())
        throw qv::VbError::pathFileAccess();
    if (fiDestino.exists() && !booReemplazar)
        throw qv::VbError::fileAlreadyExists();
    // A read-only target is refused, as the attribute would refuse it.
    if (fiDestino.exists() && !fiDestino.isWritable())
        throw qv::VbError::permissionDenied();
    // Tested apart so that a missing target folder is reported as "path not found" and not as a
    // general access failure of the writer.
    if (!QFileInfo(fiDestino.absolutePath()).isDir())
        throw qv::VbError::pathNotFound();

    // Opened before the writer is created: a source that cannot be read must fail before the
    // target is touched.
    QFile origen(strOrigen);
    if (!origen.open(QIODevice::ReadOnly))
        throw qv::VbError::permissionDenied();
    // Written beside the target and renamed over it, so that a failed or
    // killed copy (or a copy of a file onto itself) never leaves the
    // target torn; in place only where the folder cannot be written.
    qv::safewrite::FileWriter destino(strDestino, p_Modo);
    // Has to be set before open. A mode of 0 leaves the choice of permission bits to the writer.
    if (p_lngModo)
        destino.setNewFileMode(p_lngModo);
    // Translates the writer's errno into the caller's errors: EEXIST for a name taken meanwhile,
    // EACCES, EPERM or EROFS for a refusal, and the rest as a path or file access failure.
    if (!destino.open())
        throw destino.error() == EEXIST ? qv::VbError::fileAlreadyExists()
        : destino.error() == EACCES || destino.error() == EPERM || destino.error() == EROFS
            ? qv::VbError::permissionDenied()
            : qv::VbError::pathFileAccess();
    if (!destino.writeRest(origen))
        throw qv::VbError::pathFileAccess();
    // The copy counts as done only once commit succeeds. EEXIST is asked for again because another
    // process may have made the target while the bytes were being written.
    if (!destino.commit())
        throw destino.error() == EEXIST ? qv::VbError::fileAlreadyExists() : qv::VbError::pathFileAccess();
}

} // namespace

std::optional<qv::VbError> CopiarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    return qv::attempt([&] { copiar(p_strOrigen, p_strDestino, qv::safewrite::FileWriter::Mode::Replace); });
}

namespace {

// Turns the optional failure into the bool that both showing copies return. It takes a finished
// result, so copiar has already unwound and closed its files by the time the box waits for the
// user. The paths appear as the caller gave them, not resolved.
bool mostrarFalloCopia(const std::optional<qv::VbError> &p_Fallo, const QString &p_strOrigen,
                       const QString &p_strDestino)
{
    if (!p_Fallo)
        return true;
    qv::MsgBox(QStringLiteral("Origen: ") + p_strOrigen + QStringLiteral("\r\nDestino: ") + p_strDestino +
                   QStringLiteral("\r\nError: ") + p_Fallo->description(),
               qv::vbInformation, titulo(":booCopiarFichero"));
    return false;
}

} // namespace

bool booCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    return mostrarFalloCopia(CopiarFichero(p_strOrigen, p_strDestino), p_strOrigen, p_strDestino);
}

// Differs from booCopiarFichero only in the writer's mode; checks, messages and box title are the
// same.
bool booCopiarFicheroTemporal(const QString &p_strOrigen, const QString &p_strDestino)
{
    return mostrarFalloCopia(
        qv::attempt([&] { copiar(p_strOrigen, p_strDestino, qv::safewrite::FileWriter::Mode::Recycle); }), p_strOrigen,
        p_strDestino);
}

std::optional<qv::VbError> CopiarFicheroNuevo(const QString &p_strOrigen, const QString &p_strDestino,
                                              unsigned p_lngModo)
{
    return qv::attempt([&] { copiar(p_strOrigen, p_strDestino, qv::safewrite::FileWriter::Mode::Create, p_lngModo); });
}

QString strDirectorioWindows()
{
    QString strResultado;
    qv::trap(titulo(":strDirectorioWindows"), [&] { strResultado = terminadaEnSeparador(qv::sys::windowsFolder()); });
    return strResultado;
}

QString strDirectorioTemporal()
{
    QString strResultado;
    qv::trap(titulo(":strDirectorioWindows"), [&] { strResultado = terminadaEnSeparador(qv::sys::tempFolder()); });
    return strResultado;
}

// Unlike the two folders above, this one gets no closing separator added; strComponerRuta supplies
// one when a name is joined to it.
QString strDirectorioSystem()
{
    QString strCarpeta;
    qv::trap(titulo(":strDirectorioSystem"), [&] { strCarpeta = qv::vb::Trim(qv::sys::systemFolder()); });
    return strCarpeta;
}

QString strNombreFicheroTemporal(const QString &p_strPrefijo)
{
    QString strNombre;
    qv::trapUntitled(
        [&] {
            // Trimmed and upper-cased before it is cut, so " abcd " gives "ABC" and a prefix of
            // blanks alone counts as empty and gives "_$$".
            QString strPrefijo = qv::trimmedUpper(p_strPrefijo);
            if (strPrefijo.isEmpty())
                strPrefijo = QStringLiteral("_$$");
            strNombre = qv::sys::createTempFile(strPrefijo.left(3));
            // createTempFile signals failure with an empty name; throwing turns that into the box
            // the caller's user sees, while the caller still receives the empty text.
            if (strNombre.isEmpty())
                throw qv::VbError::pathFileAccess();
        },
        qv::vbInformation);
    return strNombre;
}

QString strCarpetaPadre(const QString &p_strRuta)
{
    QString strResultado;
    qv::trapSilently([&] {
        QString strRuta = p_strRuta;
        // Each trailing separator is overwritten with a blank and trimmed away, so several in a
        // row go one per turn. "C:\ModImp\" becomes "C:\ModImp".
        while (!strRuta.isEmpty() && qv::paths::isSeparator(strRuta.back())) {
            strRuta.back() = u' ';
            strRuta = qv::vb::Trim(strRuta);
        }
        const qsizetype lngPos = ultimoSeparador(strRuta);
        // The last separator of "C:\ModImp" is at 3, so left(2) gives "C:" without it. Position 1
        // is a leading separator and 0 is none; both give the empty text, so the parent of "/a" is
        // not reported as "/".
        if (lngPos > 1)
            strResultado = strRuta.left(lngPos - 1);
    });
    return strResultado;
}

QString strFicheroKweINI()
{
    QString strResultado;
    qv::trapSilently([&] { strResultado = strComponerRuta(strDirectorioWindows(), QStringLiteral("KWE.INI")); });
    return strResultado;
}

// The head is cleared first and filled before the target is written. A failed write can therefore
// leave it filled, so the caller should go by the returned bool and not by the head.
bool booExtraerCadenaFichero(const QString &p_strOrigen, const QString &p_strDestino, qint32 p_lngLongitudCabecera,
                             QString &p_strCabecera)
{
    p_strCabecera.clear();
    // The file at the target's name is replaced (never one a link there
    // names) and keeps its bits, as a temporary file of its owner alone.
    const QString strDestino = qv::paths::resolve(qv::vb::Trim(p_strDestino));
    return qv::trap(QStringLiteral("booExtraerCadenaFichero"), [&] {
        QFile origen(qv::paths::resolve(p_strOrigen));
        // QFile's open only says that it failed; asking exists separates a file that may not be
        // read from one that is not there.
        if (!origen.open(QIODevice::ReadOnly))
            throw origen.exists() ? qv::VbError::permissionDenied() : qv::VbError::fileNotFound();
        qv::safewrite::FileWriter destino(strDestino, qv::safewrite::FileWriter::Mode::NoFollow);
        if (!destino.open())
            throw qv::VbError::pathFileAccess();
        QByteArray cabecera;
        // Only a source at least as long as the head is split. With a length of 10, a 4-byte
        // source is copied whole and the head stays empty.
        if (p_lngLongitudCabecera > 0 && origen.size() >= p_lngLongitudCabecera) {
            cabecera = origen.read(p_lngLongitudCabecera);
            if (cabecera.size() != p_lngLongitudCabecera)
                throw qv::VbError::pathFileAccess();
            p_strCabecera = qv::codec::fromAnsi(cabecera);
        }
        // writeRest goes on from the source's current position, so reading the head above is what
        // keeps it out of the target. Moving that read below this line would copy the head as
        // well.
        if (!destino.writeRest(origen) || !destino.commit())
            throw qv::VbError::pathFileAccess();
    });
}

void BorrarCarpeta(const QString &p_strCarpeta)
{
    if (esCarpetaEnBlanco(p_strCarpeta))
        return;
    // rmdir refuses a folder that still holds anything, hidden entries included, so no content is
    // lost through this call; its result is dropped.
    qv::trapSilently([&] { QDir().rmdir(qv::paths::resolve(p_strCarpeta)); });
}

bool booCrearCarpeta(const QString &p_strCarpeta)
{
    // mkdir makes one level only and also fails when the folder is already there, which is why
    // booCrearRuta asks booExisteCarpeta again after a false.
    return qv::resultOrFalse([&] { return !p_strCarpeta.isEmpty() && QDir().mkdir(qv::paths::resolve(p_strCarpeta)); });
}

namespace pruebas {
// Called, when set, between the opening of the folder and its emptying in VaciarCarpeta, so that a
// test can change what the name stands for at that moment. Null means no call.
void (*g_antesDeVaciar)() = nullptr;
} // namespace pruebas

void VaciarCarpeta(const QString &p_strCarpeta)
{
    if (esCarpetaEnBlanco(p_strCarpeta)) {
        // Thrown inside a trap only to have the failure shown under the usual title; it does not
        // reach the caller.
        qv::trap(QStringLiteral("Vaciar Carpeta"), [] { throw qv::VbError::pathNotFound(); });
        return;
    }
    // Opened once: the guard, the listing and every deletion go through the
    // folder held, so its name switched meanwhile (to the root folder, to a
    // link elsewhere) changes nothing.
    const qv::folder::Folder carpeta = qv::folder::Folder::open(qv::paths::resolve(p_strCarpeta));
    // A folder that cannot be opened ends the call without a box, unlike a blank name or the root
    // folder.
    if (!carpeta.isOpen())
        return;
    if (pruebas::g_antesDeVaciar)
        pruebas::g_antesDeVaciar();
    VaciarCarpeta(carpeta);
}

void VaciarCarpeta(const qv::folder::Folder &p_Carpeta)
{
    // The root folder holds the system's own files: never emptied, however
    // it is named ("\", "//", "\.", a link to it).
    if (p_Carpeta.isRoot()) {
        qv::trap(QStringLiteral("Vaciar Carpeta"), [] { throw qv::VbError::permissionDenied(); });
        return;
    }
    const auto entradas = p_Carpeta.entries();
    if (!entradas)
        return;
    // The files a listing shows ("*.*", hidden ones left out); a link goes
    // itself, never the file it names.
    for (const qv::folder::Folder::Entry &e : *entradas) {
        // Only links to files are taken here; other links, sub-folders and special files stay.
        // eliminarArbol is broader and takes links of any kind, since it has to leave the folder
        // empty.
        if (e.name.startsWith(u'.') || !(e.regular || e.linkToFile))
            continue;
        // One trap per file, left at the first failure, so a folder full of files that cannot be
        // deleted shows one box and not one for each.
        if (!qv::trap(QStringLiteral("Vaciar Carpeta"), [&] {
                if (!p_Carpeta.remove(e.name))
                    throw qv::VbError::permissionDenied();
            }))
            break;
    }
}

namespace {

const QString kEliminarCarpeta = QStringLiteral("Eliminar Carpeta (Recursivamente)");

// The folder held, depth first: its sub-folders, then its files (a link of
// any kind as itself), then the folder itself from its parent. Hidden
// entries are never listed, so a folder that holds one stays.
bool eliminarArbol(const qv::folder::Folder &p_Padre, const QString &p_strNombre, const QString &p_strRuta)
{
    // Opened through the parent already held and not by its full path, so renaming a folder higher
    // up does not redirect the walk. p_strRuta serves the messages alone.
    const qv::folder::Folder carpeta = p_Padre.openBeneath(p_strNombre);
    if (!carpeta.isOpen()) {
        qv::trap(kEliminarCarpeta, [] { throw qv::VbError::pathNotFound(); });
        return false;
    }
    std::optional<QList<qv::folder::Folder::Entry>> entradas;
    if (!qv::trap(kEliminarCarpeta, [&] {
            entradas = carpeta.entries();
            if (!entradas)
                throw qv::VbError::pathFileAccess();
        }))
        return false;
    // Sub-folders go first because a folder can be removed only once it is empty. The first false
    // travels up through every level and ends the whole removal. Each level keeps its folder open
    // meanwhile.
    for (const qv::folder::Folder::Entry &e : *entradas)
        if (e.folder && !e.name.startsWith(u'.') && !eliminarArbol(carpeta, e.name, strComponerRuta(p_strRuta, e.name)))
            return false;
    for (const qv::folder::Folder::Entry &e : *entradas) {
        // What is neither a regular file nor a link, such as a socket, is passed over like a
        // hidden entry; the folder then is not empty and its removal below fails with a box.
        if (e.folder || e.name.startsWith(u'.') || !(e.regular || e.link))
            continue;
        if (!carpeta.remove(e.name)) {
            qv::MsgBox(QStringLiteral("No se pudo borrar el fichero '") + strComponerRuta(p_strRuta, e.name) +
                           QStringLiteral("'"),
                       qv::vbCritical, QString());
            return false;
        }
    }
    if (!p_Padre.removeFolder(p_strNombre)) {
        qv::MsgBox(QStringLiteral("No se pudo borrar la carpeta '") + p_strRuta + QStringLiteral("'"), qv::vbCritical,
                   QString());
        return false;
    }
    return true;
}

} // namespace

bool booEliminarCarpeta(const QString &p_strCarpeta)
{
    const QString strRuta = qv::paths::resolve(qv::vb::Trim(p_strCarpeta));
    const QFileInfo info(strRuta);
    const QString strNombre = info.fileName();
    const qv::folder::Folder padre = qv::folder::Folder::open(info.absolutePath());
    // The parent is opened and the folder addressed by name within it, so a name that is no entry
    // of the parent cannot be handled. "/" has no file name and ends here, as do "." and "..".
    if (strNombre.isEmpty() || strNombre == u"." || strNombre == u".." || !padre.isOpen() || !padre.has(strNombre)) {
        qv::trap(kEliminarCarpeta, [] { throw qv::VbError::pathNotFound(); });
        return false;
    }
    // A link in the folder's place goes as itself: what it names is never
    // emptied.
    if (info.isSymLink()) {
        if (padre.remove(strNombre))
            return true;
        qv::MsgBox(QStringLiteral("No se pudo borrar la carpeta '") + p_strCarpeta + QStringLiteral("'"),
                   qv::vbCritical, QString());
        return false;
    }
    return eliminarArbol(padre, strNombre, p_strCarpeta);
}

// False stands for both "different" and "could not be compared"; only the latter shows a box.
bool booCompararFicheros(const QString &p_strFichero1, const QString &p_strFichero2)
{
    constexpr qint64 kBloque = 5000;
    bool booIguales = false;
    qv::trap(QStringLiteral("Comparar Ficheros"), [&] {
        QFile uno(qv::paths::resolve(p_strFichero1)), dos(qv::paths::resolve(p_strFichero2));
        if (!uno.open(QIODevice::ReadOnly) || !dos.open(QIODevice::ReadOnly))
            throw qv::VbError::fileNotFound();
        // Files of different lengths are never read.
        if (uno.size() != dos.size())
            return;
        QByteArray a(kBloque, Qt::Uninitialized), b(kBloque, Qt::Uninitialized);
        // 12000 bytes are compared as 5000, 5000 and 2000. Two empty files skip the loop and count
        // as equal.
        for (qint64 resto = uno.size(); resto > 0;) {
            const qint64 n = std::min(resto, kBloque);
            // A short read is an error, not a difference: the buffers start uninitialised and are
            // reused, so comparing n bytes after reading fewer would look at leftovers.
            if (uno.read(a.data(), n) != n || dos.read(b.data(), n) != n)
                throw qv::VbError::pathFileAccess();
            if (std::memcmp(a.constData(), b.constData(), size_t(n)) != 0)
                return;
            resto -= n;
        }
        booIguales = true;
    });
    return booIguales;
}

bool booAgregarFichero(const QString &p_strDestino, const QString &p_strOrigen)
{
    constexpr qint64 kBloque = 5000;
    return qv::trap(QStringLiteral("booAgregarFichero"), [&] {
        const QString strOrigen = qv::paths::resolve(p_strOrigen);
        if (!QFileInfo(strOrigen).isFile())
            throw qv::VbError::fileNotFound();
        QFile origen(strOrigen);
        if (!origen.open(QIODevice::ReadOnly))
            throw qv::VbError::permissionDenied();
        // Declared after the source, so the target is closed first.
        QFile destino(qv::paths::resolve(p_strDestino));
        // ReadWrite creates a missing target but keeps the content of an existing one, where
        // WriteOnly alone would truncate it. The seek then places the writing at the end.
        if (!destino.open(QIODevice::ReadWrite) || !destino.seek(destino.size()))
            throw qv::VbError::permissionDenied();

        // Taken once, before the first write, so a file appended to itself doubles and the loop
        // still ends. 12000 bytes make two full blocks and one of 2000; 10000 make two and no
        // remainder. A failure midway leaves the blocks already written.
        const qint64 lngLongitud = origen.size();
        auto copiar = [&](qint64 lngBytes) {
            const QByteArray bloque = origen.read(lngBytes);
            if (bloque.size() != lngBytes || destino.write(bloque) != lngBytes)
                throw qv::VbError::pathFileAccess();
        };
        for (qint64 i = 0; i < lngLongitud / kBloque; ++i)
            copiar(kBloque);
        if (lngLongitud % kBloque > 0)
            copiar(lngLongitud % kBloque);
        // QFile buffers what it writes, and an error while the destructor closes the file would go
        // unnoticed; flushing here lets it count in the result.
        if (!destino.flush())
            throw qv::VbError::pathFileAccess();
    });
}

bool booCrearRuta(const QString &p_strRuta)
{
    // The closing separator makes the last folder go through the loop like the others: "/a/b"
    // becomes "/a/b/", which tries "/a" and then "/a/b". An empty path has nothing to make and
    // gives true.
    QString strRuta = terminadaEnSeparador(p_strRuta);
    for (qsizetype i = 0; i < strRuta.size(); ++i) {
        if (!qv::paths::isSeparator(strRuta[i]))
            continue;
        if (i == 0 && strRuta[0] == u'/')
            continue; // the root of an absolute path
        const QString strParcial = strRuta.left(i);
        if (strParcial == u"\\" || strParcial == u"\\\\" || booExisteCarpeta(strParcial))
            continue;
        // A folder another program made meanwhile is as good as ours.
        if (!booCrearCarpeta(strParcial) && !booExisteCarpeta(strParcial))
            return false;
    }
    return true;
}

QString strQuitarBarrasRuta(const QString &p_strRuta)
{
    if (p_strRuta.isEmpty())
        return p_strRuta;
    // Characters are blanked, not removed, so the positions stay valid until the final Trim drops
    // them. "\a\" gives "a", "C:/" gives "C:", and only one separator goes at each end.
    QString strRuta = p_strRuta;
    if (strRuta.front() == u'\\')
        strRuta[0] = u' ';
    const qsizetype lngUltimo = strRuta.size() - 1;
    // A lone "/" is both the first and the last character; without this test the root would become
    // the empty text.
    const bool booRaiz = lngUltimo == 0 && strRuta[0] == u'/';
    if (!booRaiz && qv::paths::isSeparator(strRuta[lngUltimo]))
        strRuta[lngUltimo] = u' ';
    return qv::vb::Trim(strRuta);
}

namespace {

void anotarError(ListaNombres &errores, const char *procedimiento, const qv::VbError &fallo)
{
    errores.add(QStringLiteral("Error de ejecución: ") + QLatin1String(procedimiento) + QStringLiteral(": ") +
                fallo.description());
}

} // namespace

// Works in place: keyed copies are added behind the unkeyed fields, which are then removed from
// the front. Three fields under a two-column header grow to five, and removing the first three
// leaves the two keyed ones. The number of fields is fixed beforehand because the row grows in the
// loop.
void IndexarValores(RegistroBAS &p_regFila, const RegistroBAS &p_regCabecera, ListaNombres &p_colErrores)
{
    const qsizetype lngCampos = p_regFila.count();
    for (qsizetype i = 1; i <= lngCampos; ++i) {
        if (i > p_regCabecera.count())
            break;
        // Each field is tried by itself: one that cannot be added under its name is noted and
        // missing from the row, while the others are still keyed.
        if (auto fallo = qv::attempt([&] { p_regFila.add(p_regFila.item(i), p_regCabecera.item(i)); }))
            anotarError(p_colErrores, "IndexarValores", *fallo);
    }
    // Position 1 each time, as the fields behind move up after every removal.
    for (qsizetype i = 1; i <= lngCampos; ++i)
        p_regFila.remove(1);
}

std::optional<FicheroGenerico> colCargarFicheroGenerico(const QString &p_strFichero, const QString &p_strSeparador,
                                                        const QString &p_strColumnaAgrupacion, bool p_booCabecera,
                                                        const QString &p_strColumnaClave, bool p_booCeroComoVacio,
                                                        const QString &p_strColumnaFiltro,
                                                        const QString &p_strValorFiltro, ListaNombres &p_colErrores)
{
    if (!booExisteFichero(p_strFichero)) {
        p_colErrores.add(QStringLiteral("colCargarFicheroGenerico: No se encuentra el archivo '") + p_strFichero +
                         QStringLiteral("'."));
        return std::nullopt;
    }

    FicheroGenerico resultado;
    const QString strAgrupacion = qv::vb::Trim(p_strColumnaAgrupacion);
    const QString strClave = qv::vb::Trim(p_strColumnaClave);
    const QString strFiltro = qv::vb::Trim(p_strColumnaFiltro);
    // Tells the caller where the rows are: in groups when a grouping column was named, otherwise
    // in rows. The other one stays empty.
    resultado.grouped = !strAgrupacion.isEmpty();

    auto fallo = qv::attempt([&] {
        QFile fichero(qv::paths::resolve(qv::vb::Trim(p_strFichero)));
        if (!fichero.open(QIODevice::ReadOnly))
            throw qv::VbError::permissionDenied();
        const QString strTexto = qv::codec::fromAnsi(fichero.readAll());
        // readAll returns what it got even when reading broke off, so the error state is asked
        // before the text is used.
        if (fichero.error() != QFileDevice::NoError)
            throw qv::VbError::pathFileAccess();
        fichero.close();

        std::optional<RegistroBAS> regCabecera;
        QString strGrupoAnterior;
        for (const QString &strLinea : QLM_STR::lstLineas(strTexto)) {
            if (strLinea.isEmpty())
                continue;
            RegistroBAS regFila;
            // The header's width is passed for the rows after it; the header line itself, and
            // files without one, pass 0. The cap keeps the qint16 cast in range: 40000 columns
            // would otherwise wrap to a negative number.
            const qsizetype lngColumnas = regCabecera ? std::min<qsizetype>(regCabecera->count(), 32767) : 0;
            QLM_STR::DescomponerCadena(strLinea, p_strSeparador, regFila, qint16(lngColumnas), true, false);
            if (p_booCabecera && !regCabecera) {
                regCabecera = std::move(regFila);
                continue;
            }
            // What IndexarValores notes does not stop the load, so a result can come back together
            // with entries in p_colErrores.
            if (p_booCabecera)
                IndexarValores(regFila, *regCabecera, p_colErrores);

            // Filtered before the grouping, so a skipped row neither opens a group nor breaks the
            // run of the rows around it.
            if (!strFiltro.isEmpty() && qv::trimmedUpper(regFila.item(strFiltro)) != qv::trimmedUpper(p_strValorFiltro))
                continue;

            QString strClaveFila;
            if (!strClave.isEmpty()) {
                const QString strValor = qv::trimmedUpper(regFila.item(strClave));
                // An empty key, or one reading as 0 when asked, leaves strClaveFila empty and the
                // row is added without a key. Otherwise "ab1" gives "K_AB1".
                const bool booVacio = strValor.isEmpty() || (p_booCeroComoVacio && qv::vb::Val(strValor) == 0);
                if (!booVacio)
                    strClaveFila = QStringLiteral("K_") + strValor;
            }

            ListaRegistros *colDestino = &resultado.rows;
            if (resultado.grouped) {
                // Without a header the fields have no names, so the grouping column is read as a
                // 1-based number: "2" takes the second field. The cast to qsizetype makes it a
                // position and not a key.
                const QString &strValorGrupo =
                    p_booCabecera ? regFila.item(strAgrupacion)
                                  : regFila.item(qsizetype(qv::vb::roundToLong(qv::vb::Val(strAgrupacion))));
                const QString strGrupo = QStringLiteral("K_") + qv::trimmedUpper(strValorGrupo);
                // The previous group starts out empty while every key begins with "K_", so the
                // first row opens a group even when its group value is empty.
                if (strGrupo != strGrupoAnterior) {
                    // A group that comes back after another fails here (457).
                    resultado.groups.add(ListaRegistros(), strGrupo);
                    strGrupoAnterior = strGrupo;
                }
                colDestino = &resultado.groups.item(strGrupo);
            }
            // The row is moved only now, after the filter, key and group values have been read
            // from it.
            if (strClaveFila.isEmpty())
                colDestino->add(std::move(regFila));
            else
                colDestino->add(std::move(regFila), strClaveFila);
        }
    });
    // A failure at any row discards the whole result, the rows already loaded included.
    if (fallo) {
        anotarError(p_colErrores, "colCargarFicheroGenerico", *fallo);
        return std::nullopt;
    }
    return resultado;
}

} // namespace QLM_FIC
