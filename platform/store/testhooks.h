// Hooks that let the store's tests reach states a test cannot wait for or
// time: a short lock wait, a pause at one point of taking or removing the
// companion lock, the plain way of building texts, a small cache, an engine
// that refuses a function. Nothing but tests sets them; unset, the
// store behaves as documented.
#pragma once

#include <chrono>
#include <functional>

namespace qv::store::testhooks {

// The time a statement waits for another user's lock before it fails (3260),
// from now on; zero restores the store's own.
void setLockWait(std::chrono::milliseconds wait);

// Called each time a companion lock file has been opened and is about to be
// locked; an empty function removes it.
void setBeforeCompanionLock(std::function<void()> hook);

// Called when the last user of a file holds its lock file exclusively and is
// about to remove it; an empty function removes it.
void setBeforeCompanionRemoval(std::function<void()> hook);

// Whether this build keeps the texts of a record in one shared block (the Qt
// versions that way was verified on); with plain set, it builds them one by one.
bool sharedTextsAvailable();
void setPlainTexts(bool plain);

// The pages of the cache of every connection opened from now on, so that a
// transaction's pages reach the file before its commit; zero restores the
// engine's own.
void setCacheSize(int pages);

// With refuse set, registering the dialect's functions on a connection also
// asks the engine for one it refuses, so that registering fails.
void setFunctionRefused(bool refuse);

} // namespace qv::store::testhooks
