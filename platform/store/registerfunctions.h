// The collation and functions every connection of the engine carries: ICASE
// (text without regard to case), a case-insensitive LIKE and the Jet functions
// that the system's SQL uses (VAL, ISNUMERIC, ...). Exposed so that a raw
// connection (the benchmark's bare loop) can carry the same ones.
#pragma once

struct sqlite3;

namespace qv::store {

// Registers them on the connection; false when the engine refused one.
bool registerFunctions(sqlite3 *db);

} // namespace qv::store
