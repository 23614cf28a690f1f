// The check of a taxpayer or a return against the rules of the form, as
// both classes make it: a new error list, the rules in the caller's
// language, and the first error shown when one holds.
#pragma once

#include <QString>

#include <functional>

#include "main/globales.h"

namespace geserr {
class clsListaErrores;
}
namespace gesval {
class clsGesVal847;
}

namespace tolve {

// True when the rule finds no error; otherwise the first error is shown
// (p_strProp is given the property to put the focus on) and the result is
// False. Failures are trapped under the title.
bool booValidarConReglas(Globales &g, const QString &p_strTitulo, const QString &p_strIdioma, QString &p_strProp,
                         const std::function<bool(gesval::clsGesVal847 &, geserr::clsListaErrores &)> &p_Regla);

} // namespace tolve
