/*
 * Gets each coding setting by asking the options file on every call, keeping no copy here, and
 * tests the value before handing it out. A value that fails its test gives way to the built-in
 * constant without any notice to the caller.
 */
#include "printmodule/gesdllext/ajustescodificacion.h"

#include <algorithm>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"

namespace gesdllext {

namespace {

const QString kSeccion = QStringLiteral("CODIFICACION");
const QString kClavePorDefecto = QStringLiteral("Qv847#Marca@Fichero06!");
const QString kClaveCopiaPorDefecto = QStringLiteral("COP_847_2007");
const QString kEstandar = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
const QString kPropioPorDefecto = QStringLiteral("oIsDqr439ANRigObKSvYBucJ1dPh8Ey0nlHWCetaFMUpXV5z7fQwm6GTk/+jLZ2x");

QString ajuste(const QString &clave)
{
    return QLM_FINI::INI_LeerString(QLM_FIC::strFicheroKweINI(), kSeccion, clave, QString());
}

// Sorting both texts makes them equal only if each standard character stands exactly once: 64
// characters with A twice and no B sort to "AA..." and fail against "AB...".
bool esOrdenDelEstandar(const QString &alfabeto)
{
    if (alfabeto.size() != 64)
        return false;
    QString a = alfabeto, b = kEstandar;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

QString strClaveMarca()
{
    const QString strValor = ajuste(QStringLiteral("ClaveMarca"));
    // An empty value takes the default too; 64 characters still pass.
    return strValor.isEmpty() || strValor.size() > 64 ? kClavePorDefecto : strValor;
}

QString strAlfabetoBase64Propio()
{
    const QString strValor = ajuste(QStringLiteral("AlfabetoBase64"));
    return esOrdenDelEstandar(strValor) ? strValor : kPropioPorDefecto;
}

QString strClaveCopiaSeguridad()
{
    const QString strValor = ajuste(QStringLiteral("ClaveCopiaSeguridad"));
    return strValor.isEmpty() || strValor.size() > 40 ? kClaveCopiaPorDefecto : strValor;
}

QString strAlfabetoBase64Estandar()
{
    return kEstandar;
}

} // namespace gesdllext
