// Opening data bases: never creating one, refusing foreign files, read-only
// use, and the lock that keeps shared and exclusive users apart between
// processes (a second process holds the file through qvstore_holder).
#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/store/testhooks.h"
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// Opens and makes data bases under good and bad conditions, then checks the failure number, its
// text and which files the folder holds afterwards. failureOf runs the failing call and gives back
// its error for inspection. A handle or a Holder keeps its lock while it lives, so the blocks and
// close() calls fix the order in which locks come and go. The small table is enough wherever a
// test needs a valid file.
const QString kSchema = QStringLiteral("CREATE TABLE T (K TEXT PRIMARY KEY COLLATE ICASE);");

using OpenTest = StoreTest;

TEST_F(OpenTest, MissingFileFailsAndIsNotCreated)
{
    QString path = folder.file(QStringLiteral("NADA.MDB"));
    VbError e = failureOf([&] { Database::open(path); });
    EXPECT_EQ(e.number(), kFileNotFound);
    EXPECT_EQ(e.description(), QStringLiteral("No se encuentra el archivo '%1'.").arg(path));
    // Neither an empty data base nor a lock file may be left by the failed open.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(OpenTest, ForeignFilesFailWithTheEngineText)
{
    // The engine reads a file of one byte as empty, as it reads an empty one.
    for (const QByteArray &bytes :
         {QByteArray("PROVINCIAS;ALAVA\r\n").repeated(200), QByteArray(), QByteArray("\xb4")}) {
        // The three contents are 3600 bytes of text (18 bytes, 200 times), nothing, and a single
        // byte. The last two would pass for a new data base in the engine, so the store has to
        // refuse them itself, with the same number and text.
        QString path = folder.write(QStringLiteral("X.MDB"), bytes);
        VbError e = failureOf([&] { Database::open(path); });
        EXPECT_EQ(e.number(), kNotADatabase) << bytes.size();
        EXPECT_EQ(e.description(), QStringLiteral("file is not a database"));
        EXPECT_EQ(qv::testing::readFile(path), bytes) << "a foreign file stays as it was";
    }
}

TEST_F(OpenTest, AFileOfALaterSchemaFormatIsNoDataBaseOfOurs)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("L.MDB")), kSchema);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The schema format number, at byte 44 of the header: 1 to 4 are known.
    ASSERT_TRUE(file.seek(44));
    // The header keeps its numbers with the high byte first, so these bytes are 9, past the known
    // 4. The length must be given: the literal starts with zero bytes and would otherwise be taken
    // as empty.
    ASSERT_EQ(file.write(QByteArray("\0\0\0\x09", 4)), 4);
    file.close();
    VbError e = failureOf([&] { Database::open(path); });
    EXPECT_EQ(e.number(), kNotADatabase);
    EXPECT_EQ(e.description(), QStringLiteral("unsupported file format"));
}

// Made by another program: a read-only open would write the log's index
// beside it; a writable one turns it to the rollback journal.
TEST_F(OpenTest, AFileInWriteAheadModeIsReadOnlyOnceAWriterTurnedItBack)
{
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("W.MDB")), kSchema);
    sqlite3 *other = nullptr;
    // The file is changed through SQLite directly, as another program would do it, and not through
    // a store handle.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; CREATE TABLE U (A); INSERT INTO U VALUES ('a')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection moves the log into the file and deletes it with its index. The
    // file now stands alone, but its header still says write-ahead mode.
    sqlite3_close(other);
    ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"W.MDB"});

    VbError e = failureOf([&] { Database::open(path, OpenFlag::ReadOnly); });
    EXPECT_EQ(e.number(), kCannotOpen);
    EXPECT_TRUE(e.description().contains(QStringLiteral("registro aparte"))) << e.what();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"W.MDB"});
    // An empty journal beside it is no unfinished write: still refused, and
    // no log index is written.
    {
        // Opening for writing is enough to create the journal with no bytes in it.
        QFile vacio(path + "-journal");
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    }
    e = failureOf([&] { Database::open(path, OpenFlag::ReadOnly); });
    EXPECT_EQ(e.number(), kCannotOpen);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"W.MDB", "W.MDB-journal"}));
    ASSERT_TRUE(QFile::remove(path + "-journal"));

    // This open is writable, so it changes the journal mode kept in the file; closing it also
    // takes the lock file away, which leaves W.MDB alone in the folder.
    Database::open(path)->close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"W.MDB"});
    // The same read-only open that was refused above now works, and the other program's row has
    // survived the change of mode.
    DatabaseRef db = Database::open(path, OpenFlag::ReadOnly);
    EXPECT_EQ(db->query(QStringLiteral("SELECT A FROM U")).text(0), QStringLiteral("a"));
}

TEST_F(OpenTest, ReadOnlyOpenCannotWrite)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("R.MDB")), kSchema);
    DatabaseRef db = Database::open(path, qv::store::OpenFlag::ReadOnly);
    EXPECT_TRUE(db->isReadOnly());
    // The open itself succeeds; the refusal comes with the first statement that writes.
    VbError e = failureOf([&] { db->execute(QStringLiteral("INSERT INTO T VALUES ('a')")); });
    EXPECT_EQ(e.number(), kReadOnly);
    EXPECT_TRUE(e.description().contains(QStringLiteral("readonly"))) << e.what();
}

TEST_F(OpenTest, PathIsLookedUpWithoutRegardToCase)
{
    qv::testing::makeDatabase(folder.file(QStringLiteral("VEDIZE06.MDB")), kSchema);
    DatabaseRef db = Database::open(folder.file(QStringLiteral("vedize06.mdb")));
    EXPECT_TRUE(db->hasTable(QStringLiteral("t")));
    // The handle reports the name as it is on disk, not as the caller spelled it.
    EXPECT_EQ(QFileInfo(db->path()).fileName(), QStringLiteral("VEDIZE06.MDB"));
}

TEST_F(OpenTest, WritesLeaveNoJournalBehind)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("J.MDB")), kSchema);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("J.MDB")});
    DatabaseRef db = Database::open(path);
    db->execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    // The handle is still open, so its lock file is expected here while a J.MDB-journal is not.
    // QDir sorts without regard to case by default, which puts J.ldb before J.MDB.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("J.ldb"), QStringLiteral("J.MDB")}));
}

TEST_F(OpenTest, CreateRefusesAnExistingFileAndLeavesNothingOnFailure)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("C.MDB")), kSchema);
    EXPECT_EQ(failureOf([&] { Database::create(path, kSchema); }).number(), kDatabaseExists);

    QString other = folder.file(QStringLiteral("D.MDB"));
    // The CREATE TABLE succeeds and the INSERT after it fails, so the failure comes when part of
    // the data base has already been made.
    VbError e = failureOf([&] { Database::create(other, kSchema + QStringLiteral("INSERT INTO NOPE VALUES (1);")); });
    EXPECT_EQ(e.number(), kObjectNotFound);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("C.MDB")});
}

// Making a file and opening one set a connection up alike: without the
// dialect's functions neither goes on.
TEST_F(OpenTest, AConnectionWithoutTheDialectsFunctionsIsRefusedWhenMadeAndWhenOpened)
{
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("F.MDB")), kSchema);
    const QString other = folder.file(QStringLiteral("G.MDB"));
    // The hook stays set for the whole process. Both failures are collected first and the hook is
    // cleared before they are checked, so that later opens and other tests do not meet it.
    testhooks::setFunctionRefused(true);
    const VbError made = failureOf([&] { Database::create(other, kSchema); });
    const VbError opened = failureOf([&] { Database::open(path); });
    testhooks::setFunctionRefused(false);
    EXPECT_EQ(made.number(), kCannotOpen);
    EXPECT_EQ(opened.number(), kCannotOpen);
    EXPECT_EQ(opened.description(), QStringLiteral("No se puede abrir el archivo '%1': el motor de datos no aceptó las "
                                                   "funciones que las instrucciones necesitan.")
                                        .arg(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("F.MDB")});
    // The same name can be used once the functions are accepted again, so the refused attempt left
    // nothing in its way.
    Database::create(other, kSchema);
    EXPECT_TRUE(Database::open(other)->hasTable(QStringLiteral("T")));
}

TEST_F(OpenTest, SharedAndExclusiveUsersExcludeEachOtherBetweenProcesses)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("VEDIZE06.MDB")), kSchema);
    QString lockFile = folder.file(QStringLiteral("VEDIZE06.ldb"));
    {
        // The holder lives to the end of this block; the exclusive one in the next block could not
        // get in beside it.
        Holder shared(path, "shared");
        ASSERT_EQ(shared.answer(), QStringLiteral("ready"));
        EXPECT_TRUE(QFile::exists(lockFile));
        VbError e = failureOf([&] { Database::open(path, qv::store::OpenFlag::Exclusive); });
        EXPECT_EQ(e.number(), kFileInUse);
        EXPECT_EQ(e.description(), QStringLiteral("No se pudo usar '%1'; el archivo ya está en uso.").arg(path));
        // Another shared user is welcome, and its close keeps the holder's lock file.
        Database::open(path)->close();
        // Only the last user removes the lock file, and the holder is still there after this
        // process has closed its handle.
        EXPECT_TRUE(QFile::exists(lockFile));
        Holder second(path, "exclusive");
        EXPECT_EQ(second.answer(), QStringLiteral("failed 3045"));
    }
    {
        Holder exclusive(path, "exclusive");
        ASSERT_EQ(exclusive.answer(), QStringLiteral("ready"));
        EXPECT_EQ(failureOf([&] { Database::open(path); }).number(), kFileInUse);
        // Reading takes a share of the lock too, so an exclusive user keeps readers out as well as
        // writers.
        EXPECT_EQ(failureOf([&] { Database::open(path, qv::store::OpenFlag::ReadOnly); }).number(), kFileInUse);
    }
    EXPECT_FALSE(QFile::exists(lockFile)) << "the last user deletes the lock file";
    // The roles are now reversed: this process has the file exclusively and the second process is
    // the one refused.
    DatabaseRef mine = Database::open(path, qv::store::OpenFlag::Exclusive);
    EXPECT_TRUE(mine->isExclusive());
    Holder refused(path, "shared");
    EXPECT_EQ(refused.answer(), QStringLiteral("failed 3045"));
    // close() gives up the lock at once, although the variable mine lives on to the end of the
    // test.
    mine->close();
    EXPECT_FALSE(QFile::exists(lockFile));
    Holder afterwards(path, "shared");
    EXPECT_EQ(afterwards.answer(), QStringLiteral("ready"));
}

// The last user of a shared file deletes the lock file while others come and
// go: none of them may take that for a user holding the file.
TEST_F(OpenTest, SharedUsersComingAndGoingNeverSeeTheFileInUse)
{
    QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("S.MDB")), kSchema);
    std::vector<pid_t> children;
    // Eight processes open and close the file 300 times each, 2400 opens in all, so that removals
    // of the lock file often meet new arrivals.
    for (int p = 0; p < 8; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The count is reduced to 0 or 1 on exit, because an exit status keeps only its low 8
            // bits and 256 failures would read as success.
            int failures = 0;
            for (int i = 0; i < 300; ++i) {
                try {
                    // The handle is a temporary that nothing keeps, so each round opens the file,
                    // reads it and lets go again.
                    Database::open(path)->query(QStringLiteral("SELECT count(*) FROM T"));
                } catch (const VbError &) {
                    ++failures;
                }
            }
            ::_exit(failures ? 1 : 0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // With every child ended no user is left, so the last one out must have deleted the lock file.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("S.ldb"))));
}

} // namespace
} // namespace qv::store::testing
