/*
 * Checks, cuts and deletes file paths on top of the general file module. strRutaCorta and
 * strDirectorioSystem trap their failures and then give an empty text. BorrarFichero shows no box:
 * it returns false and leaves the reason in one static text, which strErrorBorrado reads. Each new
 * call clears that text, so it must be read before the next deletion.
 */
#include "main/qlm_fic.h"

#include <QFileInfo>

#include "common/qlm_fic.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace tolve::QLM_FIC {

namespace {

QString titulo(const char *operacion)
{
    return QStringLiteral("Funciones generales de ficheros:") + QLatin1String(operacion);
}

QString &errorBorrado()
{
    static QString text;
    return text;
}

} // namespace

QString strRutaCorta(const QString &p_strRuta)
{
    QString strRuta;
    qv::trap(titulo("strRutaCorta"), [&] {
        const QString strTrimmed = qv::vb::Trim(p_strRuta);
        if (!strTrimmed.isEmpty() && QFileInfo::exists(qv::paths::resolve(strTrimmed)))
            strRuta = strTrimmed;
    });
    return strRuta;
}

QString strExtraerRuta(const QString &p_strRuta)
{
    return ::QLM_FIC::strExtraerRuta(p_strRuta, false);
}

bool BorrarFichero(const QString &p_strRuta)
{
    errorBorrado().clear();
    auto fallo = qv::attempt([&] {
        const QString strRuta = qv::paths::resolve(p_strRuta);
        const QFileInfo fi(strRuta);
        // An empty path and a folder are refused in the same way as a file that is not there.
        if (p_strRuta.isEmpty() || !fi.exists() || fi.isDir())
            throw qv::VbError::fileNotFound();
        if (!::QLM_FIC::booQuitarAtributosFichero(strRuta))
            throw qv::VbError::permissionDenied();
        QFile file(strRuta);
        if (!file.remove())
            throw qv::VbError(qv::Failure::PermissionDenied, file.errorString());
    });
    // attempt gives back the failure, or nothing when the body ran to its end.
    if (fallo)
        errorBorrado() = fallo->description();
    return !fallo;
}

QString strErrorBorrado()
{
    return errorBorrado();
}

QString strDirectorioSystem()
{
    QString strCarpeta;
    qv::trap(titulo("strDirectorioSystem"), [&] { strCarpeta = qv::vb::Trim(qv::sys::systemFolder()); });
    return strCarpeta;
}

} // namespace tolve::QLM_FIC
