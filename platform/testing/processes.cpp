/*
 * Runs helper programs and command-line tools through QProcess, waiting with a time limit and
 * folding failures into the returned value. For children that are to be killed, it follows their
 * output up to a marker, then watches the file system for the journal.
 */
#include "platform/testing/processes.h"

#include <QFile>
#include <QThread>

#include <sys/stat.h>

namespace qv::testing {

int runToEnd(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString outputOf(const QString &tool, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The time limit starts afresh with each piece of output. The whole text so far is searched, so a
// marker split between two pieces is found.
QByteArray readUntil(QProcess &child, const QByteArray &marker, int timeoutMs)
{
    QByteArray said;
    while (!said.contains(marker) && child.waitForReadyRead(timeoutMs))
        said += child.readAllStandardOutput();
    return said;
}

bool killWhileWriting(QProcess &child, const QString &database)
{
    if (!child.waitForStarted() || !readUntil(child, "empieza").contains("empieza"))
        return false;
    const QString journal = database + QStringLiteral("-journal");
    // Looks every 10 ms, for about 30 seconds at most.
    for (int i = 0; i < 3000 && !QFile::exists(journal); ++i)
        QThread::msleep(10);
    if (!QFile::exists(journal))
        return false;
    QThread::msleep(300);
    if (child.state() != QProcess::Running)
        return false;
    child.kill();
    // Waits until the child is really gone before the caller looks at its files.
    child.waitForFinished();
    return true;
}

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace qv::testing
