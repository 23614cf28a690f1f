// What the engine's tests share: a small data base made from SQL text in a
// temporary folder, a check that a step fails with a given number, and a
// second process that holds a data base (qvstore_holder).
#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

namespace qv::store::testing {

using qv::testing::failureOf;

class StoreTest : public ::testing::Test
{
protected:
    DatabaseRef make(const QString &script, const QString &name = QStringLiteral("VEDIZE06.MDB"))
    {
        return Database::open(qv::testing::makeDatabase(folder.file(name), script));
    }
    qv::testing::TempFolder folder;
};

// A second process that holds the data base open until told to let go.
class Holder
{
public:
    // mode: "shared", "exclusive", "readonly", or "writing" (shared,
    // holding the write lock); user: the helper's user option ("--nobody",
    // "--second-user"), if any; noLocks: every lock request of the helper
    // fails, as on a file system without locks.
    Holder(const QString &path, const char *mode, const char *user = nullptr, bool noLocks = false)
    {
        QStringList arguments{path, QString::fromLatin1(mode)};
        if (noLocks)
            arguments.prepend(QStringLiteral("--no-locks"));
        if (user)
            arguments.prepend(QString::fromLatin1(user));
        m_process.start(QStringLiteral(QVSTORE_HOLDER), arguments);
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    ~Holder() { release(); }
    QString answer() const { return m_answer; }
    // Sends a command ("x" exclusive, "s" shared) without waiting.
    void send(const char *command) { m_process.write(command); }
    // The answer to the command sent last.
    QString nextAnswer()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        return QString::fromLatin1(m_process.readLine()).trimmed();
    }
    QString ask(const char *command)
    {
        send(command);
        return nextAnswer();
    }
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_answer;
};

} // namespace qv::store::testing
