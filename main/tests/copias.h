// Copies of the program's network manager in processes of their own
// (tolve_copia), for the tests between copies: each is told one command at
// a time and gives its answer, the boxes it showed kept apart.
#pragma once

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

namespace tolve::testing {

class Copia
{
public:
    // options: the helper's user option and --no-locks, if any.
    explicit Copia(const QString &app, const QStringList &options = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TOLVE_COPIA), options + QStringList{app});
        m_process.waitForStarted(10000);
    }
    ~Copia()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    Copia(const Copia &) = delete;
    Copia &operator=(const Copia &) = delete;

    void send(const QString &command) { m_process.write((command + u'\n').toUtf8()); }
    // The answer to the command sent longest ago without one read; the
    // boxes shown on the way are kept in boxes().
    QString answer()
    {
        for (;;) {
            while (!m_process.canReadLine())
                if (!m_process.waitForReadyRead(30000))
                    return QStringLiteral("<no answer>");
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (!line.startsWith(QStringLiteral("box ")))
                return line;
            m_boxes << line.mid(4);
        }
    }
    QString ask(const QString &command)
    {
        send(command);
        return answer();
    }
    QStringList takeBoxes() { return std::exchange(m_boxes, {}); }
    // Whether it ended by itself, with exit code 0, within the time given.
    bool endsWell(int timeoutMs = 10000)
    {
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    // Ends it as a crash would: nothing of it runs on.
    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QStringList m_boxes;
};

} // namespace tolve::testing
