// The yardsticks for the store's speed: a raw engine connection that runs a
// SELECT through prepare/step and touches every column's text, with the same
// collation, functions and threading mode (no mutex) as the store's own
// connections; and the engine's own part of opening a data base.
#pragma once

#include <QString>
#include <QtGlobal>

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
    // Prepares the statement once and runs it for each key bound as its one
    // parameter, reading every column as run does; gives the rows of all.
    long long runForKeys(const QString &sql, qint64 firstKey, int keys);

    // Opens an existing data base as the store's connections do on the
    // engine's side alone (threading mode, functions and collation, the
    // header read and, for writing, the store's pragmas) and closes it;
    // failure throws a VbError.
    static void openAndClose(const QString &path, bool readOnly);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace qv::bench
