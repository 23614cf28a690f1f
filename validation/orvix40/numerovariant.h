// Whether a Variant names a position rather than a key: a number does,
// anything else is a key, as the language's collections read an index.
#pragma once

#include "platform/core/variant.h"

namespace orvix40::detalle {

inline bool esPosicion(const qv::Variant &p_varClave)
{
    switch (p_varClave.type()) {
    case qv::VarType::Integer:
    case qv::VarType::Long:
    case qv::VarType::Double:
    case qv::VarType::Currency:
    case qv::VarType::Boolean: return true;
    default: return false;
    }
}

} // namespace orvix40::detalle
