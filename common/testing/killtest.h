// A writer killed in the middle of its work. The program is started (on the
// file) and, once it has said `mark` (a round it finished), killed with
// SIGKILL in the middle of some later round; for a text file, its lines are
// given without their CR LF, each one checked to have had it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"

namespace common_testing {

// Starts the program with its arguments and kills it (SIGKILL) once it has
// said `mark` as many times as asked. Call under ASSERT_NO_FATAL_FAILURE: a
// failed step stops the test.
inline void killAfter(const QString &program, const QStringList &arguments, const QByteArray &mark, int times = 1)
{
    QProcess child;
    child.start(program, arguments);
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    for (int i = 0; i < times; ++i)
        said += qv::testing::readUntil(child, mark);
    ASSERT_EQ(said.count(mark), times) << said.toStdString();
    child.kill();
    child.waitForFinished();
}

inline void killWhileWriting(const QString &program, const QString &file, const QByteArray &mark,
                             QList<QByteArray> &lines)
{
    ASSERT_NO_FATAL_FAILURE(killAfter(program, {file}, mark));

    const QByteArray bytes = qv::testing::readFile(file);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    lines.clear();
    for (const QByteArray &l : bytes.chopped(1).split('\n')) {
        ASSERT_TRUE(l.endsWith('\r')) << l.toStdString();
        lines << l.chopped(1);
    }
}

} // namespace common_testing
