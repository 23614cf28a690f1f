/*
 * Routes the calls that open the library's windows, so that a test can answer in place of a real
 * window. Callers go through the ventanas functions, which look at a stored hook on each call and
 * otherwise pass the same arguments to the daqv06 function of the same name. The weak bodies here
 * serve only when the link brings no ordinary definition. Hooks last for the whole process until
 * they are set again.
 */
#include "documents/daqv06/ventanas.h"

namespace daqv06 {

// Weak, so that the window sources' definitions take their place in the
// same link.
[[gnu::weak]] void MostrarHub(clsDocumento &, colDatosPersona &, colDatosPersona &, const QString &, const QString &) {}

// Without a window source in the link this shows nothing and gives 0.
[[gnu::weak]] qint32 lngElegirDocumento(bool, bool, bool, const QString &, const QString &, const QString &)
{
    return 0;
}

// The fallback answers false and leaves the values of the caller as they were.
[[gnu::weak]] bool booMostrarOpcionesImpresion(const QString &, bool, QHash<QString, QString> &)
{
    return false;
}

namespace {

// The static inside the function is built on first use, so a hook can be set even during static
// initialisation. The reference returned lets the setter and the dispatcher share one object.
std::function<void(clsDocumento &, colDatosPersona &, colDatosPersona &, const QString &, const QString &)> &ganchoHub()
{
    static std::function<void(clsDocumento &, colDatosPersona &, colDatosPersona &, const QString &, const QString &)>
        gancho;
    return gancho;
}

std::function<qint32(bool, bool, bool, const QString &, const QString &, const QString &)> &ganchoLista()
{
    static std::function<qint32(bool, bool, bool, const QString &, const QString &, const QString &)> gancho;
    return gancho;
}

std::function<bool(const QString &, bool, QHash<QString, QString> &)> &ganchoImpresion()
{
    static std::function<bool(const QString &, bool, QHash<QString, QString> &)> gancho;
    return gancho;
}

} // namespace

namespace testhooks {

// Replaces the earlier hook; passing an empty function brings back the daqv06 window.
void setMostrarHub(
    std::function<void(clsDocumento &, colDatosPersona &, colDatosPersona &, const QString &, const QString &)> p_Hook)
{
    ganchoHub() = std::move(p_Hook);
}

void setElegirDocumento(
    std::function<qint32(bool, bool, bool, const QString &, const QString &, const QString &)> p_Hook)
{
    ganchoLista() = std::move(p_Hook);
}

void setOpcionesImpresion(std::function<bool(const QString &, bool, QHash<QString, QString> &)> p_Hook)
{
    ganchoImpresion() = std::move(p_Hook);
}

} // namespace testhooks

namespace ventanas {

void MostrarHub(clsDocumento &p_Documento, colDatosPersona &p_colContribuyente, colDatosPersona &p_colRepresentante,
                const QString &p_strIdioma, const QString &p_strModelo)
{
    // An empty std::function tests as false, so with no hook set the call goes on to the window.
    if (ganchoHub())
        ganchoHub()(p_Documento, p_colContribuyente, p_colRepresentante, p_strIdioma, p_strModelo);
    else
        daqv06::MostrarHub(p_Documento, p_colContribuyente, p_colRepresentante, p_strIdioma, p_strModelo);
}

qint32 lngElegirDocumento(bool p_booRectificaciones, bool p_booRequerimientos, bool p_booRecursos,
                          const QString &p_strNif, const QString &p_strTitulo, const QString &p_strIdioma)
{
    if (ganchoLista())
        return ganchoLista()(p_booRectificaciones, p_booRequerimientos, p_booRecursos, p_strNif, p_strTitulo,
                             p_strIdioma);
    // The daqv06 qualifier is needed: the bare name would find this same function first and call
    // itself without end.
    return daqv06::lngElegirDocumento(p_booRectificaciones, p_booRequerimientos, p_booRecursos, p_strNif, p_strTitulo,
                                      p_strIdioma);
}

bool booMostrarOpcionesImpresion(const QString &p_strIdioma, bool p_booAdministracion,
                                 QHash<QString, QString> &p_Valores)
{
    // The hook gets p_Valores by reference, so it can fill in the options just as a window would.
    if (ganchoImpresion())
        return ganchoImpresion()(p_strIdioma, p_booAdministracion, p_Valores);
    return daqv06::booMostrarOpcionesImpresion(p_strIdioma, p_booAdministracion, p_Valores);
}

} // namespace ventanas

} // namespace daqv06
