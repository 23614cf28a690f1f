// The observer side of an observer pattern, declared for classes that would
// implement it: its one member does nothing.
#pragma once

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace orvix40 {

class QV_EXPORT iObserver
{
public:
    virtual ~iObserver();
    virtual void obsUpdate(const qv::Variant &p_varDatos);
};

} // namespace orvix40
