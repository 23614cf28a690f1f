// Another file attached for a scope: rows appended by field name as one
// whole, the file's name bound (never SQL text), a read-only file never
// written, files that are no data base refused, the detach after the scope
// and after the transaction that read it, the file's companion lock taken
// shared (against other processes and another user), and the engine's guard
// for a foreign schema while an untrusted file is attached.
#include <QDir>
#include <QFile>

#include "platform/store/attachment.h"
#include "platform/store/connection.h"
#include "platform/store/tests/storetest.h"
#include "platform/store/transaction.h"
#include "platform/testing/users.h"

namespace qv::store::testing {
namespace {

using qv::testing::failureNumber;

// The key's ICASE collation matters to the tests: "2b" and "2B" are the same key.
const QString kTarget = QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY COLLATE ICASE, NOMBRE TEXT "
                                       "COLLATE ICASE, TELEFONO TEXT COLLATE ICASE);");
// Last year's table: the same fields in another order, one of them missing.
const QString kSource = QStringLiteral("CREATE TABLE PERSONAS (NOMBRE TEXT COLLATE ICASE, NIF TEXT PRIMARY KEY COLLATE "
                                       "ICASE); INSERT INTO PERSONAS VALUES ('ANA', '1A'), ('LUIS', '2B');");

// Gives each test an open data base, target, and the path of a second file, source, which the test
// attaches itself.
class AttachmentTest : public StoreTest
{
protected:
    void SetUp() override
    {
        target = make(kTarget, QStringLiteral("DUZODA06.MDB"));
        // A folder whose name would end a literal, a URI's path or its query.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("o'año ?#%20")));
        source = qv::testing::makeDatabase(folder.file(QStringLiteral("o'año ?#%20/TOLVEW05.mdb")), kSource);
    }
    QStringList schemas()
    {
        QStringList names;
        // The engine lists one row for each attached schema, so "main" alone shows that nothing is
        // left attached.
        for (RecordSet r = target->query(QStringLiteral("SELECT name FROM pragma_database_list")); !r.eof();
             r.moveNext())
            names << r.text(0);
        return names;
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        // The record set lives only as long as the loop. One kept open would hold an attached file
        // past its scope, which the detach tests would notice.
        for (RecordSet r = target->query(sql); !r.eof(); r.moveNext()) {
            QStringList fields;
            // NULL is spelled out so that it can be told from an empty text, as in "1A|ANA|NULL".
            for (int i = 0; i < r.fieldCount(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.text(i));
            out << fields.join(u'|');
        }
        return out;
    }
    DatabaseRef target;
    QString source;
};

// The source lists NOMBRE before NIF and the target the other way round, so a copy by position
// would put "ANA" into NIF. TELEFONO is missing from the source and must stay NULL.
TEST_F(AttachmentTest, RowsAreAppendedFieldByFieldName)
{
    {
        Attachment last(*target, source, OpenFlag::ReadOnly);
        EXPECT_EQ(last.tableNames(), QStringList{QStringLiteral("PERSONAS")});
        // The table is asked for in lower case, and the fields come back in the file's own order.
        EXPECT_EQ(last.fieldNames(QStringLiteral("personas")),
                  (QStringList{QStringLiteral("NOMBRE"), QStringLiteral("NIF")}));
        EXPECT_EQ(last.appendRows(QStringLiteral("personas")), 2);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM ") + last.table(QStringLiteral("PERSONAS"))),
                  QStringList{QStringLiteral("2")});
    }
    // Read after the scope has ended: the rows now belong to the target and do not depend on the
    // attached file.
    EXPECT_EQ(rows(QStringLiteral("SELECT NIF, NOMBRE, TELEFONO FROM PERSONAS ORDER BY NIF")),
              (QStringList{QStringLiteral("1A|ANA|NULL"), QStringLiteral("2B|LUIS|NULL")}));
    EXPECT_EQ(schemas(), QStringList{QStringLiteral("main")});
}

TEST_F(AttachmentTest, AnAppendThatFailsAppendsNothing)
{
    // "2b" clashes with the source's "2B" under ICASE, while "1A" clashes with nothing. Finding
    // "2b" alone afterwards shows that a row which could have gone in was not kept either.
    target->execute(QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('2b')"));
    Attachment last(*target, source, OpenFlag::ReadOnly);
    EXPECT_EQ(failureNumber([&] { last.appendRows(QStringLiteral("PERSONAS")); }), kDuplicateKey)
        << "the second row's key is there already";
    EXPECT_EQ(rows(QStringLiteral("SELECT NIF FROM PERSONAS")), QStringList{QStringLiteral("2b")});

    // A field this data base's table lacks.
    DatabaseRef narrow = make(QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT);"), QStringLiteral("N.MDB"));
    Attachment again(*narrow, source, OpenFlag::ReadOnly);
    VbError e = failureOf([&] { again.appendRows(QStringLiteral("PERSONAS")); });
    EXPECT_EQ(e.number(), kUnknownField);
    // The message must name the missing field, so that the user can tell which one it is.
    EXPECT_TRUE(e.description().contains(QStringLiteral("'NOMBRE'"))) << qPrintable(e.description());
    EXPECT_EQ(narrow->query(QStringLiteral("SELECT count(*) FROM PERSONAS")).text(0), QStringLiteral("0"));
}

TEST_F(AttachmentTest, OnlyTablesAreAppended)
{
    // The view offers both fields of the target's PERSONAS, so it is refused for being a view and
    // not for its columns.
    const QString other = qv::testing::makeDatabase(
        folder.file(QStringLiteral("V.MDB")),
        QStringLiteral("CREATE TABLE T (NIF TEXT); CREATE VIEW PERSONAS AS SELECT NIF, NIF AS NOMBRE FROM T;"));
    Attachment views(*target, other, OpenFlag::ReadOnly);
    EXPECT_FALSE(views.hasTable(QStringLiteral("PERSONAS")));
    EXPECT_EQ(failureNumber([&] { views.appendRows(QStringLiteral("PERSONAS")); }), kObjectNotFound) << "a view";
    // DECLARANTES is missing from the attached file, whereas T below exists there but not in the
    // target; both give the same error number.
    EXPECT_EQ(failureNumber([&] { views.appendRows(QStringLiteral("DECLARANTES")); }), kObjectNotFound);
    EXPECT_EQ(failureNumber([&] { views.appendRows(QStringLiteral("T")); }), kObjectNotFound)
        << "this data base has no table T";
}

TEST_F(AttachmentTest, FilesThatAreNoDataBaseAreRefusedAndLeaveNothingAttached)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("CARPETA.MDB")));
    // The four kinds are a missing file, a folder, an empty file and a text. The text runs to 2000
    // bytes, longer than the 100-byte header of an SQLite file, so it is refused for its content
    // and not for its size.
    const struct
    {
        QString path;
        int number;
    } cases[] = {
        {folder.file(QStringLiteral("NADA.MDB")), kFileNotFound},
        {folder.file(QStringLiteral("CARPETA.MDB")), kFileNotFound},
        {folder.write(QStringLiteral("VACIO.MDB"), QByteArray()), kNotADatabase},
        {folder.write(QStringLiteral("TEXTO.MDB"), QByteArray("NIF;NOMBRE\r\n1A;ANA\r\n").repeated(100)),
         kNotADatabase},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(failureNumber([&] { Attachment a(*target, c.path, OpenFlag::ReadOnly | OpenFlag::Untrusted); }),
                  c.number)
            << qPrintable(c.path);
        // Checked after every case, so that a schema left by one refusal is not blamed on the
        // next.
        EXPECT_EQ(schemas(), QStringList{QStringLiteral("main")}) << qPrintable(c.path);
        EXPECT_FALSE(QFileInfo::exists(CompanionLock::pathFor(c.path))) << "its lock is given up";
    }
    // SQLite creates a missing file on opening unless told otherwise, and it takes an empty one
    // for a new data base. The two checks here show that neither file was created or filled.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("NADA.MDB")))) << "never created";
    EXPECT_EQ(qv::testing::readFile(folder.file(QStringLiteral("VACIO.MDB"))), QByteArray());
}

// Made by another program: read, it would get the log's index beside it.
TEST_F(AttachmentTest, AFileInWriteAheadModeIsNotAttachedToRead)
{
    // A folder of its own, so that the listing below shows any file that appears beside the data
    // base.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("W")));
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("W/W.MDB")), kSource);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // The journal mode is kept in the file itself, so it outlasts this connection. Closing the
    // connection then removes the log and its index, which leaves W.MDB alone in the folder.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(failureNumber([&] { Attachment a(*target, path, OpenFlag::ReadOnly); }), kCannotOpen);
    // Must come before the writable attachment, which may create the log files.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("W"))).entryList(QDir::Files), QStringList{QStringLiteral("W.MDB")});
    // The same file attached for writing is accepted, so the refusal above comes from read-only
    // use and not from the file.
    Attachment writable(*target, path);
    EXPECT_EQ(writable.appendRows(QStringLiteral("PERSONAS")), 2);
}

TEST_F(AttachmentTest, AFileAttachedToReadIsNeverWritten)
{
    Attachment last(*target, source, OpenFlag::ReadOnly);
    // The statement runs on the target, which is writable; the refusal comes from how the other
    // file was attached.
    EXPECT_EQ(failureNumber(
                  [&] { target->execute(QStringLiteral("DELETE FROM ") + last.table(QStringLiteral("PERSONAS"))); }),
              kReadOnly);
    // The reverse case: the main data base is read-only and the second file is asked for without
    // ReadOnly.
    DatabaseRef readOnly = Database::open(source, OpenFlag::ReadOnly);
    EXPECT_EQ(failureNumber([&] { Attachment write(*readOnly, folder.file(QStringLiteral("DUZODA06.MDB"))); }),
              kCannotOpen)
        << "a file written through a data base opened to read only";
}

TEST_F(AttachmentTest, TheFileIsDetachedAfterTheTransactionThatReadIt)
{
    {
        Transaction open(*target);
        // Attaching inside an open transaction is refused. The block ends that transaction without
        // a commit before the next check.
        EXPECT_EQ(failureNumber([&] { Attachment inside(*target, source, OpenFlag::ReadOnly); }), kInvalidOperation);
    }
    // An attached file is held shared, so asking for it exclusively is an invalid operation even
    // when nobody else uses it.
    EXPECT_EQ(failureNumber([&] { Attachment a(*target, source, OpenFlag::Exclusive); }), kInvalidOperation);

    // Held by pointer so that the attachment can end before the transaction that reads it, an
    // order plain scopes would not allow here.
    auto last = std::make_unique<Attachment>(*target, source, OpenFlag::ReadOnly);
    {
        Transaction copy(*target);
        last->appendRows(QStringLiteral("PERSONAS"));
        last.reset(); // the engine keeps the file while the transaction reads it
        // The Attachment object is gone, yet its schema is still listed beside "main" until the
        // commit.
        EXPECT_EQ(schemas().size(), 2);
        copy.commit();
    }
    EXPECT_EQ(schemas(), QStringList{QStringLiteral("main")});
    // An exclusive open succeeds only if the attachment's shared lock is gone. The data base
    // opened here is a temporary and closes at once, which leaves the file free for the attachment
    // below.
    EXPECT_NO_THROW(Database::open(source, OpenFlag::Exclusive)) << "its lock is given up";
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM PERSONAS")), QStringList{QStringLiteral("2")});

    // A record set that reads it keeps it to its end, and so does a rollback.
    last = std::make_unique<Attachment>(*target, source, OpenFlag::ReadOnly);
    RecordSet reading = target->query(QStringLiteral("SELECT NIF FROM ") + last->table(QStringLiteral("PERSONAS")));
    last.reset();
    // The row is still readable after the attachment has ended; closing the record set is what
    // lets the file go.
    EXPECT_EQ(reading.text(0), QStringLiteral("1A"));
    reading.close();
    EXPECT_EQ(schemas(), QStringList{QStringLiteral("main")});
}

TEST_F(AttachmentTest, TheFileIsHeldShared)
{
    {
        Attachment last(*target, source, OpenFlag::ReadOnly);
        EXPECT_TRUE(QFileInfo::exists(CompanionLock::pathFor(source)));
        // Exclusive use is refused both to this process and, through Holder, to another one, while
        // shared use is granted to both.
        EXPECT_EQ(failureNumber([&] { Database::open(source, OpenFlag::Exclusive); }), kFileInUse);
        EXPECT_NO_THROW(Database::open(source, OpenFlag::ReadOnly));
        Holder exclusive(source, "exclusive");
        EXPECT_EQ(exclusive.answer(), QStringLiteral("failed 3045"));
        Holder shared(source, "shared");
        EXPECT_EQ(shared.answer(), QStringLiteral("ready"));
    }
    // The holders were declared after the attachment and so ended before it; with the last user
    // gone, the lock file is removed.
    EXPECT_FALSE(QFileInfo::exists(CompanionLock::pathFor(source)));
    Holder exclusive(source, "exclusive");
    ASSERT_EQ(exclusive.answer(), QStringLiteral("ready"));
    // The roles are reversed: another process now holds the file exclusively, and the failed
    // attach must leave the target with "main" alone.
    EXPECT_EQ(failureNumber([&] { Attachment a(*target, source, OpenFlag::ReadOnly); }), kFileInUse);
    EXPECT_EQ(schemas(), QStringList{QStringLiteral("main")});
}

TEST_F(AttachmentTest, AnotherUsersFileInASharedFolderIsHeldShared)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "two users need root to become them";
    const qv::testing::UsualUmask umask;
    const QString shared = folder.file(QStringLiteral("Compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), shared));
    const QString path = qv::testing::makeDatabase(shared + QStringLiteral("/TOLVEW05.mdb"), kSource);
    // The file belongs to another user, and mode 0664 gives everyone else outside its group read
    // access only.
    ASSERT_TRUE(qv::testing::giveTo(path, qv::testing::uidOf(qv::testing::User::Nobody), 0664));

    // The other user takes the lock first, so the attachment has to share a lock file that already
    // exists.
    Holder reader(path, "shared", "--nobody");
    ASSERT_EQ(reader.answer(), QStringLiteral("ready"));
    Attachment last(*target, path, OpenFlag::ReadOnly);
    EXPECT_EQ(last.appendRows(QStringLiteral("PERSONAS")), 2);
    // A further user asks for exclusive use while the reader and the attachment both hold the file
    // shared.
    Holder exclusive(path, "exclusive", "--second-user");
    EXPECT_EQ(exclusive.answer(), QStringLiteral("failed 3045"));
}

// A view or a generated column of a foreign file that calls a function not
// safe for any schema is refused while the file is attached untrusted (a
// generated column makes the whole schema unreadable); the data base's own
// schema is trusted again once the file is gone.
TEST_F(AttachmentTest, AnUntrustedFileIsReadWithTheEngineGuard)
{
    // W calls VAL, which registerFunctions registers without SQLITE_INNOCUOUS; that is what the
    // engine's guard acts on.
    const QString foreign =
        qv::testing::makeDatabase(folder.file(QStringLiteral("F.MDB")),
                                  QStringLiteral("CREATE TABLE T (X TEXT); INSERT INTO T (X) VALUES ('12abc');"
                                                 "CREATE VIEW W AS SELECT VAL(X) AS V FROM T;"));
    const QString generated = qv::testing::makeDatabase(folder.file(QStringLiteral("G.MDB")),
                                                        QStringLiteral("CREATE TABLE T (X TEXT, V AS (VAL(X)));"));
    // A view of the target's own that calls VAL too, used at the end to show that its schema is
    // trusted again.
    target->executeScript(QStringLiteral("CREATE VIEW MIA AS SELECT VAL('7x') AS V;"));
    sqlite3 *db = DatabaseAccess::of(*target)->db;
    const auto guard = [&](int option) {
        int value = -1;
        // Passing -1 leaves the setting alone and just reports it. The initial -1 in value would
        // show up if the engine wrote nothing.
        sqlite3_db_config(db, option, -1, &value);
        return value;
    };
    {
        // The control case: without Untrusted the same view can be read ('12abc' gives 12) and the
        // file with the generated column can be attached, so the failures below are due to the
        // flag.
        Attachment trusted(*target, foreign, OpenFlag::ReadOnly);
        EXPECT_EQ(rows(QStringLiteral("SELECT V FROM ") + trusted.table(QStringLiteral("W"))),
                  QStringList{QStringLiteral("12")});
        Attachment alsoTrusted(*target, generated, OpenFlag::ReadOnly);
    }
    {
        Attachment untrusted(*target, foreign, OpenFlag::ReadOnly | OpenFlag::Untrusted);
        EXPECT_EQ(guard(SQLITE_DBCONFIG_TRUSTED_SCHEMA), 0);
        EXPECT_EQ(guard(SQLITE_DBCONFIG_DEFENSIVE), 1);
        // The view fails when it is queried, not when the file is attached, so the plain table T
        // beside it can still be read.
        EXPECT_NE(failureNumber([&] { rows(QStringLiteral("SELECT V FROM ") + untrusted.table(QStringLiteral("W"))); }),
                  0);
        EXPECT_EQ(rows(QStringLiteral("SELECT X FROM ") + untrusted.table(QStringLiteral("T"))),
                  QStringList{QStringLiteral("12abc")});
        // Here the attach itself fails, because the schema cannot be read. The count of 2 after it
        // is "main" and the first file, so the failure left nothing behind.
        EXPECT_NE(failureNumber([&] { Attachment a(*target, generated, OpenFlag::ReadOnly | OpenFlag::Untrusted); }),
                  0);
        EXPECT_EQ(schemas().size(), 2);
    }
    // Both settings belong to the whole connection, not to one schema, so they must return to
    // their former values once the untrusted file is gone.
    EXPECT_EQ(guard(SQLITE_DBCONFIG_TRUSTED_SCHEMA), 1);
    EXPECT_EQ(guard(SQLITE_DBCONFIG_DEFENSIVE), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT V FROM MIA")), QStringList{QStringLiteral("7")});

    // The guard also applies to a file opened as the main data base with Untrusted.
    DatabaseRef opened = Database::open(foreign, OpenFlag::ReadOnly | OpenFlag::Untrusted);
    EXPECT_NE(failureNumber([&] { opened->query(QStringLiteral("SELECT V FROM W")); }), 0);
}

} // namespace
} // namespace qv::store::testing
