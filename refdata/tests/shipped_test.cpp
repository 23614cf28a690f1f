// The installation of the shipped data bases into the application folder, as
// the build declares it: a build after a change of the SQL text keeps what a
// user wrote into the user and network data bases, tells so in one line, and
// replaces the reference data base; a fresh build folder, or one whose user
// data base was deleted, gets the shipped file. Runs cmake and ninja on the
// build of the data bases alone (tests/shipped), in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/store/database.h"
#include "platform/store/recordset.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

namespace {

using qv::store::Database;

const QStringList kDataBases{QStringLiteral("VEDIZE06"), QStringLiteral("DUZODA06"), QStringLiteral("ZIRAVO06"),
                             QStringLiteral("VA06")};
// The data bases a user writes to; the attached documents' lies in its own folder.
const QStringList kUserDataBases{QStringLiteral("DUZODA06"), QStringLiteral("ZIRAVO06"), QStringLiteral("VA06")};

QString place(const QString &db)
{
    return db == QLatin1String("VA06") ? QStringLiteral("_DA/VA06.MDB") : db + QStringLiteral(".MDB");
}

class ShippedTest : public ::testing::Test
{
protected:
    // One SQL file per data base, written now: later than anything built
    // before (ninja reads times to the nanosecond).
    void writeSql(const QString &script)
    {
        for (const QString &db : kDataBases) {
            QDir().mkpath(folder.file(QStringLiteral("sql/") + db));
            folder.write(QStringLiteral("sql/%1/010.sql").arg(db), script.toUtf8());
        }
    }
    // Configures (the first time) and builds a build folder; what ninja said.
    QString build(const QString &name)
    {
        const QString dir = folder.file(name);
        if (!QFile::exists(dir + QStringLiteral("/build.ninja"))) {
            const QString configured = qv::testing::outputOf(
                QStringLiteral("cmake"),
                {QStringLiteral("-S"), QStringLiteral(QV_TEST_DATA_DIR "/tests/shipped"), QStringLiteral("-B"), dir,
                 QStringLiteral("-G"), QStringLiteral("Ninja"), QStringLiteral("-DQV_MKDB=" QV_MKDB),
                 QStringLiteral("-DQV_SQL_DIR=") + folder.file(QStringLiteral("sql"))});
            EXPECT_FALSE(configured.startsWith(QLatin1String("<tool failed"))) << configured;
        }
        return qv::testing::outputOf(QStringLiteral("ninja"), {QStringLiteral("-C"), dir});
    }
    static QString installed(const QString &build, const QString &db)
    {
        return build + QStringLiteral("/app/") + place(db);
    }
    static QString shipped(const QString &build, const QString &db)
    {
        return build + QStringLiteral("/shipped/") + place(db);
    }
    static QStringList tables(const QString &path)
    {
        auto db = Database::open(path, qv::store::OpenFlag::ReadOnly);
        return db->tableNames();
    }
    static QStringList rows(const QString &path)
    {
        auto db = Database::open(path, qv::store::OpenFlag::ReadOnly);
        QStringList values;
        for (auto rs = db->query(QStringLiteral("SELECT A FROM T")); !rs.eof(); rs.moveNext())
            values << rs.text(0);
        return values;
    }
    qv::testing::TempFolder folder;
};

TEST_F(ShippedTest, ARebuildAfterTheSqlChangedKeepsWhatTheUserWroteAndSaysSoOnce)
{
    writeSql(QStringLiteral("CREATE TABLE T (A TEXT);"));
    const QString b = folder.file(QStringLiteral("b"));
    const QString first = build(QStringLiteral("b"));
    ASSERT_FALSE(first.startsWith(QLatin1String("<tool failed"))) << first;
    EXPECT_FALSE(first.contains(QLatin1String("Kept"))) << first;
    for (const QString &db : kUserDataBases)
        Database::open(installed(b, db))->execute(QStringLiteral("INSERT INTO T (A) VALUES ('the user''s')"));

    writeSql(QStringLiteral("CREATE TABLE T (A TEXT); CREATE TABLE U (B TEXT);"));
    const QString second = build(QStringLiteral("b"));
    ASSERT_FALSE(second.startsWith(QLatin1String("<tool failed"))) << second;
    for (const QString &db : kUserDataBases) {
        SCOPED_TRACE(db.toStdString());
        EXPECT_EQ(rows(installed(b, db)), QStringList{QStringLiteral("the user's")});
        EXPECT_EQ(tables(installed(b, db)), QStringList{QStringLiteral("T")}) << "the user's file as it was";
        EXPECT_EQ(tables(shipped(b, db)), (QStringList{QStringLiteral("T"), QStringLiteral("U")}));
        EXPECT_EQ(second.count(QStringLiteral("Kept ") + installed(b, db) + u' '), 1) << second;
    }
    EXPECT_EQ(tables(installed(b, QStringLiteral("VEDIZE06"))), (QStringList{QStringLiteral("T"), QStringLiteral("U")}))
        << "the reference data base follows the build";
    EXPECT_EQ(second.count(QLatin1String("Kept ")), kUserDataBases.size()) << second;

    const QString third = build(QStringLiteral("b"));
    EXPECT_FALSE(third.contains(QLatin1String("Kept"))) << "said once per change: " << third;
    EXPECT_EQ(rows(installed(b, QStringLiteral("DUZODA06"))), QStringList{QStringLiteral("the user's")});
    EXPECT_TRUE(QDir(b + QStringLiteral("/app")).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
}

TEST_F(ShippedTest, AFreshBuildFolderAndADeletedUserDataBaseGetTheShippedFile)
{
    writeSql(QStringLiteral("CREATE TABLE T (A TEXT);"));
    const QString b = folder.file(QStringLiteral("b"));
    build(QStringLiteral("b"));
    Database::open(installed(b, QStringLiteral("DUZODA06")))->execute(QStringLiteral("INSERT INTO T (A) VALUES ('x')"));
    writeSql(QStringLiteral("CREATE TABLE T (A TEXT); CREATE TABLE U (B TEXT);"));
    build(QStringLiteral("b"));

    const QString fresh = folder.file(QStringLiteral("fresh"));
    const QString said = build(QStringLiteral("fresh"));
    EXPECT_FALSE(said.contains(QLatin1String("Kept"))) << said;
    for (const QString &db : kDataBases) {
        SCOPED_TRACE(db.toStdString());
        ASSERT_TRUE(QFile::exists(installed(fresh, db)));
        EXPECT_EQ(qv::testing::readFile(installed(fresh, db)), qv::testing::readFile(shipped(fresh, db)));
    }

    ASSERT_TRUE(QFile::remove(installed(b, QStringLiteral("DUZODA06"))));
    build(QStringLiteral("b"));
    EXPECT_EQ(qv::testing::readFile(installed(b, QStringLiteral("DUZODA06"))),
              qv::testing::readFile(shipped(b, QStringLiteral("DUZODA06"))));
    EXPECT_TRUE(rows(installed(b, QStringLiteral("DUZODA06"))).isEmpty());
}

} // namespace
