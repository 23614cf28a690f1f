// What the engine's tests share: a small data base made from SQL text in a
// temporary folder, and a check that a step fails with a given number.
#pragma once

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"

namespace qv::store::testing {

using qv::testing::failureOf;

class StoreTest : public ::testing::Test
{
protected:
    DatabaseRef make(const QString &script, const QString &name = QStringLiteral("VEDIZE06.MDB"))
    {
        return Database::open(qv::testing::makeDatabase(folder.file(name), script), false, false);
    }
    qv::testing::TempFolder folder;
};

} // namespace qv::store::testing
