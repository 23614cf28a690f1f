// Transaction scopes: statements that hold together, kept by commit() and
// undone on every other way out; nested scopes; and a writer killed in the
// middle of one, after which the file is whole and holds the old or the new
// state.
#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/testhooks.h"
#include "platform/store/transaction.h"
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// C 1 names P 1 from the start, so deleting P 1 always has a key to break as long as that child is
// there.
const QString kSchema = QStringLiteral("CREATE TABLE P (K INTEGER PRIMARY KEY);"
                                       "CREATE TABLE C (K INTEGER PRIMARY KEY, P INTEGER REFERENCES P(K));"
                                       "INSERT INTO P VALUES (1); INSERT INTO C VALUES (1, 1);");

// The inner SELECT sorts before group_concat() joins, which gives a list such as "1,2,4,6". A
// table name cannot be a bound parameter, so it is put into the text.
QString keys(Database &db, const char *table)
{
    return db
        .query(
            QStringLiteral("SELECT group_concat(K) FROM (SELECT K FROM %1 ORDER BY K)").arg(QString::fromLatin1(table)))
        .text(0);
}

using TransactionTest = StoreTest;

TEST_F(TransactionTest, CommitKeepsTheStatementsAndEveryOtherWayOutUndoesThem)
{
    DatabaseRef db = make(kSchema);
    {
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO P VALUES (2)"));
        // The parent was inserted one statement earlier and is not committed yet; within the scope
        // it already counts.
        db->execute(QStringLiteral("INSERT INTO C VALUES (2, 2)"));
        t.commit();
        // A committed scope is over at once, so its destructor has nothing left to undo at the end
        // of the block.
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_EQ(keys(*db, "C"), QStringLiteral("1,2"));

    {
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO P VALUES (3)"));
    }
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2")) << "a scope left without commit";

    // A type unrelated to the store's own errors, to show that the undoing does not depend on what
    // is thrown.
    struct Thrown
    {
    };
    EXPECT_THROW(
        {
            Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO P VALUES (4)"));
            throw Thrown{};
        },
        Thrown);
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2")) << "a throw inside the scope";

    // P has no 99, so the second INSERT throws and commit() is never reached. The exception leaves
    // through the scope, which takes the good INSERT of 5 with it.
    auto failing = [&] {
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO P VALUES (5)"));
        db->execute(QStringLiteral("INSERT INTO C VALUES (5, 99)"));
        t.commit();
    };
    EXPECT_EQ(failureOf(failing).number(), kRelatedRecordRequired);
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2")) << "a failing statement undoes those before it";

    Transaction t(*db);
    db->execute(QStringLiteral("INSERT INTO P VALUES (6)"));
    t.rollback();
    EXPECT_FALSE(t.isActive());
    // The scope has ended, so commit() has to report a failure instead of passing over rows that
    // were already undone.
    EXPECT_EQ(failureOf([&] { t.commit(); }).number(), kInvalidOperation);
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2"));
}

TEST_F(TransactionTest, InnerScopesAreSavepointsOfTheOuter)
{
    DatabaseRef db = make(kSchema);
    {
        Transaction outer(*db);
        db->execute(QStringLiteral("INSERT INTO P VALUES (2)"));
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO P VALUES (3)"));
            // The refusal must leave both scopes as they were: the inner one still undoes its 3
            // afterwards, and the outer one still commits at the end.
            EXPECT_EQ(failureOf([&] { outer.commit(); }).number(), kInvalidOperation)
                << "the outer scope cannot end before the inner";
        }
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO P VALUES (4)"));
            inner.commit();
        }
        // A script inside the scope is a savepoint of it: its failure undoes
        // the script alone, and keys are checked at once again afterwards.
        EXPECT_EQ(
            failureOf([&] { db->executeScript(QStringLiteral("INSERT INTO P VALUES (5); DELETE FROM P;")); }).number(),
            kRelatedRecordsExist);
        // C 1 still names P 1. If the script had left the keys to be checked later, this DELETE
        // would pass here and the trouble would surface at the outer commit.
        EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("DELETE FROM P WHERE K = 1")); }).number(),
                  kRelatedRecordsExist);
        // The child comes before its parent, which works because a script checks its keys at its
        // end, inside a scope as well.
        db->executeScript(QStringLiteral("INSERT INTO C VALUES (6, 6); INSERT INTO P VALUES (6);"));
        // Key 1 was there from the start and 2 came from the outer scope; 3 went with the
        // uncommitted inner scope, 4 was committed, 5 was undone with the failed script, and 6
        // came from the good one.
        EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2,4,6"));
        outer.commit();
    }
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,2,4,6"));
    EXPECT_EQ(keys(*db, "C"), QStringLiteral("1,6"));
}

// A caller's COMMIT or ROLLBACK would end the scope's transaction under it:
// what the scope then undoes stayed, and what it keeps was undone.
TEST_F(TransactionTest, AStatementCannotEndTheScopesTransaction)
{
    DatabaseRef db = make(kSchema);
    struct Thrown
    {
    };
    EXPECT_THROW(
        {
            Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO P VALUES (2)"));
            EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("COMMIT")); }).number(), kInvalidOperation);
            db->execute(QStringLiteral("INSERT INTO P VALUES (3)"));
            throw Thrown{};
        },
        Thrown);
    // Both rows are gone, the one before the refused COMMIT and the one after it. Had it run, 2
    // would have stayed.
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1"));

    {
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO P VALUES (4)"));
        // Savepoint statements are refused whatever name they give, and so is END, which SQLite
        // takes as another word for COMMIT.
        for (const char *sql : {"ROLLBACK", "ROLLBACK TO qv_x", "RELEASE qv_x", "END"})
            EXPECT_EQ(failureOf([&] { db->execute(QString::fromLatin1(sql)); }).number(), kInvalidOperation) << sql;
        db->execute(QStringLiteral("INSERT INTO P VALUES (5)"));
        t.commit();
    }
    // Rows from before and after the four refusals are kept together, so the scope's transaction
    // was the same one throughout.
    EXPECT_EQ(keys(*db, "P"), QStringLiteral("1,4,5"));
}

TEST_F(TransactionTest, ClosingTheDataBaseRollsTheScopeBack)
{
    DatabaseRef db = make(kSchema);
    // Taken while the data base is open, for the second connection further down.
    const QString path = db->path();
    // This scope outlives the closing of its data base: it is destroyed at the end of the test,
    // when there is no transaction left to roll back, and that must pass quietly.
    Transaction t(*db);
    db->execute(QStringLiteral("INSERT INTO P VALUES (2)"));
    db->close();
    EXPECT_EQ(failureOf([&] { t.commit(); }).number(), kObjectInvalid);
    EXPECT_EQ(failureOf([&] { Transaction again(*db); }).number(), kObjectInvalid);
    // A new connection reads what the file holds, so the missing 2 was undone in the file itself.
    DatabaseRef reopened = Database::open(path);
    EXPECT_EQ(keys(*reopened, "P"), QStringLiteral("1"));
}

// A writer killed at random moments of its transactions (a thousand rows
// each, more than the engine keeps in memory, so pages reach the file before
// the commit): every time, the file is whole and holds the state of one
// transaction, whether the next open reads only or writes.
TEST_F(TransactionTest, WriterKilledMidTransactionLeavesTheFileWholeInTheOldOrNewState)
{
    QString script = QStringLiteral("CREATE TABLE R (K INTEGER PRIMARY KEY, V INTEGER, PAD TEXT);");
    for (int k = 0; k < 1000; ++k)
        script += QStringLiteral("INSERT INTO R VALUES (%1, 0, '%2');").arg(k).arg(QString(200, u'x'));
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("K.MDB")), script);

    int previous = 0;
    // The kill comes after a wait of round times 7 ms, from none in round 0 to 77 ms in round 11,
    // so it falls at different points of the writer's loop. The file is carried over from round to
    // round, with whatever the last writer left.
    for (int round = 0; round < 12; ++round) {
        // Through this pipe the child tells the parent that its first transaction is under way.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The child is a copy of the whole test process. No exception may carry it back into
            // the test framework, so all are caught here and it leaves through _exit(), which runs
            // no exit handlers.
            try {
                // Set after the fork, so the small cache applies to the child and the parent keeps
                // its own setting.
                testhooks::setCacheSize(8);
                DatabaseRef db = Database::open(path);
                bool told = false;
                for (;;) {
                    Transaction t(*db);
                    // Every row changes, and the last 200 characters of PAD || V keep the padding
                    // at its length: with V = 7 a "7" is added at the end and the first character
                    // drops off.
                    db->execute(QStringLiteral("UPDATE R SET V = V + 1, PAD = substr(PAD || V, -200)"));
                    if (!told) {
                        // Sent between the UPDATE and the commit, so the parent hears of it once a
                        // transaction has written rows. A write that failed is tried again in the
                        // next turn.
                        told = ::write(ready[1], "x", 1) == 1;
                    }
                    t.commit();
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char byte;
        // A child that fails early closes its end by exiting; the parent has closed its own copy,
        // so read() then returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(useconds_t(round * 7000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A writer that had stopped by itself would have left through _exit(), and the round would
        // prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was still at work when killed";

        // Even rounds open the file for writing and odd ones for reading only, so both kinds of
        // open meet what a killed writer leaves.
        DatabaseRef db = Database::open(path, round % 2 ? OpenMode(OpenFlag::ReadOnly) : OpenMode());
        EXPECT_EQ(db->query(QStringLiteral("SELECT integrity_check FROM pragma_integrity_check")).text(0),
                  QStringLiteral("ok"));
        RecordSet rs = db->query(QStringLiteral("SELECT count(*), min(V), max(V) FROM R"));
        EXPECT_EQ(rs.text(0), QStringLiteral("1000"));
        // Each transaction adds 1 to all rows, so one kept in part would show as two values, n and
        // n + 1.
        EXPECT_EQ(rs.text(1), rs.text(2)) << "every row in the state of one transaction";
        // V never goes back, since a committed transaction may not be lost. It may stay the same
        // when the writer was killed before its first commit.
        EXPECT_GE(rs.text(1).toInt(), previous);
        previous = rs.text(1).toInt();
    }
}

} // namespace
} // namespace qv::store::testing
