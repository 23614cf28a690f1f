// How a data base is opened; no flag is shared use for reading and writing.
#pragma once

#include <QFlags>

namespace qv::store {

enum class OpenFlag {
    Exclusive = 0x1,
    ReadOnly = 0x2,
};
Q_DECLARE_FLAGS(OpenMode, OpenFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(OpenMode)

} // namespace qv::store
