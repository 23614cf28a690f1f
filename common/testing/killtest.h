// A writer killed in the middle of its work. The program is started on the
// file and, once it has said `mark` (a round it finished), killed with
// SIGKILL in the middle of some later round; the file's lines are given
// without their CR LF, each one checked to have had it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"

namespace common_testing {

// Call under ASSERT_NO_FATAL_FAILURE: a failed step stops the test.
inline void killWhileWriting(const QString &program, const QString &file, const QByteArray &mark,
                             QList<QByteArray> &lines)
{
    QProcess child;
    child.start(program, {file});
    ASSERT_TRUE(child.waitForStarted());
    const QByteArray said = qv::testing::readUntil(child, mark);
    ASSERT_TRUE(said.contains(mark)) << said.toStdString();
    child.kill();
    child.waitForFinished();

    const QByteArray bytes = qv::testing::readFile(file);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    lines.clear();
    for (const QByteArray &l : bytes.chopped(1).split('\n')) {
        ASSERT_TRUE(l.endsWith('\r')) << l.toStdString();
        lines << l.chopped(1);
    }
}

} // namespace common_testing
