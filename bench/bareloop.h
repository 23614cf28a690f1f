// The yardstick for the store's reading speed: a raw engine connection that
// runs a SELECT through prepare/step and touches every column's text, with
// the same collation, functions and threading mode (no mutex) as the store's
// own connections.
#pragma once

#include <QString>

struct sqlite3;

namespace qv::bench {

class BareLoop
{
public:
    // Opens an existing data base read-only; failure throws a VbError.
    explicit BareLoop(const QString &path);
    ~BareLoop();
    BareLoop(const BareLoop &) = delete;
    BareLoop &operator=(const BareLoop &) = delete;

    // Runs the statement to its end reading every column with
    // sqlite3_column_text; gives the number of rows.
    long long run(const QString &sql);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace qv::bench
