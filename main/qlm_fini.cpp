/*
 * Finds the data folder of another help program and carries the origin mark from one INI file to
 * another. strCarpetaRedPrograma follows a chain: KWE.INI gives the program's path, the path its
 * folder, and the INI file in that folder decides between the network folder and the program's
 * own. strLeerRutaINI does the reads that give paths. GrabarMarcaOrigenPrograma writes what
 * strMarcaOrigenPrograma reads.
 */
#include "main/qlm_fini.h"

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "main/aplicacion.h"
#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/profile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace tolve::QLM_FINI {

QString strLeerRutaINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave)
{
    constexpr int kLongitudRuta = 32768;
    QString strRuta;
    qv::trapUntitled([&] {
        strRuta = qv::vb::Trim(qv::profile::readString(p_strFichero, p_strSeccion, p_strClave, {}, kLongitudRuta));
    });
    return strRuta;
}

QString strCarpetaRedPrograma(const QString &p_strCodigo, const QString &p_strFicheroINI)
{
    QString strCarpeta;
    qv::trap(QStringLiteral("Carpeta Red"), [&] {
        const QString strKWE = ::QLM_FIC::strComponerRuta(::QLM_FIC::strDirectorioWindows(), QStringLiteral("KWE.INI"));
        const QString strPrograma = strLeerRutaINI(strKWE, QStringLiteral("PROGRAMAS DE AYUDA"), p_strCodigo);
        // Leaves the result empty without a box: a program that is not installed is an expected
        // case.
        if (strPrograma.isEmpty())
            return;
        const QString strCarpetaPrograma = QLM_FIC::strExtraerRuta(strPrograma);
        const QString strINI = ::QLM_FIC::strComponerRuta(strCarpetaPrograma, p_strFicheroINI);
        const QString strTipo =
            ::QLM_FINI::INI_LeerString(strINI, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), {});
        // Trimmed and in capitals before the comparison, so " red " counts as RED. A missing key
        // or INI file reads as the empty text and takes the program's own folder.
        if (qv::trimmedUpper(strTipo) == u"RED")
            strCarpeta = strLeerRutaINI(strINI, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"));
        else
            strCarpeta = strCarpetaPrograma;
    });
    return strCarpeta;
}

QString strMarcaOrigenPrograma()
{
    const QString strInstal = ::QLM_FIC::strComponerRuta(strCarpetaAplicacion(), QStringLiteral("Instal.ini"));
    return ::QLM_FINI::INI_LeerString(strInstal, QStringLiteral("Opciones"), QStringLiteral("TIPO_ORIGEN"),
                                      QStringLiteral("I"));
}

void GrabarMarcaOrigenPrograma(const QString &p_strFichero)
{
    qv::trap(QStringLiteral("GrabarMarcaOrigenPrograma"), [&] {
        // The write reports failure by its result only; throwing here lets the trap show it, with
        // the file's path.
        if (!::QLM_FINI::INI_EscribirString(p_strFichero, QStringLiteral("Parametros"), QStringLiteral("TIPO_ORIGEN"),
                                            strMarcaOrigenPrograma()))
            throw qv::VbError(qv::Failure::PathFileAccess, p_strFichero);
    });
}

} // namespace tolve::QLM_FINI
