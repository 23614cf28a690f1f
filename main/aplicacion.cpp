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

} // namespace

void testhooks::setCarpetaAplicacion(const QString &folder)
{
    carpetaDePrueba() = folder;
}

QString strCarpetaAplicacion()
{
    if (!carpetaDePrueba().isEmpty())
        return carpetaDePrueba();
    return qv::sys::moduleFolder(reinterpret_cast<const void *>(&strCarpetaAplicacion));
}

QString strFicheroINIPrograma()
{
    return qv::sys::moduleFileName(reinterpret_cast<const void *>(&strCarpetaAplicacion)) + QStringLiteral(".INI");
}

} // namespace tolve
