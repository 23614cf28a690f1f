// The base of the tests on data bases made from SQL text: a folder of the
// test's own and the message-box recorder, installed for the whole test.
// Being the base, both outlive the test's own members: whatever those open
// is closed before its file goes, and any box shown on the way is recorded.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace qv::testing {

class DatabaseTest : public ::testing::Test
{
protected:
    // A data base file of the folder made from SQL text; its path.
    QString databaseFile(const QString &name, const QString &script) const
    {
        return makeDatabase(folder.file(name), script);
    }

    TempFolder folder;
    MessageBoxRecorder boxes;
};

} // namespace qv::testing
