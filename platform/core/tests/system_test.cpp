// Folders, exclusive temporary names, starting programs, the associated
// program, the computer name, the version and the module of an address.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/safewrite.h"
#include "platform/core/system.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "qv/qvversion.h"

using namespace qv::sys;
using qv::testing::TempFolder;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Whether the variable was set is kept apart from its value, since qgetenv() gives an empty
    // array both for a missing variable and for one set to nothing.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        // The old value has to be read before qputenv() overwrites it.
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    // Puts the old value back, even an empty one, or removes the variable if it was missing.
    // Nested objects undo their changes in reverse order.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(System, FoldersFollowTheEnvironment)
{
    TempFolder tmp;
    {
        // Nothing in this test makes "win" or "win/system", so the isDir() checks show that the
        // calls themselves create them.
        ScopedEnv env("QV_WINDOWS_DIR", (tmp.path() + "/win").toUtf8());
        EXPECT_EQ(windowsFolder(), tmp.path() + "/win");
        EXPECT_TRUE(QFileInfo(tmp.path() + "/win").isDir());
        EXPECT_EQ(systemFolder(), tmp.path() + "/win/system");
        EXPECT_TRUE(QFileInfo(tmp.path() + "/win/system").isDir());
    }
    {
        // An empty value counts as none: the folder is then looked for under XDG_CONFIG_HOME.
        ScopedEnv env("QV_WINDOWS_DIR", "");
        ScopedEnv config("XDG_CONFIG_HOME", (tmp.path() + "/config").toUtf8());
        EXPECT_EQ(windowsFolder(), tmp.path() + "/config/programas-de-ayuda");
        EXPECT_TRUE(QFileInfo(windowsFolder()).isDir());
    }
    {
        ScopedEnv env("TMPDIR", tmp.path().toUtf8());
        EXPECT_EQ(tempFolder(), tmp.path());
    }
    {
        // Unlike the Windows folder, a missing TMPDIR is not accepted as the answer: the result
        // falls back to /tmp.
        ScopedEnv env("TMPDIR", (tmp.path() + "/missing").toUtf8());
        EXPECT_EQ(tempFolder(), "/tmp");
    }
}

TEST(System, TemporaryNamesAreFreshAndExclusive)
{
    TempFolder tmp;
    QSet<QString> names;
    for (int i = 0; i < 20; ++i) {
        QString file = createTempFile("QV", tmp.path());
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_EQ(QFileInfo(file).size(), 0);
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith("QV"));
        EXPECT_TRUE(file.endsWith(".TMP"));
        EXPECT_EQ(QFileInfo(file).absolutePath(), tmp.path());
        names.insert(file);
    }
    // A name given twice would be held once in the set and leave fewer than 20.
    EXPECT_EQ(names.size(), 20);
    QString folder = createTempFolder("QVD", tmp.path());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(folder.endsWith(".TMP"));
    // Failure is told by an empty name, here for a missing folder and below for a prefix whose
    // slash would lead out of the given one.
    EXPECT_EQ(createTempFile("QV", tmp.path() + "/missing"), "");
    EXPECT_EQ(createTempFile("../QV", tmp.path()), "");
    {
        ScopedEnv env("TMPDIR", tmp.path().toUtf8());
        // With no folder given, the file goes where TMPDIR points.
        EXPECT_EQ(QFileInfo(createTempFile("x")).absolutePath(), tmp.path());
    }
}

// A temporary file made with its bytes: its owner's alone, holding them; a
// write that fails leaves no file and no name.
TEST(System, ATemporaryFileMadeWithItsBytes)
{
    TempFolder tmp;
    const QByteArray bytes(3000, 'k');
    const QString file = createTempFileWith("KWE", bytes, tmp.path(), TempName::Hexadecimal);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), tmp.path());
    // Three letters, ten upper-case hexadecimal digits and the extension, 17 characters in all.
    EXPECT_TRUE(QRegularExpression("^KWE[0-9A-F]{10}\\.TMP$").match(QFileInfo(file).fileName()).hasMatch());
    EXPECT_EQ(qv::testing::readFile(file), bytes);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(createTempFileWith("QV", bytes, tmp.path() + "/missing"), "");
    {
        // 3000 bytes cannot fit under a limit of 1000, so the write fails after the file has been
        // made, which is the case that needs cleaning up.
        qv::testing::FileSizeLimit limit(1000);
        EXPECT_EQ(createTempFileWith("QV", bytes, tmp.path()), "");
    }
    // The one name listed is that of the first call, so neither failed call left a file behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
}

TEST(System, HexadecimalTemporaryNames)
{
    TempFolder tmp;
    const QRegularExpression form("^KWE[0-9A-F]{10}\\.TMP$");
    for (int i = 0; i < 20; ++i) {
        const QString file = createTempFile("KWE", tmp.path(), TempName::Hexadecimal);
        EXPECT_TRUE(form.match(QFileInfo(file).fileName()).hasMatch()) << file.toStdString();
        // Takes the owner's read and write bits out of the set; whatever remains would be an
        // execute bit or a right of the group or of others. Qt also reports the current user's
        // rights as the User flags, so these are masked too.
        EXPECT_EQ(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                  QFileDevice::Permissions());
    }
}

// The group gets what the owner has, and nothing else changes; a link, a
// file or a folder of another user's is refused untouched.
TEST(System, AFolderIsSharedWithItsGroupWhateverTheUmaskTookAway)
{
    TempFolder folder;
    // Looks at the name itself, not at what a link points to, and keeps the set-group-ID bit that
    // one of the cases needs. A failed lstat() gives 0, which matches no expected value.
    const auto bitsOf = [](const QString &path) {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    // Full copies the owner's bits to the group: 0700 becomes 0770, but 0500 only 0550, as the
    // owner cannot write either. PassThrough adds read and search only, so 0700 becomes 0750, and
    // it takes nothing away: 0775 stays 0775.
    struct
    {
        mode_t before;
        GroupAccess access;
        mode_t after;
    } const cases[] = {
        {0700, GroupAccess::PassThrough, 0750}, {0700, GroupAccess::Full, 0770}, {0755, GroupAccess::Full, 0775},
        {02755, GroupAccess::Full, 02775},      {0500, GroupAccess::Full, 0550}, {0775, GroupAccess::PassThrough, 0775},
    };
    for (const auto &c : cases) {
        const QString path = folder.file(QStringLiteral("carpeta"));
        ASSERT_TRUE(QDir().mkdir(path));
        // The bits are set by chmod() because those given to a new folder are cut by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);
        EXPECT_TRUE(shareFolderWithGroup(path, c.access)) << std::oct << c.before;
        EXPECT_EQ(bitsOf(path), c.after) << std::oct << c.before;
        ::chmod(QFile::encodeName(path).constData(), 0700);
        // The next case makes a folder of the same name, which would fail if this one were left.
        ASSERT_TRUE(QDir().rmdir(path));
    }
    const QString target = folder.file(QStringLiteral("destino"));
    ASSERT_TRUE(QDir().mkdir(target));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0700), 0);
    const QString link = folder.file(QStringLiteral("enlace"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(shareFolderWithGroup(link, GroupAccess::Full));
    const QString file = folder.write(QStringLiteral("fichero"), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_FALSE(shareFolderWithGroup(file, GroupAccess::Full));
    EXPECT_FALSE(shareFolderWithGroup(folder.file(QStringLiteral("falta")), GroupAccess::Full));
    EXPECT_EQ(bitsOf(target), 0700u);
    EXPECT_EQ(bitsOf(file), 0600u);
    // Only root can give the folder away. Root could also change its bits, so the refusal must
    // come from the function's own check and not from the kernel.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
        EXPECT_FALSE(shareFolderWithGroup(target, GroupAccess::Full)) << "another user's";
        EXPECT_EQ(bitsOf(target), 0700u);
    }
}

TEST(System, AProcessRunsUntilItEndsAndAnEndedChildNotYetReapedDoesNot)
{
    EXPECT_TRUE(isProcessRunning(::getpid()));
    // kill() takes 0 and -1 as groups of processes, so a bare probe with them would succeed; they
    // must be refused as numbers.
    EXPECT_FALSE(isProcessRunning(0));
    EXPECT_FALSE(isProcessRunning(-1));
    // The low 32 bits of this number are all zero: cut to a 32-bit pid_t it would turn into 0.
    EXPECT_FALSE(isProcessRunning(qint64(1) << 40));
    const pid_t child = ::fork();
    // The child leaves by _exit() so that it runs none of the test program's exit handlers and
    // flushes none of its buffers a second time.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    // The child has ended once waitid sees it, which leaves it unreaped.
    siginfo_t info{};
    // WNOWAIT keeps the child as a zombie. Its number still exists then and would answer a signal
    // probe, so the next check needs more than that.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(isProcessRunning(child));
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(isProcessRunning(child));
}

TEST(System, RunAndWaitGivesTheExitCode)
{
    TempFolder tmp;
    QString error;
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "exit 3"}, &error), 3);
    // Arguments reach the program as they are, without a shell reading them.
    const QString out = tmp.file("out.txt");
    // "sh" fills $0, so the text with the space, semicolon and $( ) is $1 and the output path $2.
    // If a shell read the text again, it would be split or run.
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", "a b;$(rm -rf x)", out}), 0);
    EXPECT_EQ(qv::testing::readFile(out), "a b;$(rm -rf x)");
    // Starts as true so that the false expected below has to come from the call.
    bool started = true;
    EXPECT_EQ(runAndWait(tmp.file("no-such-program"), {}, &error, &started), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(started);
    // A program ended by a signal has no exit code, so the result is -1 as for one not found; only
    // started tells the two apart.
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "kill -9 $$"}, &error, &started), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(started) << "it started, and did not end normally";
    // A program still running at its time limit is stopped.
    QElapsedTimer clock;
    clock.start();
    // The bound of 10 seconds leaves room for a slow machine and is still well short of the 30 the
    // program would sleep.
    EXPECT_EQ(runAndWait("/bin/sleep", {"30"}, &error, &started, 300), -1);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(started);
    EXPECT_TRUE(error.contains("300 ms")) << error.toStdString();
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "exit 4"}, &error, &started, 30000), 4);
}

// With no descriptor left for a descriptor of the process, its end is
// looked for another way: the limit still holds and the exit code is given.
TEST(System, RunAndWaitKeepsItsTimeLimitWithoutADescriptorOfTheProcess)
{
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit low = old;
    // Only the soft limit is lowered, to 256 at most, so the table fills after few opens and the
    // old limit can be set again.
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        held.push_back(fd);
    // Saved at once, since the calls that follow may change errno.
    const int full = errno;
    QString error;
    bool started = false;
    QElapsedTimer clock;
    clock.start();
    // Results are only stored here and judged after the descriptors are closed and the limit is
    // restored: an ASSERT that returned earlier would leave later tests without descriptors.
    const int stopped = runAndWait("/bin/sleep", {"30"}, &error, &started, 300);
    const qint64 elapsed = clock.elapsed();
    const QString stoppedError = error;
    const int code = runAndWait("/bin/sh", {"-c", "exit 4"}, &error, &started, 30000);
    for (int fd : held)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old);
    // Shows that the loop ended because the table was full; with any other error the runs above
    // would not have tested the case.
    ASSERT_EQ(full, EMFILE);
    EXPECT_EQ(stopped, -1);
    EXPECT_LT(elapsed, 10000);
    EXPECT_TRUE(stoppedError.contains("300 ms")) << stoppedError.toStdString();
    EXPECT_EQ(code, 4) << error.toStdString();
}

TEST(System, StartProgramLetsItRunOnItsOwn)
{
    TempFolder tmp;
    const QString out = tmp.file("out.txt");
    QString error;
    // The sleep of 0.2 seconds gives the next line time to see that the file is not there yet.
    ASSERT_TRUE(startProgram("/bin/sh", {"-c", "sleep 0.2; printf %s \"$1\" > \"$2\"", "sh", "a b", out}, &error));
    EXPECT_FALSE(QFile::exists(out)) << "it does not wait";
    // Waits 100 times 50 ms at most, 5 seconds, and stops as soon as the file has content.
    for (int i = 0; i < 100 && qv::testing::readFile(out).isEmpty(); ++i)
        QThread::msleep(50);
    EXPECT_EQ(qv::testing::readFile(out), "a b");
    EXPECT_FALSE(startProgram(tmp.file("no-such-program"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(System, OpensThroughXdgOpen)
{
    TempFolder tmp;
    const QString bin = tmp.path() + "/bin";
    QDir().mkpath(bin);
    const QString record = tmp.file("opened.txt");
    const QString script =
        tmp.write("bin/xdg-open", "#!/bin/sh\nprintf %s \"$1\" > \"" + record.toUtf8() + ".part\" && mv \"" +
                                      record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The folder goes first in PATH, so this xdg-open is found before an installed one.
    ScopedEnv path("PATH", (bin + ":" + qEnvironmentVariable("PATH")).toUtf8());

    // Waits up to 2 seconds for the record, then removes it so that the next call cannot read an
    // old answer.
    auto opened = [&] {
        for (int i = 0; i < 100 && !QFile::exists(record); ++i)
            QThread::msleep(20);
        QByteArray got = qv::testing::readFile(record);
        QFile::remove(record);
        return got;
    };
    ASSERT_TRUE(openInAssociatedProgram("https://example.org/a b"));
    EXPECT_EQ(opened(), "https://example.org/a b");

    const QString doc = tmp.write("-doc.pdf", "x");
    const QString saved = QDir::currentPath();
    // The document is named relative to the current folder. Its dash would make it look like an
    // option, so it has to arrive as a full path. The folder belongs to the whole process and is
    // put back afterwards.
    QDir::setCurrent(tmp.path());
    EXPECT_TRUE(openInAssociatedProgram("-doc.pdf"));
    EXPECT_EQ(opened(), doc.toUtf8());
    QDir::setCurrent(saved);
    EXPECT_FALSE(openInAssociatedProgram("--help"));
    EXPECT_FALSE(openInAssociatedProgram(""));
}

TEST(System, ComputerNameAndVersion)
{
    QString host = QSysInfo::machineHostName();
    QString name = computerName();
    EXPECT_LE(name.size(), 15);
    EXPECT_EQ(name, name.toUpper());
    EXPECT_FALSE(name.contains(u'.'));
    // A prefix is compared because the name ends at the first dot or at 15 characters: a host
    // "server.example.org" passes with "SERVER".
    EXPECT_TRUE(host.toUpper().startsWith(name));

    BuildVersion v = buildVersion();
    EXPECT_EQ(v.major, QV_VERSION_MAJOR);
    EXPECT_EQ(v.minor, QV_VERSION_MINOR);
    EXPECT_EQ(v.revision, QV_VERSION_REVISION);
}

TEST(System, ModuleOfAnAddress)
{
    // A function of the test program itself and one of the platform library.
    static int local = 0;
    EXPECT_EQ(moduleFileName(&local), "qvplatform_tests");
    // section() drops the last part of the path: "/a/b/program" gives "/a/b".
    EXPECT_EQ(moduleFolder(&local), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2));
    EXPECT_EQ(moduleFileName(reinterpret_cast<const void *>(&computerName)), "libqvplatform.so");
    EXPECT_TRUE(QFileInfo(moduleFolder(reinterpret_cast<const void *>(&computerName)) + "/libqvplatform.so").exists());
}

namespace {

// Counts the page faults served without reading from disk, which is how fresh memory shows up.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Fills 64 MiB in blocks of the given size and frees them; the page faults
// that took.
long faultsOfFillingAndFreeing(size_t blockSize)
{
    // Rounded down: 67108 blocks of 1000 bytes, or 8 blocks of 8 MiB.
    const size_t blocks = (size_t(64) << 20) / blockSize;
    std::vector<void *> kept(blocks);
    // Taken after the vector is built, so that its own pages are not counted.
    const long before = minorFaults();
    for (void *&block : kept) {
        block = std::malloc(blockSize);
        // Writing is what brings the pages in; malloc() alone may only reserve addresses.
        std::memset(block, 1, blockSize);
    }
    const long faults = minorFaults() - before;
    for (void *block : kept)
        std::free(block);
    return faults;
}

} // namespace

// A second large read reuses the memory of the first instead of faulting it
// in anew: freed memory stays with the process, blocks of several MiB too.
TEST(System, TheProcessKeepsFreedMemoryForItsNextUse)
{
    initializeProcess();
    // 16384 pages of 4 KiB. Faulting them all in again would cost about that many, while the test
    // allows fewer than 1638.
    const long pages = (64L << 20) / 4096;
    for (size_t blockSize : {size_t(1000), size_t(8) << 20}) {
        SCOPED_TRACE(blockSize);
        // The first round brings the memory in and its count is dropped; only the second shows
        // whether it was kept.
        faultsOfFillingAndFreeing(blockSize);
        EXPECT_LT(faultsOfFillingAndFreeing(blockSize), pages / 10);
    }
}

TEST(System, DrivesStartAtHomeAndLeaveTheKernelsOwnOut)
{
    QStringList list = drives();
    ASSERT_GE(list.size(), 2);
    EXPECT_EQ(list.first(), QDir::homePath());
    EXPECT_TRUE(list.contains(QStringLiteral("/")));
    // removeDuplicates() returns how many entries it removed, and works on a copy so that the list
    // stays whole for the loop.
    EXPECT_EQ(QStringList(list).removeDuplicates(), 0);
    // The slash is added before comparing beginnings, so a folder such as "/devices" is not taken
    // for one under "/dev".
    for (const QString &d : list)
        for (const char *own : {"/proc", "/sys", "/dev", "/run"})
            EXPECT_FALSE(d == QLatin1String(own) || d.startsWith(QLatin1String(own) + u'/')) << d.toStdString();
}

// Under a file-size limit (prlimit --fsize) a program of the system is not
// killed in the middle of a write: the write fails with EFBIG and what went
// on of it is taken off, so the appended file and the replaced one are each
// as they were.
TEST(System, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProgram)
{
    qv::testing::TempFolder dir;
    // With 100 bytes there and a limit of 150, an append has room for 50 more before it is
    // stopped; those are what must be taken off again.
    const QByteArray before(100, 'a');
    const QString appended = dir.write(QStringLiteral("DATOS.TXT"), before);
    const QString replaced = dir.write(QStringLiteral("MARCAS.TXT"), before);
    // The limit is set on a separate process, so the test program itself is not held by it.
    const int code = qv::testing::runToEnd(
        QStringLiteral("prlimit"),
        {QStringLiteral("--fsize=150"), QStringLiteral(QVLIMITED_WRITER), appended, replaced, QStringLiteral("1000")});
    EXPECT_EQ(code, 0) << "-1: killed by SIGXFSZ";
    EXPECT_EQ(qv::testing::readFile(appended), before);
    EXPECT_EQ(qv::testing::readFile(replaced), before);
    EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(replaced)));
}
