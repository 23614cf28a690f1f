// The store between processes: the companion lock placed by the file's real
// path and re-checked against a last user's removal, statements that wait
// for another writer's lock (and fail past the wait), many writers at once,
// and a file a writer left unfinished when it was killed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/testhooks.h"
#include "platform/store/tests/storetest.h"
#include "platform/store/transaction.h"
#include "platform/testing/users.h"

namespace qv::store::testing {
namespace {

class LockTest : public StoreTest
{
protected:
    void TearDown() override
    {
        testhooks::setLockWait(std::chrono::milliseconds(0));
        testhooks::setBeforeCompanionLock({});
        testhooks::setBeforeCompanionRemoval({});
    }
    QString makeFile(const QString &name, const QString &script)
    {
        return qv::testing::makeDatabase(folder.file(name), script);
    }
};

TEST_F(LockTest, TheLockIsPlacedByTheFilesRealPath)
{
    const QString real = makeFile(QStringLiteral("VEDIZE06.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("otra")));
    const QString link = folder.file(QStringLiteral("otra/ENLACE.MDB"));
    ASSERT_TRUE(QFile::link(real, link));
    {
        Holder viaLink(link, "exclusive");
        ASSERT_EQ(viaLink.answer(), QStringLiteral("ready"));
        EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("VEDIZE06.ldb"))));
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("otra/ENLACE.ldb"))));
        EXPECT_EQ(failureOf([&] { Database::open(real); }).number(), kFileInUse);
    }
    Holder viaReal(real, "exclusive");
    ASSERT_EQ(viaReal.answer(), QStringLiteral("ready"));
    VbError e = failureOf([&] { Database::open(link, OpenFlag::ReadOnly); });
    EXPECT_EQ(e.number(), kFileInUse);
    EXPECT_TRUE(e.description().contains(link)) << "the message names the path the user gave";
}

// The last user of the file removes the lock file between the moment a
// newcomer opened it and the moment it locks it: the newcomer's lock is then
// on a file nobody else can find, so it must notice and take a new one, or an
// exclusive user would come in beside it.
TEST_F(LockTest, ANewcomerWhoseLockFileTheLastUserRemovedTakesANewOne)
{
    const QString path = makeFile(QStringLiteral("S.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    Holder last(path, "shared");
    ASSERT_EQ(last.answer(), QStringLiteral("ready"));
    int opened = 0;
    testhooks::setBeforeCompanionLock([&] {
        if (++opened == 1)
            last.release(); // it deletes S.ldb as it ends
    });
    DatabaseRef mine = Database::open(path);
    testhooks::setBeforeCompanionLock({});
    EXPECT_EQ(opened, 2) << "the first lock file was found gone and a new one taken";
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("S.ldb"))));
    Holder exclusive(path, "exclusive");
    EXPECT_EQ(exclusive.answer(), QStringLiteral("failed 3045"));
}

// Two users who share a folder set up as a shared network folder is, under
// the usual umask: the lock file the first one makes takes the data base's
// own permission bits, so the second one shares the file with it.
TEST_F(LockTest, TwoUsersOfASharedFolderShareAFile)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "two users need root to become them";
    const qv::testing::UsualUmask umask;
    const QString shared = folder.file(QStringLiteral("Compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), shared));
    const QString path = makeFile(QStringLiteral("Compartida/C.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    ASSERT_TRUE(qv::testing::giveTo(path, 0, 0664));

    Holder first(path, "shared", "--nobody");
    ASSERT_EQ(first.answer(), QStringLiteral("ready"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(shared + QStringLiteral("/C.ldb")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, qv::testing::kSharedGroup);
    Holder second(path, "writing", "--second-user");
    EXPECT_EQ(second.answer(), QStringLiteral("ready"));
    Holder exclusive(path, "exclusive", "--second-user");
    EXPECT_EQ(exclusive.answer(), QStringLiteral("failed 3045"));
}

// The last user holds the lock file exclusively while it removes it; a user
// who comes meanwhile waits for that, however long it takes on a loaded
// machine, instead of calling the file in use. A user who holds the file
// exclusively is reported at once.
TEST_F(LockTest, AUserWhoComesWhileTheLastOneRemovesTheLockFileWaitsForIt)
{
    const QString path = makeFile(QStringLiteral("L.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    int removing[2];
    ASSERT_EQ(::pipe(removing), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(removing[0]);
        try {
            DatabaseRef last = Database::open(path);
            testhooks::setBeforeCompanionRemoval([&] {
                if (::write(removing[1], "x", 1) == 1)
                    ::usleep(300000);
            });
            last.reset();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(removing[1]);
    char byte = 0;
    ASSERT_EQ(::read(removing[0], &byte, 1), 1);
    ::close(removing[0]);
    QElapsedTimer timer;
    timer.start();
    DatabaseRef mine;
    EXPECT_NO_THROW(mine = Database::open(path));
    EXPECT_GE(timer.elapsed(), 100) << "the open came while the lock file was being removed";
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    mine.reset();

    Holder exclusive(path, "exclusive");
    ASSERT_EQ(exclusive.answer(), QStringLiteral("ready"));
    timer.restart();
    EXPECT_EQ(failureOf([&] { Database::open(path); }).number(), kFileInUse);
    EXPECT_LT(timer.elapsed(), 100);
}

// A handle turns exclusive and back in place, without ever letting go of its
// lock: while it is exclusive nobody else comes in, and once it is shared
// again others do.
TEST_F(LockTest, AHandleTurnsExclusiveAndBackInPlace)
{
    const QString path = makeFile(QStringLiteral("X.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    DatabaseRef mine = Database::open(path);
    EXPECT_TRUE(mine->isLocked());
    mine->setExclusive(true);
    EXPECT_TRUE(mine->isExclusive());
    EXPECT_EQ(Holder(path, "shared").answer(), QStringLiteral("failed 3045"));
    EXPECT_EQ(Holder(path, "readonly").answer(), QStringLiteral("failed 3045"));
    mine->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    mine->setExclusive(false);
    EXPECT_FALSE(mine->isExclusive());
    Holder other(path, "shared");
    ASSERT_EQ(other.answer(), QStringLiteral("ready"));
    EXPECT_EQ(failureOf([&] { mine->setExclusive(true); }).number(), kFileInUse);
    EXPECT_FALSE(mine->isExclusive());
    EXPECT_EQ(mine->query(QStringLiteral("SELECT count(*) FROM T")).text(0), QStringLiteral("1"))
        << "a refused change leaves the handle in use as it was";
    EXPECT_EQ(other.ask("x"), QStringLiteral("failed 3045"));
    mine.reset();
    EXPECT_EQ(other.ask("x"), QStringLiteral("exclusive"));
    EXPECT_EQ(failureOf([&] { Database::open(path); }).number(), kFileInUse);
    EXPECT_EQ(other.ask("s"), QStringLiteral("shared"));
    EXPECT_NO_THROW(Database::open(path));

    DatabaseRef reader = Database::open(path, OpenFlag::ReadOnly);
    EXPECT_EQ(failureOf([&] { reader->setExclusive(true); }).number(), kCannotOpen);
}

// Two users who ask for exclusive use at the same moment, many times over:
// neither gets it while the other keeps the file, and both stay shared
// users of it (closing and opening again would let one of them in alone, or
// leave both without the file).
TEST_F(LockTest, TwoUsersWhoAskForExclusiveUseAtOnceAreBothRefusedAndStayShared)
{
    const QString path = makeFile(QStringLiteral("Y.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    Holder a(path, "shared"), b(path, "shared");
    ASSERT_EQ(a.answer(), QStringLiteral("ready"));
    ASSERT_EQ(b.answer(), QStringLiteral("ready"));
    for (int round = 0; round < 200; ++round) {
        a.send("x");
        b.send("x");
        ASSERT_EQ(a.nextAnswer(), QStringLiteral("failed 3045")) << "round " << round;
        ASSERT_EQ(b.nextAnswer(), QStringLiteral("failed 3045")) << "round " << round;
    }
    EXPECT_EQ(Holder(path, "exclusive").answer(), QStringLiteral("failed 3045")) << "both still hold it";
    b.release();
    EXPECT_EQ(a.ask("x"), QStringLiteral("exclusive"));
}

// Where the file system grants no lock, the open says so instead of going
// on as if it were alone; such a handle cannot be made exclusive. A
// read-only open in a folder that cannot take the lock file holds none
// either.
TEST_F(LockTest, AnOpenWithoutALockSaysSo)
{
    const QString path = makeFile(QStringLiteral("Z.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    Holder unlocked(path, "shared", nullptr, true);
    ASSERT_EQ(unlocked.answer(), QStringLiteral("ready unlocked"));
    EXPECT_EQ(unlocked.ask("x"), QStringLiteral("failed 3051"));
    unlocked.release();

    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "a folder that refuses its user needs root to become another one";
    const QString other = makeFile(QStringLiteral("Z2.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    Holder reader(other, "readonly", "--nobody");
    EXPECT_EQ(reader.answer(), QStringLiteral("ready unlocked"));
}

TEST_F(LockTest, AWriteWaitsForAnotherWritersLockAndFailsPastTheWait)
{
    const QString path = makeFile(QStringLiteral("W.MDB"), QStringLiteral("CREATE TABLE T (K INTEGER);"));
    testhooks::setLockWait(std::chrono::milliseconds(400));
    Holder writer(path, "writing");
    ASSERT_EQ(writer.answer(), QStringLiteral("ready"));
    DatabaseRef db = Database::open(path);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM T")).text(0), QStringLiteral("0"))
        << "reading goes on beside a writer";

    QElapsedTimer timer;
    timer.start();
    VbError e = failureOf([&] { db->execute(QStringLiteral("INSERT INTO T VALUES (1)")); });
    EXPECT_GE(timer.elapsed(), 350);
    EXPECT_EQ(e.number(), kLocked);
    EXPECT_TRUE(e.description().contains(QStringLiteral("bloqueado"))) << e.what();
    EXPECT_EQ(failureOf([&] { Transaction t(*db); }).number(), kLocked);

    writer.release();
    db->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM T")).text(0), QStringLiteral("1"));
}

// Eight processes open the file at once and write 300 rows each, one
// statement at a time: with the store's lock wait no open and no statement
// fails, and no row is lost.
TEST_F(LockTest, EightWritersAtOnceLoseNothing)
{
    const QString path =
        makeFile(QStringLiteral("M.MDB"), QStringLiteral("CREATE TABLE W (P INTEGER, I INTEGER, PRIMARY KEY (P, I));"));
    constexpr int kWriters = 8, kRows = 300;
    std::vector<pid_t> children;
    for (int p = 0; p < kWriters; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            try {
                DatabaseRef db = Database::open(path);
                for (int i = 0; i < kRows; ++i) {
                    try {
                        db->execute(QStringLiteral("INSERT INTO W VALUES (%1, %2)").arg(p).arg(i));
                    } catch (const VbError &) {
                        ++failures;
                    }
                }
            } catch (const VbError &) {
                ::_exit(100);
            }
            ::_exit(std::min(failures, 99));
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed statements (100: the open failed)";
    }
    DatabaseRef db = Database::open(path);
    RecordSet rs = db->query(QStringLiteral("SELECT count(*), count(DISTINCT P), min(I), max(I) FROM W"));
    EXPECT_EQ(rs.text(0), QString::number(kWriters * kRows));
    EXPECT_EQ(rs.text(1), QString::number(kWriters));
    EXPECT_EQ(rs.text(2), QStringLiteral("0"));
    EXPECT_EQ(rs.text(3), QString::number(kRows - 1));
}

// A process that makes data bases one after another, killed at some moment
// of each round (every other round as soon as it writes a file): the file is
// either not there or whole, nothing but the writer's one hidden temporary is
// left beside it, and the next data base made under that name takes that
// over.
TEST_F(LockTest, AKilledCreateLeavesNoPartOfAFile)
{
    const QString path = folder.file(QStringLiteral("C.MDB"));
    const QString script = QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, B BLOB);"
                                          "INSERT INTO T VALUES (1, zeroblob(20000000));");
    const QString temporary = folder.file(QStringLiteral(".C.MDB.qvtmp"));
    const QStringList alone{QStringLiteral("C.MDB")};
    auto entries = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    int leftovers = 0;
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (;;) {
                    Database::create(path, script);
                    QFile::remove(path);
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        if (round % 2) {
            QElapsedTimer clock;
            clock.start();
            while (!QFile::exists(temporary) && clock.elapsed() < 20000)
                ::usleep(100);
        } else {
            ::usleep(useconds_t(20000 + round * 37000 % 300000));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        QStringList left = entries();
        if (left.removeAll(alone.first())) {
            DatabaseRef db = Database::open(path, OpenFlag::ReadOnly);
            RecordSet rs = db->query(QStringLiteral("SELECT count(*), max(length(B)) FROM T"));
            EXPECT_EQ(rs.text(0), QStringLiteral("1"));
            EXPECT_EQ(rs.text(1), QStringLiteral("20000000"));
            db.reset();
            ASSERT_TRUE(QFile::remove(path));
        }
        EXPECT_TRUE(left.isEmpty() || left == QStringList{QStringLiteral(".C.MDB.qvtmp")})
            << left.join(u' ').toStdString();
        leftovers += !left.isEmpty();
        Database::create(path, script);
        EXPECT_EQ(entries(), alone) << "round " << round;
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_GT(leftovers, 0) << "no kill landed inside the writing of a file";
}

class UnfinishedFileTest : public LockTest
{
protected:
    // A file of 2,000 rows.
    QString rowsFile()
    {
        QString script = QStringLiteral("CREATE TABLE R (K INTEGER PRIMARY KEY, V INTEGER, PAD TEXT);");
        for (int k = 0; k < 2000; ++k)
            script += QStringLiteral("INSERT INTO R VALUES (%1, 0, '%2');").arg(k).arg(QString(100, u'x'));
        return makeFile(QStringLiteral("U.MDB"), script);
    }

    // A writer through the path given, killed while it changes every row,
    // with pages already written to the file and its journal still hot. The
    // failure number of its open, or 0 when it was killed mid-write.
    int writerKilledMidWrite(const QString &path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            auto tell = [&](int number) { return ::write(ready[1], &number, sizeof number) == sizeof number; };
            try {
                testhooks::setCacheSize(8);
                DatabaseRef db = Database::open(path);
                Transaction t(*db);
                db->execute(QStringLiteral("UPDATE R SET V = 1, PAD = PAD || PAD"));
                if (tell(0))
                    ::pause();
            } catch (const VbError &e) {
                tell(e.number());
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        int number = -1;
        const bool told = ::read(ready[0], &number, sizeof number) == sizeof number;
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return told ? number : -1;
    }

    QString killedMidWrite()
    {
        const QString path = rowsFile();
        EXPECT_EQ(writerKilledMidWrite(path), 0);
        EXPECT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
        return path;
    }
};

// A second hard link to the file escapes both its lock file and the engine's
// journal, which are placed by the name it is opened by: a writer killed
// through one name would leave the file torn for a reader by the other. Such
// a file is refused, by either name, and says why.
TEST_F(UnfinishedFileTest, AFileWithASecondHardLinkIsRefused)
{
    const QString path = rowsFile();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("otra")));
    const QString link = folder.file(QStringLiteral("otra/ENLACE.MDB"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    EXPECT_EQ(writerKilledMidWrite(link), kCannotOpen) << "the writer through the link is refused";
    auto refusedByName = [&](const QString &name) {
        const VbError e = failureOf([&] { Database::open(name, OpenFlag::ReadOnly); });
        EXPECT_EQ(e.number(), kCannotOpen);
        EXPECT_TRUE(e.description().contains(name)) << e.what();
        EXPECT_TRUE(e.description().contains(QStringLiteral("vínculo"))) << e.what();
    };
    refusedByName(path);
    Holder viaReal(path, "shared");
    EXPECT_EQ(viaReal.answer(), QStringLiteral("failed 3051"));

    // Once the link is gone the file opens, as whole as it was.
    ASSERT_EQ(::unlink(QFile::encodeName(link).constData()), 0);
    {
        DatabaseRef db = Database::open(path, OpenFlag::ReadOnly);
        RecordSet rs = db->query(QStringLiteral("SELECT count(*), max(V), max(length(PAD)) FROM R"));
        EXPECT_EQ(rs.text(0), QStringLiteral("2000"));
        EXPECT_EQ(rs.text(1), QStringLiteral("0")) << "no writer got through the link";
        EXPECT_EQ(rs.text(2), QStringLiteral("100"));
        EXPECT_EQ(db->query(QStringLiteral("SELECT integrity_check FROM pragma_integrity_check")).text(0),
                  QStringLiteral("ok"));
    }
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    refusedByName(link);
}

TEST_F(UnfinishedFileTest, ReadOnlyOpenRecoversAFileAWriterLeftUnfinished)
{
    const QString path = killedMidWrite();
    DatabaseRef db = Database::open(path, OpenFlag::ReadOnly);
    RecordSet rs = db->query(QStringLiteral("SELECT count(*), max(V), max(length(PAD)) FROM R"));
    EXPECT_EQ(rs.text(0), QStringLiteral("2000"));
    EXPECT_EQ(rs.text(1), QStringLiteral("0")) << "the state before the unfinished write";
    EXPECT_EQ(rs.text(2), QStringLiteral("100"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

// Where the file cannot be recovered (its folder cannot be written), the
// read-only open says why instead of failing as a write would.
TEST_F(UnfinishedFileTest, ReadOnlyOpenThatCannotRecoverTheFileSaysWhy)
{
    const QString path = killedMidWrite();
    const QByteArray dir = QFile::encodeName(folder.path());
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root may write anywhere: the open runs as nobody there.
        if (!qv::testing::becomeUser(qv::testing::User::Nobody))
            ::_exit(3);
        try {
            Database::open(path, OpenFlag::ReadOnly);
        } catch (const VbError &e) {
            const bool says = e.description().contains(QStringLiteral("permiso de escritura en el archivo y en su "
                                                                      "carpeta")) &&
                              e.description().contains(path);
            ::_exit(e.number() == kCannotOpen && says ? 0 : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another failure, 2: no failure, 3: no user to run as";

    DatabaseRef db = Database::open(path, OpenFlag::ReadOnly);
    EXPECT_EQ(db->query(QStringLiteral("SELECT max(V) FROM R")).text(0), QStringLiteral("0"));
}

} // namespace
} // namespace qv::store::testing
