// FTP sessions against a pyftpdlib server on loopback with a root of the
// test's own: files fetched byte for byte from any folder, the server's own
// reply when it refuses, and the limit of a command kept against a server
// that never answers, stops in the middle of a file or never changes folder,
// the waiting step running meanwhile.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "platform/ftp/ftpsession.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/ftpserver.h"
#include "platform/testing/printers.h"

namespace {

using qv::ftp::Session;
using qv::testing::FtpServer;
using namespace std::chrono_literals;

// Gives each test its own folder tree. The server's root is the "raiz" folder inside it, so the
// tests can look at the served files on disk as well as through the session.
class FtpSessionTest : public ::testing::Test
{
protected:
    FtpSessionTest()
    {
        QDir(folder.path()).mkpath(QStringLiteral("raiz/PROG01/V0100"));
        folder.write(QStringLiteral("raiz/PROG01/V0100/DOCS.TXT"), "ID_DOCUMENTO;RP_ASOCIADO\r\n");
        folder.write(QStringLiteral("raiz/LEEME.TXT"), "raiz");
        // Well beyond the 4096 bytes after which the stalled server stops, so that transfer cannot
        // end by itself. The same arguments are used again for the expected bytes, which relies on
        // them giving the same content.
        folder.write(QStringLiteral("raiz/PROG01/GRANDE.KWL"), qv::testing::randomBytes(200000, 7));
    }

    QString raiz() const { return folder.file(QStringLiteral("raiz")); }

    // Every byte the sink gets.
    Session::Sink en(QByteArray &bytes)
    {
        // Holds a reference to the caller's array, which has to outlive the sink, and appends to
        // it, so the array must be cleared between files.
        return [&bytes](const char *data, qint64 size) {
            bytes.append(data, size);
            return true;
        };
    }

    qv::testing::TempFolder folder;
};

TEST_F(FtpSessionTest, FetchesFilesOfAnyFolderAndTellsTheServersRefusal)
{
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"));
    ASSERT_TRUE(server.isRunning());
    Session s;
    ASSERT_TRUE(s.open(server.host(), QStringLiteral("usuario"), QStringLiteral("clave"))) << s.reply();
    QByteArray bytes;
    ASSERT_TRUE(s.changeFolder(QStringLiteral("\\PROG01\\V0100"))) << s.reply();
    ASSERT_TRUE(s.get(QStringLiteral("DOCS.TXT"), en(bytes))) << s.reply();
    EXPECT_EQ(bytes, QByteArray("ID_DOCUMENTO;RP_ASOCIADO\r\n"));
    // Another folder on the same connection, by either separator.
    bytes.clear();
    // The session is in V0100 at this point. Reaching its parent by "/PROG01/" shows that folders
    // are counted from the root and not from the current one.
    ASSERT_TRUE(s.changeFolder(QStringLiteral("/PROG01/"))) << s.reply();
    ASSERT_TRUE(s.get(QStringLiteral("GRANDE.KWL"), en(bytes))) << s.reply();
    EXPECT_EQ(bytes, qv::testing::randomBytes(200000, 7));
    // The root, "\" or nothing.
    for (const QString &root : {QStringLiteral("\\"), QString()}) {
        bytes.clear();
        ASSERT_TRUE(s.changeFolder(root)) << s.reply();
        ASSERT_TRUE(s.get(QStringLiteral("LEEME.TXT"), en(bytes))) << s.reply();
        EXPECT_EQ(bytes, QByteArray("raiz"));
    }
    // Refusals carry the server's reply line.
    EXPECT_FALSE(s.get(QStringLiteral("NADA.TXT"), en(bytes)));
    // 550 is the FTP reply for a file or folder that is not available. The session stays open
    // after it, so the next change of folder gets a reply of its own.
    EXPECT_TRUE(s.reply().startsWith(u"550 ")) << s.reply();
    EXPECT_FALSE(s.timedOut());
    EXPECT_FALSE(s.changeFolder(QStringLiteral("\\NINGUNA")));
    EXPECT_TRUE(s.reply().startsWith(u"550 ")) << s.reply();
    s.close();
    EXPECT_FALSE(s.isOpen());
}

TEST_F(FtpSessionTest, AWrongPasswordIsTheServersReplyAndNeverInIt)
{
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"));
    ASSERT_TRUE(server.isRunning());
    Session s;
    EXPECT_FALSE(s.open(server.host(), QStringLiteral("usuario"), QStringLiteral("Secreto-9")));
    // Compared whole, which also shows that the password is not in the reply.
    EXPECT_EQ(s.reply(), u"530 Authentication failed.");
    // The handles made for the login are dropped when it fails.
    EXPECT_FALSE(s.isOpen());
}

TEST_F(FtpSessionTest, RefusesWhatIsNoHostAndPortAndNamesThatAreNoOneName)
{
    // The highest port, 65535, is accepted here and the next one, 65536, is refused below.
    for (const char *host : {"ftp.example.org", "127.0.0.1:2121", "a-b.c:65535"})
        EXPECT_TRUE(qv::ftp::isHostAndPort(QString::fromLatin1(host))) << host;
    for (const char *host : {"", "ftp://example.org", "http://a", "a:0", "a:65536", "a:", "user@host", "a/b", "a b",
                             "-a", "host:21/x", "[::1]:21", "a:2x"})
        EXPECT_FALSE(qv::ftp::isHostAndPort(QString::fromLatin1(host))) << host;

    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"));
    ASSERT_TRUE(server.isRunning());
    Session s;
    EXPECT_FALSE(s.open(QStringLiteral("http://") + server.host(), QStringLiteral("usuario"), QStringLiteral("clave")));
    // Sent as it is, the line end would finish the user command and start a delete command.
    EXPECT_FALSE(s.open(server.host(), QStringLiteral("usuario\r\nDELE x"), QStringLiteral("clave")));
    EXPECT_FALSE(s.open(server.host(), QStringLiteral("usuario"), QStringLiteral("clave\n")));
    // The same server and user work without the additions, so the refusals above came from the
    // arguments and not from the server.
    ASSERT_TRUE(s.open(server.host(), QStringLiteral("usuario"), QStringLiteral("clave")));
    QByteArray bytes;
    // A refused folder leaves the current one as it was, and the names below are refused before
    // anything is sent to the server.
    for (const char *folder : {"\\PROG01\\..", "\\.\\PROG01", "\\PROG01\r\nDELE LEEME.TXT"})
        EXPECT_FALSE(s.changeFolder(QString::fromLatin1(folder))) << folder;
    for (const char *name : {"..", ".", "", "V0100/DOCS.TXT", "V0100\\DOCS.TXT", "DOCS.TXT\r\nDELE x"})
        EXPECT_FALSE(s.get(QString::fromLatin1(name), en(bytes))) << name;
    EXPECT_TRUE(bytes.isEmpty());
    // The file named in the folder with the line end is still there, so no delete command reached
    // the server.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("raiz/LEEME.TXT"))));
}

// Runs the same three commands against servers that go quiet at different points. Each command
// runs only if the one before it worked, so `ok` ends as the result of the command that stalled.
TEST_F(FtpSessionTest, ACommandIsAbandonedAtItsLimitWhileTheWaitingStepRuns)
{
    struct Caso
    {
        FtpServer::Mode modo;
        const char *que;
    };
    for (const Caso c : {Caso{FtpServer::Mode::Mute, "login"}, Caso{FtpServer::Mode::StallFolder, "folder"},
                         Caso{FtpServer::Mode::StallFile, "file"}}) {
        SCOPED_TRACE(c.que);
        FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), c.modo);
        ASSERT_TRUE(server.isRunning());
        // Short enough to keep the test quick, and long enough for about fifteen waiting steps of
        // 100 ms.
        Session s(1500ms);
        int pasos = 0;
        s.setWaitingStep([&] { ++pasos; });
        QElapsedTimer reloj;
        bool ok = s.open(server.host(), QStringLiteral("usuario"), QStringLiteral("clave"));
        QByteArray bytes;
        if (ok) {
            // Restarted before each command, so the time read at the end leaves out the commands
            // that worked.
            reloj.start();
            ok = s.changeFolder(QStringLiteral("\\PROG01"));
        }
        if (ok) {
            reloj.start();
            ok = s.get(QStringLiteral("GRANDE.KWL"), en(bytes));
        }
        if (!reloj.isValid())
            reloj.start();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(s.timedOut()) << s.reply();
        // Above the 1.5 s limit set here and far below the default of 30 s, so a command that kept
        // to the default would fail this.
        EXPECT_LT(reloj.elapsed(), 5000);
        // A step every 100 ms or so of the 1.5 s waited.
        EXPECT_GE(pasos, 8);
        if (c.modo == FtpServer::Mode::StallFile) {
            // What came before the stall has reached the sink although the command failed, so a
            // caller may be left with part of a file.
            EXPECT_EQ(bytes.size(), 4096);
        }
    }
}

} // namespace
