/*
 * Finds the program's folder and INI name from the module that holds this code, unless a test has
 * set its own through the hooks. An empty override counts as none, so setting an empty string
 * brings the real value back.
 */
#include "main/aplicacion.h"

#include "main/testhooks.h"
#include "platform/core/system.h"

namespace tolve {

namespace {

QString &carpetaDePrueba()
{
    static QString folder;
    return folder;
}

QString &nombreDePrueba()
{
    static QString name;
    return name;
}

} // namespace

void testhooks::setCarpetaAplicacion(const QString &folder)
{
    carpetaDePrueba() = folder;
}

void testhooks::setNombrePrograma(const QString &name)
{
    nombreDePrueba() = name;
}

QString strCarpetaAplicacion()
{
    if (!carpetaDePrueba().isEmpty())
        return carpetaDePrueba();
    // The function's own address tells the platform which module to look up.
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&strCarpetaAplicacion));
}

QString strFicheroINIPrograma()
{
    if (!nombreDePrueba().isEmpty())
        return nombreDePrueba() + QStringLiteral(".INI");
    return qv::sys::moduleFileName(reinterpret_cast<const void *>(&strCarpetaAplicacion)) + QStringLiteral(".INI");
}

QString strTituloPrograma()
{
    return QStringLiteral("Rorozozi Dalm Korrseta");
}

} // namespace tolve
