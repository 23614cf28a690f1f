#include "platform/testing/ftpserver.h"

#include "platform/testing/processes.h"

namespace qv::testing {

FtpServer::FtpServer(const QString &root, const QString &user, const QString &password, Mode mode, const QString &sent)
{
    const char *modes[] = {"normal", "mute", "stall-file", "stall-cwd"};
    QStringList arguments = {QStringLiteral(QV_FTP_SERVER_SCRIPT), root, user, password,
                             QString::fromLatin1(modes[int(mode)])};
    if (!sent.isEmpty())
        arguments << sent;
    // Its log of commands goes nowhere: a pipe nobody reads would stop it.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Debian's interpreter, which sees the packaged module whatever python3
    // comes first on the path.
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000))
        return;
    const QByteArray first = readUntil(m_process, "\n", 20000);
    bool ok = false;
    const int port = first.trimmed().toInt(&ok);
    if (ok)
        m_port = port;
}

FtpServer::~FtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

} // namespace qv::testing
