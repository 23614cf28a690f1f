// Each command is one libcurl transfer on one easy handle, driven by a multi
// handle so that the wait can be cut into steps of 100 ms: the connection
// stays in the multi handle's cache between commands, so the session logs in
// once. Server folders are absolute ("%2F" first, which libcurl sends as
// "CWD /"), as the system's "CD \folder" is.
#include "platform/ftp/ftpsession.h"

#include <QUrl>

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace qv::ftp {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl's global set-up has to come before the first handle. The flag is shared by all sessions,
// and a second thread waits here until the first has finished.
void initializeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isControl(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// Accepts exactly one path part. Separators and dot names would lead to another folder, and a line
// end, being a control character, would end the FTP command early.
bool isNamePart(const QString &part)
{
    return !part.isEmpty() && part != u"." && part != u".." && isPlainText(part) && !part.contains(u'/') &&
           !part.contains(u'\\');
}

// A server's reply line as the header callback gets it, without its line end.
QString lineOf(const char *data, size_t size)
{
    QString line = QString::fromLatin1(data, qsizetype(size));
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

} // namespace

bool isHostAndPort(const QString &text)
{
    // The first colon splits the text, so a second one lands in the port and fails the digit test
    // there.
    const qsizetype colon = text.indexOf(u':');
    const QString host = colon < 0 ? text : text.left(colon);
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'.') || host.startsWith(u'-'))
        return false;
    // isDigit also accepts digits of other scripts; the test against 127 leaves only the ASCII
    // ones.
    for (const QChar c : host)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.') ||
            c.unicode() > 127)
            return false;
    if (colon < 0)
        return true;
    const QString port = text.mid(colon + 1);
    // Five characters at most keep toInt within range; the comparison below then turns away 0 and
    // values such as 65536.
    if (port.isEmpty() || port.size() > 5)
        return false;
    for (const QChar c : port)
        if (c < u'0' || c > u'9')
            return false;
    const int number = port.toInt();
    return number >= 1 && number <= 65535;
}

bool isPlainText(const QString &text)
{
    for (const QChar c : text)
        if (isControl(c))
            return false;
    return true;
}

struct Session::Handles
{
    CURLM *multi = nullptr;
    CURL *easy = nullptr;
    // The easy handle goes before the multi handle, the order libcurl expects. Either may be null
    // when open() could create only one of them.
    ~Handles()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

Session::Session(std::chrono::milliseconds limit) : m_limit(limit) {}

Session::~Session()
{
    close();
}

bool Session::isOpen() const
{
    return bool(m_handles);
}

bool Session::open(const QString &host, const QString &user, const QString &password)
{
    // The old session ends before the arguments are checked, so a refused host or user also leaves
    // the session closed.
    close();
    m_timedOut = false;
    if (!isHostAndPort(host)) {
        m_reply = QStringLiteral("not a host name and port: ") + host;
        return false;
    }
    if (!isPlainText(user) || !isPlainText(password)) {
        m_reply = QStringLiteral("a user or password with a control character");
        return false;
    }
    initializeOnce();
    auto handles = std::make_unique<Handles>();
    handles->multi = curl_multi_init();
    handles->easy = curl_easy_init();
    if (!handles->multi || !handles->easy) {
        m_reply = QStringLiteral("cannot start a transfer");
        return false;
    }
    CURL *e = handles->easy;
    // The server response limit takes whole seconds, so the limit is rounded up: 1500 ms becomes 2
    // s.
    const long seconds = long(std::ceil(double(m_limit.count()) / 1000.0));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // libcurl copies string options, so the temporary byte arrays may go at the end of each
    // statement.
    curl_easy_setopt(e, CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_limit.count()));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds < 1 ? 1L : seconds);
    // The data connection goes to the server the session talks to, whatever
    // address a passive reply names.
    curl_easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // The plus sign turns the lambda into the plain function pointer a variadic call needs. Each
    // header line replaces the one before, so after a refusal m_lastLine holds the server's last
    // reply line.
    curl_easy_setopt(
        e, CURLOPT_HEADERFUNCTION, +[](char *data, size_t size, size_t count, void *self) -> size_t {
            static_cast<Session *>(self)->m_lastLine = lineOf(data, size * count);
            return size * count;
        });
    // libcurl keeps this pointer for the life of the handle, which works because a Session can be
    // neither copied nor moved.
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    // Stored before the login because run() works on m_handles; a failed login takes them away
    // again, so isOpen() is true only after a login that worked.
    m_handles = std::move(handles);
    m_base = "ftp://" + host.toLatin1();
    m_folder.clear();
    if (!run(m_base + '/', false, nullptr)) {
        m_handles.reset();
        return false;
    }
    return true;
}

QByteArray Session::folderUrl() const
{
    // m_folder is empty after the login and "/" after a change to the root; get() brings both to
    // the same address.
    return m_base + "/%2F" + m_folder;
}

bool Session::changeFolder(const QString &folder)
{
    if (!m_handles) {
        m_reply = QStringLiteral("not connected");
        return false;
    }
    // Built with a leading slash so that an empty result can be told from a folder:
    // "\PROG01\V0100" becomes "/PROG01/V0100/", and the slash is cut off below.
    QByteArray parts = "/";
    QString normalized = folder;
    normalized.replace(u'\\', u'/');
    for (const QString &part : normalized.split(u'/', Qt::SkipEmptyParts)) {
        if (!isNamePart(part)) {
            m_reply = QStringLiteral("not a folder name: ") + part;
            return false;
        }
        // Encoded so that a "#", "?" or "%" in a folder name is not read as part of the URL's
        // syntax.
        parts += QUrl::toPercentEncoding(part) + '/';
    }
    // "%2F" + "/" is the root itself; every other folder drops that slash.
    const QByteArray candidate = parts == "/" ? QByteArray("/") : parts.mid(1);
    if (!run(m_base + "/%2F" + candidate, false, nullptr))
        return false;
    // Taken over only once the server has accepted it, so a refused change leaves the earlier
    // folder current.
    m_folder = candidate;
    return true;
}

bool Session::get(const QString &name, const Sink &sink)
{
    if (!m_handles) {
        m_reply = QStringLiteral("not connected");
        return false;
    }
    if (!isNamePart(name)) {
        m_reply = QStringLiteral("not a file name: ") + name;
        return false;
    }
    QByteArray folder = folderUrl();
    // For the root the URL ends in "%2F/"; without that last slash the name follows "%2F"
    // directly.
    if (folder.endsWith("%2F/"))
        folder.chop(1);
    return run(folder + QUrl::toPercentEncoding(name), true, &sink);
}

// Carries out one command from start to end on the shared easy handle. The URL, the body switch
// and the write target are set anew each time, so nothing of the last command carries over; the
// login options stay.
bool Session::run(const QByteArray &url, bool body, const Sink *sink)
{
    m_timedOut = false;
    m_lastLine.clear();
    CURL *e = m_handles->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_NOBODY, body ? 0L : 1L);
    struct Writing
    {
        const Sink *sink;
        // Tells a sink that said no from a failure of the transfer, since libcurl reports both as
        // an error result.
        bool refused = false;
    } writing{sink};
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &writing);
    curl_easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *user) -> size_t {
            auto *w = static_cast<Writing *>(user);
            const size_t bytes = size * count;
            if (!w->sink || (*w->sink)(data, qint64(bytes)))
                return bytes;
            w->refused = true;
            // Returning fewer bytes than were offered makes libcurl stop the transfer.
            return 0;
        });
    if (curl_multi_add_handle(m_handles->multi, e) != CURLM_OK) {
        m_reply = QStringLiteral("cannot start a transfer");
        return false;
    }
    const Clock::time_point start = Clock::now();
    Clock::time_point lastStep = start;
    int running = 1;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (curl_multi_perform(m_handles->multi, &running) != CURLM_OK)
            break;
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(m_handles->multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
                result = message->data.result;
                finished = true;
            }
        // No transfer running and no message for this handle means there is no result; `finished`
        // stays false and the reply says the transfer stopped.
        if (finished || running == 0)
            break;
        const Clock::time_point now = Clock::now();
        // Measured from the start of the command, not from the last byte, so a file that is still
        // arriving is cut off at the limit too.
        if (now - start > m_limit) {
            m_timedOut = true;
            break;
        }
        curl_multi_poll(m_handles->multi, nullptr, 0, int(kWaitingStep.count()), nullptr);
        // The poll returns early when the socket has data, so the step goes by the clock and not
        // by the turns of the loop.
        if (m_waitingStep && Clock::now() - lastStep >= kWaitingStep) {
            m_waitingStep();
            lastStep = Clock::now();
        }
    }
    // Reached from every way out of the loop: the next command can add the handle again only after
    // it has been removed.
    curl_multi_remove_handle(m_handles->multi, e);
    // `writing` lives on this stack frame, so the handle must not keep its address.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, nullptr);
    if (m_timedOut) {
        m_reply = QStringLiteral("no answer within %1 ms").arg(m_limit.count());
        return false;
    }
    if (!finished) {
        m_reply = QStringLiteral("the transfer stopped");
        return false;
    }
    if (result == CURLE_OK)
        return true;
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    // A refusing sink comes first, then the server's own line for a code of 400 or more, then
    // libcurl's words for failures without such a reply.
    if (writing.refused)
        m_reply = QStringLiteral("the file could not be written");
    else if (code >= 400 && !m_lastLine.isEmpty())
        m_reply = m_lastLine;
    else
        m_reply = QString::fromUtf8(curl_easy_strerror(result));
    // libcurl's own connection and response limits can run out before the loop's; both count as a
    // time-out for the caller.
    if (result == CURLE_OPERATION_TIMEDOUT)
        m_timedOut = true;
    return false;
}

void Session::close()
{
    // Cleaning the multi handle up sends QUIT on the connection it keeps,
    // waiting at most the server response limit set at open().
    m_handles.reset();
    m_folder.clear();
}

} // namespace qv::ftp
