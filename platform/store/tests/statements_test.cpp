// Action statements: run as a whole, one statement at a time, failing with
// the numbers callers branch on and the engine's own text.
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

const QString kSchema = QStringLiteral(
    "CREATE TABLE PROVINCIA (CODIGO INTEGER PRIMARY KEY, NOMBRE TEXT NOT NULL UNIQUE COLLATE ICASE);"
    "CREATE TABLE MUNICIPIO (ID INTEGER PRIMARY KEY, PROVINCIA INTEGER NOT NULL REFERENCES PROVINCIA(CODIGO),"
    " NOMBRE TEXT COLLATE ICASE, HABITANTES INTEGER CHECK (HABITANTES >= 0));"
    "INSERT INTO PROVINCIA VALUES (1, 'Álava');"
    "INSERT INTO MUNICIPIO VALUES (1, 1, 'Vitoria', 250000);");

using StatementTest = StoreTest;

TEST_F(StatementTest, FailuresCarryTheirNumberAndTheEngineText)
{
    DatabaseRef db = make(kSchema);
    struct Case
    {
        const char *sql;
        int number;
        const char *text;
    } cases[] = {
        {"INSERT INTO PROVINCIA VALUES (1, 'Bizkaia')", kDuplicateKey, "UNIQUE constraint failed: PROVINCIA.CODIGO"},
        {"INSERT INTO PROVINCIA VALUES (2, 'ÁLAVA')", kDuplicateKey, "UNIQUE constraint failed: PROVINCIA.NOMBRE"},
        {"INSERT INTO MUNICIPIO VALUES (2, 9, 'Nada', 1)", kRelatedRecordRequired, "FOREIGN KEY constraint failed"},
        {"UPDATE MUNICIPIO SET PROVINCIA = 9", kRelatedRecordRequired, "FOREIGN KEY constraint failed"},
        {"DELETE FROM PROVINCIA", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {"INSERT INTO PROVINCIA VALUES (2, NULL)", kNullNotAllowed, "NOT NULL constraint failed: PROVINCIA.NOMBRE"},
        {"UPDATE MUNICIPIO SET HABITANTES = -1", kValidationRule, "CHECK constraint failed"},
        {"DELETE FROM NINGUNA", kObjectNotFound, "no such table: NINGUNA"},
        {"UPDATE PROVINCIA SET NOMBRE = :NOMBRE", kTooFewParameters, "Pocos parámetros. Se esperaba 1."},
        {"INSERT INTO PROVINCIA VALUES (2, 'Bizkaia'); DELETE FROM MUNICIPIO", kTextAfterStatement, "Se encontraron"},
        {"INSERT INTO PROVINCIA VALUS (2, 'x')", kEngineBase + 1, "syntax error"},
    };
    for (const Case &c : cases) {
        VbError e = failureOf([&] { db->execute(QString::fromUtf8(c.sql)); });
        EXPECT_EQ(e.number(), c.number) << c.sql;
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.text))) << c.sql << " -> " << e.what();
    }
    // Nothing of the refused statements took effect.
    RecordSet rs = db->query(QStringLiteral("SELECT (SELECT count(*) FROM PROVINCIA), (SELECT count(*) FROM MUNICIPIO),"
                                            " (SELECT PROVINCIA || HABITANTES FROM MUNICIPIO)"));
    EXPECT_EQ(rs.text(0), QStringLiteral("1"));
    EXPECT_EQ(rs.text(1), QStringLiteral("1"));
    EXPECT_EQ(rs.text(2), QStringLiteral("1250000"));
}

TEST_F(StatementTest, StatementRunsAsAWholeAndCountsItsRows)
{
    DatabaseRef db = make(kSchema);
    db->execute(QStringLiteral("INSERT INTO PROVINCIA VALUES (20, 'Gipuzkoa'), (48, 'Bizkaia');"));
    EXPECT_EQ(db->rowsAffected(), 2);
    // The third row collides: the two before it are not kept.
    EXPECT_EQ(failureOf([&] {
                  db->execute(QStringLiteral("INSERT INTO PROVINCIA SELECT CODIGO + 100, NOMBRE || 'x' FROM PROVINCIA"
                                             " UNION ALL SELECT 1, 'otra'"));
              }).number(),
              kDuplicateKey);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM PROVINCIA")).text(0), QStringLiteral("3"));
    db->execute(QStringLiteral("DELETE FROM PROVINCIA WHERE CODIGO > 1"));
    EXPECT_EQ(db->rowsAffected(), 2);
}

TEST_F(StatementTest, ScriptRunsInOneTransaction)
{
    DatabaseRef db = make(kSchema);
    VbError e = failureOf([&] {
        db->executeScript(QStringLiteral("INSERT INTO PROVINCIA VALUES (20, 'Gipuzkoa');\n"
                                         "INSERT INTO PROVINCIA VALUES (48, 'gipuzkoa');"));
    });
    EXPECT_EQ(e.number(), kDuplicateKey);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM PROVINCIA")).text(0), QStringLiteral("1"));

    // Related records may come before the records they need.
    db->executeScript(QStringLiteral("INSERT INTO MUNICIPIO VALUES (2, 48, 'Bilbao', 345000);"
                                     "INSERT INTO PROVINCIA VALUES (48, 'Bizkaia');"));
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM MUNICIPIO")).text(0), QStringLiteral("2"));
    EXPECT_EQ(
        failureOf([&] { db->executeScript(QStringLiteral("INSERT INTO MUNICIPIO VALUES (3, 99, 'x', 1);")); }).number(),
        kRelatedRecordRequired);
}

TEST_F(StatementTest, QueriesOnlyRead)
{
    DatabaseRef db = make(kSchema);
    EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("DELETE FROM MUNICIPIO")); }).number(), kInvalidOperation);
    EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("SELECT 1; DELETE FROM MUNICIPIO")); }).number(),
              kTextAfterStatement);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM MUNICIPIO;  ")).text(0), QStringLiteral("1"));
}

TEST_F(StatementTest, ClosedDatabaseRefusesWork)
{
    DatabaseRef db = make(kSchema);
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("DELETE FROM MUNICIPIO")); }).number(), kObjectInvalid);
    db->close();
}

} // namespace
} // namespace qv::store::testing
