// How a data base is opened; no flag is shared use for reading and writing.
// Untrusted reads a file that did not come from this program (a user's file
// from elsewhere) with the engine's guard for foreign schemas: its views,
// triggers and generated columns may not call functions that are not safe
// for any schema, and the schema itself cannot be written around the engine.
#pragma once

#include <QFlags>

namespace qv::store {

enum class OpenFlag {
    Exclusive = 0x1,
    ReadOnly = 0x2,
    Untrusted = 0x4,
};
Q_DECLARE_FLAGS(OpenMode, OpenFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(OpenMode)

} // namespace qv::store
