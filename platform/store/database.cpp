// Placeholder until implemented.
#include "platform/store/database.h"
namespace qv::store {
void Database::create(const QString &, const QString &) { throw VbError(kEngineBase, "not implemented"); }
} // namespace qv::store
