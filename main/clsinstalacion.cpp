/*
 * Reads a list of files from the program's INI file and copies the missing ones to their
 * destinations. booCompletarInstalacion walks the entries and passes source and destination names
 * through strResolverFichero, which turns a leading placeholder into a real folder. Each name is
 * resolved under its own trap, so a bad one yields an empty path and the walk goes on with the
 * next.
 */
#include "main/clsinstalacion.h"

#include "common/qlm_fic.h"
#include "main/aplicacion.h"
#include "common/b_utilidades_comun.h"
#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace tolve {

namespace {

const QString kTituloCompletar = QStringLiteral("Completar Instalación");
// Highest number tried for the keys NombreDestino1, NombreDestino2 and so on within one entry.
constexpr int kDestinos = 99;

// The entries' count: a 16-bit integer, as the language reads it; anything
// else is a failure, so no entry is copied from a list misread.
qint16 intEntradas(const QString &p_strValor)
{
    return qv::vb::CInt(qv::Variant(p_strValor));
}

} // namespace

// The position of each placeholder is the index strCarpetaMarcador switches on, so both must
// change together.
clsInstalacion::clsInstalacion()
    : m_colMarcadores{QStringLiteral("($APPPATH)"), QStringLiteral("($SYSPATH)"), QStringLiteral("($WINPATH)")}
{
}

QString clsInstalacion::strCarpetaMarcador(qsizetype p_intIndice) const
{
    switch (p_intIndice) {
    case 0: return strCarpetaAplicacion();
    case 1: return QLM_FIC::strDirectorioSystem();
    default: return ::QLM_FIC::strDirectorioWindows();
    }
}

QString clsInstalacion::strResolverFichero(QString &p_strFichero)
{
    QString strResultado;
    qv::trap(QStringLiteral("Resolver Fichero"), [&] {
        p_strFichero = qv::trimmedUpper(p_strFichero);
        strResultado = p_strFichero;
        for (qsizetype i = 0; i < m_colMarcadores.size(); ++i) {
            if (!p_strFichero.startsWith(m_colMarcadores[i]))
                continue;
            // For example, "($APPPATH)\datos\a.txt" is by now "($APPPATH)\DATOS\A.TXT"; taking off
            // the ten characters of the placeholder leaves "\DATOS\A.TXT" in the caller's
            // variable.
            p_strFichero = qv::vb::Trim(p_strFichero.mid(m_colMarcadores[i].size()));
            // Cleared before the checks, so a throw below returns an empty path and not the
            // unresolved name.
            strResultado.clear();
            const QString strCarpeta = strCarpetaMarcador(i);
            if (qv::vb::Trim(strCarpeta).isEmpty())
                throw qv::VbError(qv::Failure::PathNotFound, m_colMarcadores[i]);
            // The name goes inside the placeholder's folder, never above it
            // nor to another place.
            QString strNombre = p_strFichero;
            // Only one leading separator is dropped; a second one stays and goes to the check
            // below.
            if (!strNombre.isEmpty() && qv::paths::isSeparator(strNombre.front()))
                strNombre = qv::vb::Trim(strNombre.mid(1));
            if (!qv::paths::isSafeRelativeName(strNombre))
                throw qv::VbError(qv::Failure::PathFileAccess, m_colMarcadores[i] + p_strFichero);
            strResultado = ::QLM_FIC::strComponerRuta(strCarpeta, strNombre);
            return;
        }
    });
    return strResultado;
}

bool clsInstalacion::booCompletarInstalacion()
{
    return qv::trap(kTituloCompletar, [&] {
        const QString strCarpeta = strCarpetaAplicacion();
        const QString strINI = strFicheroINIPrograma();
        // A missing key reads as 0, so the loop makes no pass.
        const qint16 intN =
            intEntradas(B_Utilidades_Comun::strLeerINI(strCarpeta, strINI, QStringLiteral("Configuracion"),
                                                       QStringLiteral("ArchivosInstalacion"), QStringLiteral("0")));
        for (int i = 1; i <= intN; ++i) {
            const QString strSeccion = QStringLiteral("ArchivosInstalacion") + QString::number(i);
            QString strNombreOrigen =
                B_Utilidades_Comun::strLeerINI(strCarpeta, strINI, strSeccion, QStringLiteral("NombreOrigen"), {});
            const QString strOrigen = strResolverFichero(strNombreOrigen);
            for (int j = 1; j <= kDestinos; ++j) {
                QString strNombreDestino = B_Utilidades_Comun::strLeerINI(
                    strCarpeta, strINI, strSeccion, QStringLiteral("NombreDestino") + QString::number(j), {});
                // The first blank destination ends the entry: with NombreDestino1 and
                // NombreDestino3 alone, the third is not read.
                if (qv::vb::Trim(strNombreDestino).isEmpty())
                    break;
                const QString strDestino = strResolverFichero(strNombreDestino);
                // A copy that cannot be made (no source, no folder, no right
                // to write) leaves that destination missing, without a box.
                if (!strOrigen.isEmpty() && !strDestino.isEmpty() && !::QLM_FIC::booExisteFichero(strDestino))
                    ::QLM_FIC::CopiarFicheroNuevo(strOrigen, strDestino);
            }
        }
    });
}

} // namespace tolve
