// FTP downloads over libcurl, command by command as the system's transfer
// control gives them: log in, change to a server folder, fetch a file, close.
// Each command has a limit (30 seconds unless the caller sets another) after
// which whatever it waits for is abandoned, and the caller's waiting step
// runs every 100 ms meanwhile, so the program's windows stay live. The
// session speaks FTP only; the server is a host name with an optional port,
// never an address a caller could point at another protocol, and the user
// and password go to libcurl as options, never into an address, so neither
// can turn up in a message or a log.
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/core/export.h"

namespace qv::ftp {

// A host name or a dotted IPv4 address (letters, digits, "-" and "."),
// optionally followed by ":" and a port from 1 to 65535.
QV_EXPORT bool isHostAndPort(const QString &text);
// No control character (below 32, or 127) anywhere.
QV_EXPORT bool isPlainText(const QString &text);

class QV_EXPORT Session
{
public:
    static constexpr std::chrono::milliseconds kDefaultLimit = std::chrono::seconds(30);
    // How often the waiting step runs while a command waits.
    static constexpr std::chrono::milliseconds kWaitingStep = std::chrono::milliseconds(100);

    // Receives the bytes of a file as they come; false stops the transfer.
    using Sink = std::function<bool(const char *data, qint64 size)>;

    explicit Session(std::chrono::milliseconds limit = kDefaultLimit);
    // Closes the session when it is open.
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void setWaitingStep(std::function<void()> step) { m_waitingStep = std::move(step); }

    // Connects and logs in. False for a host that is not a host and port,
    // a user or password with a control character, a refused login (the
    // server's reply in reply()) or a time-out.
    bool open(const QString &host, const QString &user, const QString &password);
    // Changes to a folder of the server, its parts split at "\" or "/", from
    // the server's root ("" or "\" is the root itself). Every part is one
    // name: "." , ".." and control characters are refused.
    bool changeFolder(const QString &folder);
    // Fetches a file of the current folder into the sink; the name is one
    // part (no separator, no control character).
    bool get(const QString &name, const Sink &sink);
    // Logs out and closes the connection (QUIT), waiting at most the limit.
    void close();

    bool isOpen() const;
    // What the last failed command gives: the server's reply line when the
    // server refused it, otherwise the reason in words.
    QString reply() const { return m_reply; }
    // Whether the last failed command ran out of its limit.
    bool timedOut() const { return m_timedOut; }

private:
    struct Handles;
    bool run(const QByteArray &url, bool body, const Sink *sink);
    QByteArray folderUrl() const;

    std::chrono::milliseconds m_limit;
    std::function<void()> m_waitingStep;
    std::unique_ptr<Handles> m_handles;
    QByteArray m_base;
    QByteArray m_folder; // percent-encoded parts, each followed by "/"
    QString m_reply;
    QString m_lastLine;
    bool m_timedOut = false;
};

} // namespace qv::ftp
