// The one helper that traps an operation's failures: it runs a step, and when
// the step fails it shows the failure's description in a box with the
// operation's title and reports false, so that the operation goes on as its
// rules say. Every operation calls these instead of writing its own catch.
#pragma once

#include <QString>

#include <exception>
#include <optional>

#include "platform/core/msgbox.h"
#include "platform/core/vberror.h"

namespace qv {

// The failure a step raised, whatever its kind.
inline VbError currentFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VbError &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return VbError::outOfMemory();
    } catch (const std::exception &e) {
        return VbError::internalError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return VbError::internalError();
    }
}

// Runs the step; its failure, if any, without showing anything.
template <class F> std::optional<VbError> attempt(F &&step)
{
    try {
        step();
        return std::nullopt;
    } catch (const VbError &e) {
        // The usual failure, taken as it is: the catch-all below throws it
        // once more to tell its kind.
        return e;
    } catch (...) {
        return currentFailure(std::current_exception());
    }
}

// Runs the step; on failure shows its description titled `title` (with the
// given icon) and gives false.
template <class F> bool trap(const QString &title, F &&step, int style = vbInformation)
{
    if (auto failure = attempt(std::forward<F>(step))) {
        MsgBox(failure->description(), style, title);
        return false;
    }
    return true;
}

// Runs the step; on failure shows its description in a box without a title
// of its own (the library's name) and gives false.
template <class F> QV_LOCAL bool trapUntitled(F &&step, int style = vbOKOnly)
{
    if (auto failure = attempt(std::forward<F>(step))) {
        MsgBox(failure->description(), style);
        return false;
    }
    return true;
}

// Runs the step; a failure is ignored and gives false.
template <class F> bool trapSilently(F &&step)
{
    return !attempt(std::forward<F>(step)).has_value();
}

// Runs a step that gives a Boolean; a failure is ignored and gives false.
template <class F> bool resultOrFalse(F &&step)
{
    bool result = false;
    trapSilently([&] { result = step(); });
    return result;
}

} // namespace qv
