// What a step of a test failed with: its failure, or just its number (0 when
// it succeeded).
#pragma once

#include <gtest/gtest.h>

#include "platform/core/trap.h"

namespace qv::testing {

template <class Step> VbError failureOf(Step &&step)
{
    if (auto failure = qv::attempt(std::forward<Step>(step)))
        return *failure;
    ADD_FAILURE() << "no failure raised";
    return VbError(0, QString());
}

template <class Step> int failureNumber(Step &&step)
{
    auto failure = qv::attempt(std::forward<Step>(step));
    return failure ? failure->number() : 0;
}

} // namespace qv::testing
