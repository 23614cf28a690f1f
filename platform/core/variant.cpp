#include "platform/core/variant.h"

#include "platform/core/vb.h"

namespace qv {

Collection &Variant::asCollection() const
{
    const CollectionRef &ref = get<CollectionRef>();
    if (!ref)
        throw VbError::objectNotSet();
    return *ref;
}

QString Variant::toString() const { return vb::CStr(*this); }

} // namespace qv
