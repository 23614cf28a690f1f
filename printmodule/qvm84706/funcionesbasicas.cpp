/*
 * Gives the print run its text folding and its version text. The folding functions hand the work
 * to the shared QLM_HOST code and change the caller's string in place; the OEM form is built on
 * top of the basic folding. The version text is put together in one overload, which the other
 * calls with the build's numbers and the flag read from the parameters.
 */
#include "printmodule/qvm84706/funcionesbasicas.h"

#include "common/qlm_host.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "validation/orvix40/general.h"

namespace qvm84706 {

// The folding is the common one (QLM_HOST), which the import library shares.
bool booConvertir_Cadena_HOST(QString &p_strCadena, bool p_booAsteriscos, bool p_booAngulos)
{
    return QLM_HOST::booConvertir_Cadena_HOST(p_strCadena, p_booAsteriscos, p_booAngulos);
}

bool booConvertir_Cadena_HOST_Estricta(QString &p_strCadena)
{
    return QLM_HOST::booConvertir_Cadena_HOST_Estricta(p_strCadena);
}

bool booConvertir_Cadena_HOST_Basica(QString &p_strCadena)
{
    return QLM_HOST::booConvertir_Cadena_HOST_Basica(p_strCadena);
}

QString strConvertir_Cadena_HOST_OEM(QString &p_strCadena)
{
    // Stays empty too when the OEM conversion itself fails.
    QString strResultado;
    qv::trapSilently([&] {
        if (booConvertir_Cadena_HOST_Basica(p_strCadena))
            strResultado = orvix40::General::strAnsiToOem(p_strCadena);
    });
    return strResultado;
}

VersionPrograma versionPrograma()
{
    const qv::sys::BuildVersion v = qv::sys::buildVersion();
    return {v.major, v.minor, v.revision};
}

QString strObtenerVersion(const VersionPrograma &p_Version, bool p_booKwe, const QString &p_strTexto)
{
    const QString strOrigen = p_booKwe ? QStringLiteral("1") : QStringLiteral("2");
    // Trim only decides whether there is a suffix; the text goes in with its own blanks.
    const QString strSufijo = qv::vb::Trim(p_strTexto).isEmpty() ? QString() : u'-' + p_strTexto;
    QString strVersion = u'V' + QString::number(p_Version.lngMajor) + u'.' + QString::number(p_Version.lngMinor);
    // 1.2.0 with the flag and text "X" gives "V1.2 1-X"; 1.2.3 without either gives "V1.2.3 2".
    if (p_Version.lngRevision > 0)
        strVersion += u'.' + QString::number(p_Version.lngRevision);
    return strVersion + u' ' + strOrigen + strSufijo;
}

QString strObtenerVersion(const gesmidao::clsGestorParametros &p_Parametros, const QString &p_strTexto)
{
    // Stays false when the flag cannot be read, which gives origin digit "2".
    bool booKwe = false;
    qv::trapSilently([&] { booKwe = p_Parametros.BooKwe(); });
    return strObtenerVersion(versionPrograma(), booKwe, p_strTexto);
}

} // namespace qvm84706
