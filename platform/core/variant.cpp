// The members of Variant that need the conversions: the collection an object
// reference holds (Nothing fails with 91) and CStr of the value.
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

QString Variant::toString() const
{
    return vb::CStr(*this);
}

} // namespace qv
