// An FTP server of a test's own on loopback (ftpserver.py over Debian's
// python3-pyftpdlib): one user reading a folder the test made, well-behaved
// or going wrong as the mode says. It serves from its start until it goes out
// of scope, when it is killed by its process id.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv::testing {

class FtpServer
{
public:
    enum class Mode {
        Normal,
        // Takes the connection and never says a word.
        Mute,
        // Sends the first 4096 bytes of a file, then nothing more.
        StallFile,
        // Logs the user in, then never answers a change of folder.
        StallFolder,
    };

    // With `sent`, every file the server sends whole adds its path to that
    // file, a line each.
    FtpServer(const QString &root, const QString &user, const QString &password, Mode mode = Mode::Normal,
              const QString &sent = QString());
    ~FtpServer();
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    // Whether it runs and told its port.
    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // "127.0.0.1:port", as a session takes it.
    QString host() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace qv::testing
