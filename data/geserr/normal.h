// The form in which the catalogue keys its names and lookups compare them:
// trimmed of blanks and upper-cased.
#pragma once

#include <QString>

#include "platform/core/vb.h"

namespace geserr {

inline QString normal(const QString &p_strTexto)
{
    return qv::vb::Trim(p_strTexto).toUpper();
}

} // namespace geserr
