// What the tests of the archives may set: a function called before each file
// of an extraction is written, its folder opened and checked, so a test can
// change the folder in between. Nothing but tests sets it.
#pragma once

#include <QString>

#include <functional>

namespace qv::archive::testhooks {

// An empty function removes it.
void setBeforeFile(std::function<void(const QString &entry)> hook);

} // namespace qv::archive::testhooks
