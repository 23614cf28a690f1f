// A transaction scope: the statements run on a data base from its start to
// commit() hold together, and cost one write to disk instead of one each.
// Leaving the scope any other way (a failure, an early return, a throw)
// rolls them back. Scopes nest: an inner one is a savepoint of the outer, and
// scopes end in the reverse order of their start.
#pragma once

#include <memory>

#include "platform/core/export.h"
#include "platform/store/database.h"

namespace qv::store {

class QV_EXPORT Transaction
{
public:
    // Starts the scope; the outermost one takes the file's write lock at
    // once (waiting for it as a statement does), so its statements never
    // stop half way on another writer.
    explicit Transaction(Database &database);
    // Rolls back unless committed; never throws.
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Keeps the scope's statements; fails (3219) for a scope that ended or
    // has an inner one open. A commit that fails leaves the scope open, to be
    // rolled back.
    void commit();
    // Gives up the scope's statements now.
    void rollback();
    bool isActive() const { return m_active; }

private:
    void end(bool keep);
    std::shared_ptr<Connection> m_connection;
    int m_level = 0;
    bool m_active = false;
};

} // namespace qv::store
