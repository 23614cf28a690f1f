// Action statements: run as a whole, one statement at a time, failing with
// the numbers callers branch on and the engine's own text.
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

#include "platform/store/dialect.h"
#include "platform/store/testhooks.h"
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// The one row of each table forms a chain: CALLE 1 points to MUNICIPIO 1, which points to
// PROVINCIA 1, so each kind of broken key can be provoked from either side. The CHECK on
// CALLE.NOMBRE bears the name "size NOMBRE", and its failure is expected as kFieldTooSmall with
// the field's name in the text, while the unnamed CHECK on HABITANTES is expected as
// kValidationRule. expectUnchanged() spells out these keys and values, so a row changed here must
// be changed there too.
const QString kSchema = QStringLiteral(
    "CREATE TABLE PROVINCIA (CODIGO INTEGER PRIMARY KEY, NOMBRE TEXT NOT NULL UNIQUE COLLATE ICASE);"
    "CREATE TABLE MUNICIPIO (ID INTEGER PRIMARY KEY, PROVINCIA INTEGER NOT NULL REFERENCES PROVINCIA(CODIGO),"
    " NOMBRE TEXT COLLATE ICASE, HABITANTES INTEGER CHECK (HABITANTES >= 0));"
    "CREATE TABLE CALLE (ID INTEGER PRIMARY KEY, MUNICIPIO INTEGER REFERENCES MUNICIPIO(ID),"
    " NOMBRE TEXT CONSTRAINT [size NOMBRE] CHECK (length(NOMBRE) <= 10));"
    "INSERT INTO PROVINCIA VALUES (1, 'Álava');"
    "INSERT INTO MUNICIPIO VALUES (1, 1, 'Vitoria', 250000);"
    "INSERT INTO CALLE VALUES (1, 1, 'Dato');");

// Nothing of a refused statement took effect.
void expectUnchanged(Database &db)
{
    // Gluing the columns together gives one short text per table: ID 1, PROVINCIA 1 and HABITANTES
    // 250000 become 11250000. An added row would bring a comma and more digits, a deleted one a
    // NULL. Names are not part of the comparison.
    RecordSet rs = db.query(QStringLiteral("SELECT (SELECT group_concat(CODIGO) FROM PROVINCIA),"
                                           " (SELECT group_concat(ID || PROVINCIA || HABITANTES) FROM MUNICIPIO),"
                                           " (SELECT group_concat(ID || MUNICIPIO) FROM CALLE)"));
    EXPECT_EQ(rs.text(0), QStringLiteral("1"));
    EXPECT_EQ(rs.text(1), QStringLiteral("11250000"));
    EXPECT_EQ(rs.text(2), QStringLiteral("11"));
}

using StatementTest = StoreTest;

// All cases run one after the other on the same data base, so each one relies on the refused
// statements before it having left nothing behind.
TEST_F(StatementTest, FailuresCarryTheirNumberAndTheEngineText)
{
    DatabaseRef db = make(kSchema);
    struct Case
    {
        const char *sql;
        // SQLite gives the same text for every broken foreign key; the number alone tells the
        // sides apart, from the kind of statement and the columns it sets. Setting ID = 5 and
        // PROVINCIA = 1 on MUNICIPIO orphans the row in CALLE, hence kRelatedRecordsExist. With
        // PROVINCIA = 2 the parent is missing as well, and then kRelatedRecordRequired wins. An
        // engine error without a number of its own is kEngineBase plus the SQLite code, here 1 for
        // SQLITE_ERROR.
        int number;
        // A part of the description is enough, since some of the cases give just the beginning of
        // a longer message.
        const char *text;
    } cases[] = {
        {"INSERT INTO PROVINCIA VALUES (1, 'Bizkaia')", kDuplicateKey, "UNIQUE constraint failed: PROVINCIA.CODIGO"},
        {"INSERT INTO PROVINCIA VALUES (2, 'ÁLAVA')", kDuplicateKey, "UNIQUE constraint failed: PROVINCIA.NOMBRE"},
        {"INSERT INTO MUNICIPIO VALUES (2, 9, 'Nada', 1)", kRelatedRecordRequired, "FOREIGN KEY constraint failed"},
        {"UPDATE MUNICIPIO SET PROVINCIA = 9", kRelatedRecordRequired, "FOREIGN KEY constraint failed"},
        {"DELETE FROM PROVINCIA", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {" \r\n\t DELETE FROM PROVINCIA", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {"WITH P AS (SELECT 1) DELETE FROM PROVINCIA", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        // A changed key that related records still name is Jet's 3200, as a
        // delete is; MUNICIPIO is both a parent and a child.
        {"UPDATE PROVINCIA SET CODIGO = 7", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {"UPDATE MUNICIPIO SET ID = 5", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {"update MUNICIPIO set ID = 5, PROVINCIA = 1", kRelatedRecordsExist, "FOREIGN KEY constraint failed"},
        {"UPDATE MUNICIPIO SET ID = 5, PROVINCIA = 2", kRelatedRecordRequired, "FOREIGN KEY constraint failed"},
        {"INSERT INTO PROVINCIA VALUES (2, NULL)", kNullNotAllowed, "NOT NULL constraint failed: PROVINCIA.NOMBRE"},
        {"UPDATE MUNICIPIO SET HABITANTES = -1", kValidationRule, "CHECK constraint failed"},
        // A field's size, counted in characters.
        {"UPDATE CALLE SET NOMBRE = 'Diputación1'", kFieldTooSmall,
         "El campo 'NOMBRE' es demasiado pequeño para aceptar la cantidad de datos que intentó agregar."},
        {"INSERT INTO CALLE SELECT 2, 1, NOMBRE || NOMBRE || NOMBRE FROM CALLE", kFieldTooSmall,
         "El campo 'NOMBRE' es demasiado pequeño"},
        {"DELETE FROM NINGUNA", kObjectNotFound, "no such table: NINGUNA"},
        {"UPDATE PROVINCIA SET NOMBRE = :NOMBRE", kTooFewParameters, "Pocos parámetros. Se esperaba 1."},
        {"INSERT INTO PROVINCIA VALUES (2, 'Bizkaia'); DELETE FROM MUNICIPIO", kTextAfterStatement, "Se encontraron"},
        {"INSERT INTO PROVINCIA VALUS (2, 'x')", kEngineBase + 1, "syntax error"},
    };
    for (const Case &c : cases) {
        // The literals hold accented letters, so they must be read as UTF-8. 'ÁLAVA' then collides
        // with the stored 'Álava' through the ICASE collation of the column.
        VbError e = failureOf([&] { db->execute(QString::fromUtf8(c.sql)); });
        EXPECT_EQ(e.number(), c.number) << c.sql;
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.text))) << c.sql << " -> " << e.what();
    }
    expectUnchanged(*db);
    // Ten characters, but eleven bytes in UTF-8 because of the ó: a size counted in bytes would
    // refuse this value. The case 'Diputación1' above, with eleven characters, is the first length
    // that must fail.
    db->execute(QStringLiteral("UPDATE CALLE SET NOMBRE = 'Diputación'"));
    EXPECT_EQ(db->rowsAffected(), 1) << "ten characters fit a field of ten";
}

TEST_F(StatementTest, StatementRunsAsAWholeAndCountsItsRows)
{
    DatabaseRef db = make(kSchema);
    // The semicolon that ends the text is no second statement, and both rows count as the work of
    // one.
    db->execute(QStringLiteral("INSERT INTO PROVINCIA VALUES (20, 'Gipuzkoa'), (48, 'Bizkaia');"));
    EXPECT_EQ(db->rowsAffected(), 2);
    // The third row collides: the two before it are not kept.
    EXPECT_EQ(failureOf([&] {
                  // The existing keys 1, 20 and 48 give the new rows 101, 120 and 148, each name
                  // with an x added to stay unique. Key 1 comes last and collides, when other rows
                  // of the same statement are already in.
                  db->execute(QStringLiteral("INSERT INTO PROVINCIA SELECT CODIGO + 100, NOMBRE || 'x' FROM PROVINCIA"
                                             " UNION ALL SELECT 1, 'otra'"));
              }).number(),
              kDuplicateKey);
    // Had the rows inserted before the collision stayed, the count would be six.
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM PROVINCIA")).text(0), QStringLiteral("3"));
    // PROVINCIA 1 is left out because MUNICIPIO 1 still names it; including it would make the
    // whole DELETE fail.
    db->execute(QStringLiteral("DELETE FROM PROVINCIA WHERE CODIGO > 1"));
    EXPECT_EQ(db->rowsAffected(), 2);
}

TEST_F(StatementTest, ScriptRunsInOneTransaction)
{
    DatabaseRef db = make(kSchema);
    // The two names differ in case alone, so the second INSERT breaks the unique key on NOMBRE.
    // The first one was good by itself and has to go with it.
    VbError e = failureOf([&] {
        db->executeScript(QStringLiteral("INSERT INTO PROVINCIA VALUES (20, 'Gipuzkoa');\n"
                                         "INSERT INTO PROVINCIA VALUES (48, 'gipuzkoa');"));
    });
    EXPECT_EQ(e.number(), kDuplicateKey);
    expectUnchanged(*db);

    // Related records may come before the records they need.
    db->executeScript(QStringLiteral("INSERT INTO MUNICIPIO VALUES (2, 48, 'Bilbao', 345000);"
                                     "INSERT INTO PROVINCIA VALUES (48, 'Bizkaia');"));
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM MUNICIPIO")).text(0), QStringLiteral("2"));
    // Outside a script the keys are checked at each statement, so the child goes first; the other
    // order would fail with kRelatedRecordsExist.
    db->execute(QStringLiteral("DELETE FROM MUNICIPIO WHERE ID = 2"));
    db->execute(QStringLiteral("DELETE FROM PROVINCIA WHERE CODIGO = 48"));
}

// Keys are checked at the end of a script; the number says which side the
// statement that broke them (after they last held) was on.
TEST_F(StatementTest, ScriptWithKeysBrokenAtItsEndFailsWithTheSideThatBrokeThem)
{
    DatabaseRef db = make(kSchema);
    // In the longer scripts the keys break twice. The row that names 99 breaks them and PROVINCIA
    // 99 mends them, so the final DELETE is what counts: kRelatedRecordsExist. In the last script
    // the DELETE is mended by the new PROVINCIA 1, and the CALLE that names 9 decides:
    // kRelatedRecordRequired. A number taken from the first break would be wrong in both.
    struct Case
    {
        const char *script;
        int number;
    } cases[] = {
        {"INSERT INTO MUNICIPIO VALUES (3, 99, 'x', 1);", kRelatedRecordRequired},
        {"DELETE FROM PROVINCIA;", kRelatedRecordsExist},
        {"  DELETE FROM CALLE; DELETE FROM PROVINCIA;", kRelatedRecordsExist},
        {"UPDATE PROVINCIA SET CODIGO = 7;", kRelatedRecordsExist},
        {"UPDATE MUNICIPIO SET PROVINCIA = 7;", kRelatedRecordRequired},
        {"INSERT INTO MUNICIPIO VALUES (3, 99, 'x', 1); INSERT INTO PROVINCIA VALUES (99, 'y');"
         " DELETE FROM PROVINCIA WHERE CODIGO = 1;",
         kRelatedRecordsExist},
        {"DELETE FROM PROVINCIA WHERE CODIGO = 1; INSERT INTO PROVINCIA VALUES (1, 'Araba');"
         " INSERT INTO CALLE VALUES (2, 9, 'z');",
         kRelatedRecordRequired},
    };
    for (const Case &c : cases) {
        VbError e = failureOf([&] { db->executeScript(QString::fromUtf8(c.script)); });
        EXPECT_EQ(e.number(), c.number) << c.script;
        // The text is the same for either side, so a caller has the number alone to go by.
        EXPECT_EQ(e.description(), QStringLiteral("FOREIGN KEY constraint failed")) << c.script;
        // Statements that did no harm are undone too, such as the DELETE FROM CALLE that precedes
        // the failing one in the third script.
        expectUnchanged(*db);
    }
}

// A script's cost grows with its statements as the engine's own does: 100,000
// of them, with the keys broken and mended all along, against the same text
// run by a bare engine connection in one transaction.
TEST_F(StatementTest, AHundredThousandStatementScriptCostsWhatTheBareEngineDoes)
{
    // Inserting a parent while keys are broken makes SQLite look for the children that name it.
    // The index C_P turns that into a lookup; without it each of the 50,000 inserts into P would
    // scan C, and both sides would be timing that scan.
    const QString schema =
        QStringLiteral("CREATE TABLE P (K INTEGER PRIMARY KEY);"
                       "CREATE TABLE C (K INTEGER PRIMARY KEY, P INTEGER REFERENCES P(K)); CREATE INDEX C_P ON C(P);");
    QString script;
    // The child comes before its parent in every pair. For i = 7, C receives (7, 7) while P has no
    // 7 yet, and the next line mends it, so the state of the keys changes at each statement.
    for (int i = 0; i < 50000; ++i)
        script += QStringLiteral("INSERT INTO C VALUES (%1, %1);\nINSERT INTO P VALUES (%1);\n").arg(i);
    // Each side three times by turns, the quickest of each compared, so a
    // burst of load on a shared machine does not decide it.
    qint64 store = std::numeric_limits<qint64>::max();
    // Starting from the largest value lets the first round replace it through std::min.
    qint64 baseline = std::numeric_limits<qint64>::max();
    const QByteArray text =
        "PRAGMA foreign_keys=ON; BEGIN IMMEDIATE; PRAGMA defer_foreign_keys=ON;" + script.toUtf8() + "COMMIT;";
    // Each round takes new files, S0.MDB and B0.MDB, then S1.MDB and so on, because the same keys
    // inserted again would collide.
    for (int round = 0; round < 3; ++round) {
        DatabaseRef db = make(schema, QStringLiteral("S%1.MDB").arg(round));
        QElapsedTimer timer;
        timer.start();
        db->executeScript(script);
        store = std::min(store, timer.elapsed());
        // Shows that the time measured was that of the whole script, not of one that stopped
        // early.
        EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM C")).text(0), QStringLiteral("50000"));
        db->close();

        const QByteArray file =
            QFile::encodeName(qv::testing::makeDatabase(folder.file(QStringLiteral("B%1.MDB").arg(round)), schema));
        sqlite3 *bare = nullptr;
        ASSERT_EQ(sqlite3_open(file.constData(), &bare), SQLITE_OK);
        timer.restart();
        // sqlite3_exec() stops at the first error, so SQLITE_OK means that the COMMIT at the end
        // ran as well.
        ASSERT_EQ(sqlite3_exec(bare, text.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        baseline = std::min(baseline, timer.elapsed());
        sqlite3_close(bare);
    }
    // With a baseline of 200 ms the limit is 700 ms. The fixed 100 ms keep a very quick baseline
    // from making the limit too tight, and a cost that grew with the square of the statements
    // would still go far beyond it.
    EXPECT_LT(store, 3 * baseline + 100) << store << " ms against " << baseline << " ms";
}

TEST_F(StatementTest, QueriesAreSelectsOnly)
{
    DatabaseRef db = make(kSchema);
    struct Case
    {
        const char *sql;
        int number;
    } cases[] = {
        {"DELETE FROM MUNICIPIO", kInvalidOperation},
        {"PRAGMA writable_schema=ON", kInvalidOperation},
        {"PRAGMA table_info(MUNICIPIO)", kInvalidOperation},
        {"EXPLAIN SELECT * FROM MUNICIPIO", kInvalidOperation},
        {"VALUES (1)", kInvalidOperation},
        {"WITH X AS (SELECT 1) DELETE FROM CALLE", kInvalidOperation},
        {"SELECT 1; DELETE FROM MUNICIPIO", kTextAfterStatement},
        {"SELECT count(*) FROM MUNICIPIO;  ", 0},
        {"/* total */ SELECT count(*) FROM MUNICIPIO", 0},
        {"WITH X AS (SELECT count(*) AS N FROM MUNICIPIO) SELECT N FROM X", 0},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        // The inner check is reached when query() does not throw. Each accepted case counts the
        // single row of MUNICIPIO, so one expected value, 1, serves them all.
        EXPECT_EQ(qv::testing::failureNumber([&] { EXPECT_EQ(db->query(sql).text(0), QStringLiteral("1")); }), c.number)
            << c.sql;
    }
    expectUnchanged(*db);
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("CREATE TABLE sqlite_x (A)")); }).number(), kEngineBase + 1)
        << "the schema stays write-protected";
}

// A bound value is a value whatever it holds: quotes, a statement, a NUL.
TEST_F(StatementTest, ParametersAreBoundInOrderAndNeverBecomeSql)
{
    DatabaseRef db = make(kSchema);
    // Pasted between quotes, this text would close the string, empty CALLE and comment out the
    // rest.
    const QString hostile = QStringLiteral("x'); DELETE FROM CALLE; --");
    // Three characters with the NUL in the middle; code that took the text as a C string would
    // keep the "a" alone.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    db->execute(QStringLiteral("INSERT INTO PROVINCIA VALUES (?, ?)"), {Variant(20), Variant(hostile)});
    // MUNICIPIO is left null on purpose: a null key needs no related record, so the row is
    // accepted without a parent.
    db->execute(QStringLiteral("INSERT INTO CALLE (ID, MUNICIPIO, NOMBRE) VALUES (?, ?, ?)"),
                {Variant(2), Variant::null(), Variant(withNul)});
    EXPECT_EQ(db->rowsAffected(), 1);
    // A double bound to an INTEGER column is stored as the whole number 250000 by the column's
    // affinity.
    db->execute(QStringLiteral("UPDATE MUNICIPIO SET HABITANTES = ? WHERE ID = ?"), {Variant(2.5e5), Variant(1)});

    // The upper-case copy must still find the row, as a bound value is compared with the collation
    // of the column. What comes back is the text as it was stored.
    RecordSet rs = db->query(QStringLiteral("SELECT NOMBRE FROM PROVINCIA WHERE CODIGO = ? AND NOMBRE = ?"),
                             {Variant(20), Variant(hostile.toUpper())});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(0), hostile);
    EXPECT_EQ(db->query(QStringLiteral("SELECT NOMBRE FROM CALLE WHERE ID = ?"), {Variant(2)}).text(0), withNul);
    // The first row and the one inserted here: the DELETE inside the bound text did not run.
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM CALLE")).text(0), QStringLiteral("2"));
    // The same name twice is one parameter.
    EXPECT_EQ(db->query(QStringLiteral("SELECT ?1 || ?1"), {Variant(QStringLiteral("ab"))}).text(0),
              QStringLiteral("abab"));

    struct Case
    {
        const char *sql;
        QList<Variant> parameters;
        // Too few values and too many are told apart: one value for two marks gives
        // kTooFewParameters, while a value left over gives kInvalidOperation, even when the
        // statement has no marks at all. An object such as a Collection cannot be bound and gives
        // 13.
        int number;
    } cases[] = {
        {"DELETE FROM CALLE WHERE ID = ? OR NOMBRE = ?", {Variant(1)}, kTooFewParameters},
        {"DELETE FROM CALLE WHERE ID = ?", {Variant(1), Variant(2)}, kInvalidOperation},
        {"DELETE FROM CALLE", {Variant(1)}, kInvalidOperation},
        {"DELETE FROM CALLE WHERE ID = ?", {Variant(std::make_shared<Collection>())}, 13},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(failureOf([&] { db->execute(QString::fromUtf8(c.sql), c.parameters); }).number(), c.number) << c.sql;
        EXPECT_EQ(
            failureOf([&] {
                // Rewriting the verb turns each case into a query, so that "DELETE FROM CALLE
                // WHERE ID = ?" becomes "SELECT * FROM CALLE WHERE ID = ?", and execute() and
                // query() are held to the same numbers.
                db->query(
                    QString(QString::fromUtf8(c.sql)).replace(QStringLiteral("DELETE"), QStringLiteral("SELECT *")),
                    c.parameters);
            }).number(),
            c.number)
            << c.sql;
    }
    // A DELETE that ran before its values were counted would show here, as "DELETE FROM CALLE"
    // would have emptied the table.
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM CALLE")).text(0), QStringLiteral("2"));
}

// The transaction scope and the store's own calls keep these: run by a
// caller, a COMMIT inside a scope would keep what the scope then undoes.
TEST_F(StatementTest, StatementsTheStoreRunsItselfAreRefused)
{
    DatabaseRef db = make(kSchema);
    const QString other = folder.file(QStringLiteral("OTRA.MDB"));
    // The refusal must not depend on case or on what stands before the first word: the last entry
    // hides COMMIT behind two comments, a line break and two empty statements.
    const char *refused[] = {
        "BEGIN",
        "begin immediate transaction",
        "COMMIT",
        "END TRANSACTION",
        "ROLLBACK",
        "SAVEPOINT s",
        "RELEASE s",
        "PRAGMA foreign_keys=OFF",
        "pragma writable_schema=ON",
        "VACUUM",
        "DETACH x",
        " /* c */ -- c\n ;; COMMIT",
    };
    for (const char *sql : refused) {
        VbError e = failureOf([&] { db->execute(QString::fromUtf8(sql)); });
        EXPECT_EQ(e.number(), kInvalidOperation) << sql;
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Operación no válida: una instrucción "))) << sql;
    }
    // ATTACH gets its file through a parameter, so it needs a call of its own outside the list.
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("ATTACH ? AS x"), {Variant(other)}); }).number(),
              kInvalidOperation);
    // An ATTACH that had reached the engine could have left this file behind.
    EXPECT_FALSE(QFile::exists(other));
    // The keys are still checked: the PRAGMA above never ran.
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("DELETE FROM PROVINCIA")); }).number(), kRelatedRecordsExist);
    expectUnchanged(*db);
}

// A comment after the statement is no second statement.
TEST_F(StatementTest, ACommentMayFollowTheStatement)
{
    DatabaseRef db = make(kSchema);
    EXPECT_EQ(db->query(QStringLiteral("SELECT 1; -- c")).text(0), QStringLiteral("1"));
    // A comment before the semicolon, two after it and one more semicolon on the next line still
    // add up to a single statement.
    EXPECT_EQ(db->query(QStringLiteral("SELECT 1 /* c */ ; /* d */ -- e\n;")).text(0), QStringLiteral("1"));
    db->execute(QStringLiteral("UPDATE MUNICIPIO SET HABITANTES = 1; -- c"));
    // The comment ends with its line, so the DELETE is real text after the statement and the query
    // is refused.
    EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("SELECT 1; -- c\nDELETE FROM CALLE")); }).number(),
              kTextAfterStatement);
}

// A statement run again is the connection's kept one: it reads and writes
// what the file holds now with the values of this run only, two record sets
// of one text read apart, a failed run leaves nothing behind, and more texts
// than are kept still run right.
TEST_F(StatementTest, AStatementRunAgainRunsAfresh)
{
    DatabaseRef db = make(kSchema);
    const QString municipios = QStringLiteral("SELECT NOMBRE FROM MUNICIPIO WHERE PROVINCIA = ? ORDER BY ID");
    const QString insertar = QStringLiteral("INSERT INTO MUNICIPIO VALUES (?, 1, ?, 0)");
    // Both query and values go through the same text each time, which is what makes a later call a
    // rerun. The record set lives as long as the loop, so it is gone before the names are
    // returned.
    auto nombres = [&](int provincia) {
        QStringList out;
        for (RecordSet rs = db->query(municipios, {provincia}); !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out;
    };
    EXPECT_EQ(nombres(1), QStringList{"Vitoria"});
    db->execute(insertar, {2, QStringLiteral("Laguardia")});
    db->execute(insertar, {3, QStringLiteral("Salvatierra")});
    // The count belongs to the last run alone, not to the two inserts together.
    EXPECT_EQ(db->rowsAffected(), 1);
    EXPECT_EQ(nombres(1), (QStringList{"Vitoria", "Laguardia", "Salvatierra"}));
    // No MUNICIPIO names PROVINCIA 2, so a value left from the run before, 1, would show as rows
    // here.
    EXPECT_EQ(nombres(2), QStringList());
    EXPECT_EQ(failureOf([&] { db->execute(insertar, {3, QStringLiteral("Otra")}); }).number(), kDuplicateKey);
    // The second value is missing. The name bound in an earlier run must not fill the gap, or a
    // row 4 with an old name would be inserted.
    EXPECT_EQ(failureOf([&] { db->execute(insertar, {4}); }).number(), kTooFewParameters);
    // Key 4 is still free and the statement still usable, although its last two runs failed.
    db->execute(insertar, {4, QStringLiteral("Oyón")});
    EXPECT_EQ(nombres(1).size(), 4);

    // Both record sets are open at once on one text; moving the first to Laguardia must leave the
    // second at Vitoria.
    RecordSet a = db->query(municipios, {1});
    RecordSet b = db->query(municipios, {1});
    a.moveNext();
    EXPECT_EQ(b.text(0), QStringLiteral("Vitoria"));
    EXPECT_EQ(a.text(0), QStringLiteral("Laguardia"));
    a.close();
    // A third run of the text, while b is still open at its first row. It must neither disturb b,
    // which moves on to Laguardia next, nor suffer from the closing of a.
    EXPECT_EQ(nombres(1).size(), 4);
    b.moveNext();
    EXPECT_EQ(b.text(0), QStringLiteral("Laguardia"));
    b.close();

    // The number is part of the SQL, which makes forty different texts. PROVINCIA has one row, so
    // text 0 gives 1 and text 39 gives 40; a statement mistaken for another would give the wrong
    // sum.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(db->query(QStringLiteral("SELECT %1 + count(*) FROM PROVINCIA").arg(i)).text(0),
                  QString::number(i + 1));
    EXPECT_EQ(nombres(1).size(), 4);
}

// A kept statement holds no lock: another user writes at once after a
// read, and the statement follows a change of the schema, failing as a new
// one would when its table is gone.
TEST_F(StatementTest, AKeptStatementHoldsNoLockAndFollowsTheSchema)
{
    testhooks::setLockWait(std::chrono::milliseconds(400));
    // The wait is set for the whole process rather than for one data base, so it is put back to
    // zero on every way out, exceptions included.
    const auto restore = qScopeGuard([] { testhooks::setLockWait(std::chrono::milliseconds(0)); });
    // Two connections need the same file, so the path is made here instead of through make(),
    // which opens the file itself and returns the data base alone.
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("K.MDB")), kSchema);
    DatabaseRef db = Database::open(path);
    DatabaseRef other = Database::open(path);
    const QString todas = QStringLiteral("SELECT * FROM CALLE");
    // The other connection writes after a read and again after a write of this one, so a lock left
    // by either kind of statement would be met. The first round prepares the texts; the later ones
    // run them again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(db->query(todas).text(1), QStringLiteral("1"));
        EXPECT_NO_THROW(other->execute(QStringLiteral("UPDATE PROVINCIA SET NOMBRE = ?"), {QString::number(i)}));
        db->execute(QStringLiteral("UPDATE CALLE SET NOMBRE = ?"), {QString::number(i)});
        EXPECT_NO_THROW(other->execute(QStringLiteral("UPDATE PROVINCIA SET NOMBRE = ?"), {QString::number(i)}));
    }

    db->executeScript(QStringLiteral("DROP TABLE CALLE; CREATE TABLE CALLE (A TEXT, B TEXT, C TEXT);"
                                     "INSERT INTO CALLE VALUES ('a', 'b', 'c');"));
    RecordSet nueva = db->query(todas);
    // The old CALLE had three columns too, so the count says little; the value 'c' is what shows
    // that the new table is being read.
    EXPECT_EQ(nueva.fieldCount(), 3);
    EXPECT_EQ(nueva.text(2), QStringLiteral("c"));
    // Closed before the DROP, so that no read of CALLE is still open on this connection when the
    // table goes.
    nueva.close();
    db->executeScript(QStringLiteral("DROP TABLE CALLE;"));
    const VbError kept = failureOf([&] { db->query(todas); });
    // A connection opened now has never known CALLE. Its error serves as the measure, so the test
    // needs no fixed number or text.
    const VbError fresh = failureOf([&] { Database::open(path)->query(todas); });
    EXPECT_EQ(kept.number(), fresh.number());
    EXPECT_EQ(kept.description(), fresh.description());
    // Statements kept by the connection must not stand in the way of closing it.
    db->close();
    EXPECT_FALSE(db->isOpen());
}

TEST_F(StatementTest, ClosedDatabaseRefusesWork)
{
    DatabaseRef db = make(kSchema);
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("DELETE FROM MUNICIPIO")); }).number(), kObjectInvalid);
    // Closing twice is allowed; an exception here would fail the test.
    db->close();
}

} // namespace
} // namespace qv::store::testing
