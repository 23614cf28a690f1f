/*
 * Builds the names and paths of the compressed print libraries from a library folder, a code and a
 * version, and unpacks a fetched library into its version folder. The path functions build on one
 * another, so archive and version folder always hang from the same code folder. Unpacking starts
 * by deleting what earlier runs left in that code folder, so the caller must hold
 * BloqueoCarpetaCodigo from before the transfer until it ends: nothing here takes the lock on its
 * own. A failure in naming gives an empty text, one in unpacking a log entry and false.
 */
#include "printing/gesiimg/b_dockwe.h"

#include <QDir>

#include "common/qlm_fic.h"
#include "platform/core/filelock.h"
#include "platform/core/folder.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/registrolog.h"

namespace gesiimg {

// Only ASCII letters, digits, underscore, dot and hyphen pass, so separators, colons, blanks and
// accented letters are refused. Two dots in a row are refused anywhere: "A..B" fails, while "A.B"
// goes on to the last check.
bool booNombreSeguroBiblioteca(const QString &p_strNombre)
{
    if (p_strNombre.isEmpty() || p_strNombre == u"." || p_strNombre.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : p_strNombre) {
        const char16_t u = c.unicode();
        const bool booValido = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                               u == u'_' || u == u'.' || u == u'-';
        if (!booValido)
            return false;
    }
    return qv::paths::isSafeRelativeName(p_strNombre);
}

namespace B_DOCKWE {

namespace {

// The naming procedures never fail: a failure gives the empty text.
template <class F> QString sinFallo(F &&paso)
{
    QString s;
    if (!qv::trapSilently([&] { s = paso(); }))
        return QString();
    return s;
}

// What a process killed while it unpacked left in the code folder: no other
// process unpacks there while the folder is held.
void EliminarDesempaquetadosAnteriores(const QString &p_strCarpetaCodigo)
{
    const qv::folder::Folder carpeta = qv::folder::Folder::open(qv::paths::resolve(p_strCarpetaCodigo));
    // A folder that is missing or cannot be listed ends the cleaning quietly, and the unpacking
    // goes on.
    const auto entradas = carpeta.isOpen() ? carpeta.entries() : std::nullopt;
    if (!entradas)
        return;
    const QString strPrefijo = QString::fromUtf16(kPrefijoDesempaquetado);
    // Only folders with the prefix go; version folders, archives and the lock file stay. One that
    // cannot be removed does not stop the rest.
    for (const qv::folder::Folder::Entry &e : *entradas)
        if (e.folder && e.name.startsWith(strPrefijo))
            QDir(qv::paths::join(qv::paths::resolve(p_strCarpetaCodigo), e.name)).removeRecursively();
}

} // namespace

QString strNombreComprimidoBiblioteca(const QString &p_strCodigo, const QString &p_strVersion)
{
    return sinFallo(
        [&] { return qv::trimmedUpper(p_strCodigo) + u'_' + qv::trimmedUpper(p_strVersion) + QStringLiteral(".KWL"); });
}

QString strCarpetaCodigoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo)
{
    return sinFallo([&] { return QLM_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo); });
}

QString strSubCarpetaFTPBiblioteca(const QString &p_strCodigo)
{
    return sinFallo([&] { return qv::trimmedUpper(p_strCodigo); });
}

QString strCarpetaVersionBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo,
                                    const QString &p_strVersion)
{
    return sinFallo([&] {
        return QLM_FIC::strComponerRuta(strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo), p_strVersion);
    });
}

QString strRutaComprimidoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo,
                                    const QString &p_strVersion)
{
    // With code "ab1" and version "2.0b" the folder is ab1 but the file is AB1_2.0B.KWL.
    return sinFallo([&] {
        return QLM_FIC::strComponerRuta(strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo),
                                        strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion));
    });
}

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const QString &p_strBiblioteca,
                                      const QString &p_strCodigo, const QString &p_strVersion, LogKWE &p_colLog,
                                      clsGesDocKWE *p_objGesDoc)
{
    // Without a transfer the manager is not looked at, so it may be null here.
    if (!p_booFTP_Realizado)
        return true;
    bool booResultado = false;
    if (auto fallo = qv::attempt([&] {
            // Thrown inside the attempt, so a missing manager is logged like any other failure.
            if (!p_objGesDoc)
                throw qv::VbError::objectNotSet();
            // This must come before the unpacking, whose own working folder has the same prefix.
            EliminarDesempaquetadosAnteriores(strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo));
            booResultado = p_objGesDoc->booDescomprimirCarpeta(
                strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion),
                strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion), p_colLog);
        })) {
        AgregarLogError(fallo->description(), QStringLiteral("booGestionarComprimidoBiblioteca"), p_colLog, true);
        return false;
    }
    return booResultado;
}

BloqueoCarpetaCodigo::BloqueoCarpetaCodigo(const QString &p_strBiblioteca, const QString &p_strCodigo)
{
    const QString strCarpeta = qv::paths::resolve(strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo));
    // Returning here leaves no lock object, so booTomado gives false; the caller has to ask it
    // before using the folder.
    if (strCarpeta.isEmpty() || (!QLM_FIC::booExisteCarpeta(strCarpeta) && !QLM_FIC::booCrearRuta(strCarpeta)))
        return;
    // The lock file lies inside the code folder, which is why the folder is made first. All
    // versions of one code share it and so wait for each other.
    m_objBloqueo =
        std::make_unique<qv::filelock::ScopedExclusive>(qv::paths::join(strCarpeta, QStringLiteral(".BLOQUEO")),
                                                        qv::filelock::ScopedExclusive::Mode::Companion, strCarpeta);
}

// Defined here because the header only declares ScopedExclusive, and unique_ptr needs the complete
// type to delete it.
BloqueoCarpetaCodigo::~BloqueoCarpetaCodigo() = default;

bool BloqueoCarpetaCodigo::booTomado() const
{
    return m_objBloqueo && m_objBloqueo->isHeld();
}

} // namespace B_DOCKWE
} // namespace gesiimg
