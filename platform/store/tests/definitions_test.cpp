// Table and stored-query definitions: names found without regard to case,
// their fields, and stored queries run with named parameters.
#include <QFile>

#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// Asks a data base made from this script what it defines, runs its stored queries by name and
// damages its file on purpose. The script has one user table, one view and one row in
// qv_stored_queries, because the last two both count as queries. Tests pass it to make(), some
// with more statements added, and question the handle they get back. The expected values rest on
// these two rows and the ICASE columns.
const QString kSchema = QStringLiteral(
    "CREATE TABLE DECLARANTE (NIF TEXT PRIMARY KEY COLLATE ICASE, NOMBRE TEXT COLLATE ICASE, EJERCICIO INTEGER);"
    "CREATE TABLE qv_stored_queries (NAME TEXT PRIMARY KEY COLLATE ICASE, SQL TEXT NOT NULL);"
    "CREATE VIEW LISTA_NIF AS SELECT NIF AS CODIGO, NOMBRE AS DESCRIPCION FROM DECLARANTE;"
    "INSERT INTO qv_stored_queries VALUES ('Q_DECLARANTE',"
    " 'SELECT NOMBRE, EJERCICIO AS ANO FROM DECLARANTE WHERE NIF = :NIF AND EJERCICIO >= :Desde OR :nif = ''*''');"
    "INSERT INTO DECLARANTE VALUES ('11111111H', 'Ana', 2005), ('22222222J', 'Íñigo', 2006);");

using DefinitionTest = StoreTest;

TEST_F(DefinitionTest, NamesAndFieldsOfTablesAndQueries)
{
    DatabaseRef db = make(kSchema);
    // qv_stored_queries is a table of the same file, yet it is left out of the list.
    EXPECT_EQ(db->tableNames(), QStringList{"DECLARANTE"});
    EXPECT_EQ(db->queryNames(), (QStringList{"LISTA_NIF", "Q_DECLARANTE"}));
    EXPECT_TRUE(db->hasTable(QStringLiteral("declarante")));
    EXPECT_FALSE(db->hasTable(QStringLiteral("lista_nif")));
    EXPECT_TRUE(db->hasQuery(QStringLiteral("lista_nif")));
    EXPECT_TRUE(db->hasQuery(QStringLiteral("q_declarante")));
    EXPECT_FALSE(db->hasQuery(QStringLiteral("DECLARANTE")));

    EXPECT_EQ(db->fieldNames(QStringLiteral("Declarante")), (QStringList{"NIF", "NOMBRE", "EJERCICIO"}));
    EXPECT_EQ(db->fieldNames(QStringLiteral("Lista_Nif")), (QStringList{"CODIGO", "DESCRIPCION"}));
    // The fields are the result columns, so EJERCICIO AS ANO is listed as ANO.
    EXPECT_EQ(db->fieldNames(QStringLiteral("q_declarante")), (QStringList{"NOMBRE", "ANO"}));
    // The text holds :NIF, :Desde and :nif. Names that differ only in case are one parameter, kept
    // in its first place and spelling, so three markers give two names.
    EXPECT_EQ(db->queryParameters(QStringLiteral("Q_DECLARANTE")), (QStringList{"NIF", "Desde"}));
    EXPECT_EQ(db->queryParameters(QStringLiteral("LISTA_NIF")), QStringList{});
    // The unary plus turns each lambda into a plain function pointer; without it the three types
    // differ and the list does not compile.
    for (auto step : {+[](Database &d) { d.fieldNames(QStringLiteral("NADA")); },
                      +[](Database &d) { d.queryParameters(QStringLiteral("NADA")); },
                      +[](Database &d) { d.runStoredQuery(QStringLiteral("NADA")); }}) {
        VbError e = failureOf([&] { step(*db); });
        EXPECT_EQ(e.number(), kObjectNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("'NADA'")));
    }
}

TEST_F(DefinitionTest, StoredQueryRunsWithNamedParameters)
{
    DatabaseRef db = make(kSchema);
    // Neither order nor case of the names matters. 22222222j finds 22222222J through the ICASE
    // column, and 2006 >= 2006 holds.
    RecordSet rs = db->runStoredQuery(QStringLiteral("q_declarante"), {{QStringLiteral("desde"), Variant(qint32(2006))},
                                                                       {QStringLiteral("nif"), Variant("22222222j")}});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(0), QStringLiteral("Íñigo"));
    EXPECT_EQ(rs.text(1), QStringLiteral("2006"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // A name may carry its colon. Ana's 2005 is below 2006.0, so the result is empty, which is no
    // failure.
    EXPECT_TRUE(db->runStoredQuery(QStringLiteral("Q_DECLARANTE"), {{QStringLiteral(":NIF"), Variant("11111111H")},
                                                                    {QStringLiteral("DESDE"), Variant(2006.0)}})
                    .eof());

    VbError e = failureOf([&] {
        // Desde gets no value; the message counts the one missing, not the two the query takes.
        db->runStoredQuery(QStringLiteral("Q_DECLARANTE"), {{QStringLiteral("NIF"), Variant("11111111H")}});
    });
    EXPECT_EQ(e.number(), kTooFewParameters);
    EXPECT_EQ(e.description(), QStringLiteral("Pocos parámetros. Se esperaba 1."));

    RecordSet view = db->runStoredQuery(QStringLiteral("lista_nif"), {{QStringLiteral("X"), Variant("ignored")}});
    EXPECT_EQ(view.text(view.fieldIndex(QStringLiteral("codigo"))), QStringLiteral("11111111H"));
}

// Stored queries come from the file: one that is not a SELECT is refused on
// the read path before anything of it runs.
TEST_F(DefinitionTest, StoredQueryThatIsNotASelectIsRefused)
{
    // Both rows differ from the 'x' passed below, so the DELETE would empty the table if it ran.
    DatabaseRef db = make(kSchema + QStringLiteral("INSERT INTO qv_stored_queries VALUES"
                                                   " ('Q_BORRA', 'DELETE FROM DECLARANTE WHERE NIF <> :NIF'),"
                                                   " ('Q_ESQUEMA', 'PRAGMA writable_schema=ON');"));
    for (const char *name : {"Q_BORRA", "Q_ESQUEMA"}) {
        const QString query = QString::fromLatin1(name);
        EXPECT_EQ(failureOf([&] {
                      db->runStoredQuery(query, {{QStringLiteral("NIF"), Variant("x")}});
                  }).number(),
                  kInvalidOperation)
            << name;
    }
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM DECLARANTE")).text(0), QStringLiteral("2"));
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("CREATE TABLE sqlite_x (A)")); }).number(), kEngineBase + 1)
        << "the schema stays write-protected";
}

// The quick check tells a whole file from one whose pages were damaged, and
// what a file runs beside its tables compares as a list.
TEST_F(DefinitionTest, TheQuickCheckFindsADamagedPageAndProgramDefinitionsCompare)
{
    QString script =
        kSchema + QStringLiteral("CREATE INDEX DECLARANTE_NOMBRE ON DECLARANTE (NOMBRE);"
                                 "CREATE TRIGGER T_NOMBRE AFTER INSERT ON DECLARANTE BEGIN SELECT 1; END;");
    // The rows make the file many pages long, which puts its middle well away from the first page
    // with the header and schema.
    for (int i = 0; i < 3000; ++i)
        script += QStringLiteral("INSERT INTO DECLARANTE VALUES ('N%1', 'Nombre %1', 2006);").arg(i);
    DatabaseRef db = make(script);
    EXPECT_EQ(db->quickCheck(), QStringList{});
    // Tables and the index are not listed. The query's text is the stored value, so the script's
    // doubled quotes come back single.
    EXPECT_EQ(db->programDefinitions(),
              (QStringList{"query Q_DECLARANTE: SELECT NOMBRE, EJERCICIO AS ANO FROM DECLARANTE WHERE NIF = :NIF AND "
                           "EJERCICIO >= :Desde OR :nif = '*'",
                           "trigger T_NOMBRE: CREATE TRIGGER T_NOMBRE AFTER INSERT ON DECLARANTE BEGIN SELECT 1; END",
                           "view LISTA_NIF: CREATE VIEW LISTA_NIF AS SELECT NIF AS CODIGO, NOMBRE AS DESCRIPCION "
                           "FROM DECLARANTE"}));
    const QString path = db->path();
    db->close();

    // A page in the middle of the file overwritten.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // For a file of 409600 bytes, that is 100 pages, middle is 50 and its page starts at byte
    // 204800.
    const qint64 page = 4096, middle = file.size() / page / 2;
    ASSERT_TRUE(file.seek(middle * page + 100));
    // Bytes 100 to 3099 of that page change, so the damage stays inside one page and the file
    // keeps its length.
    ASSERT_EQ(file.write(QByteArray(3000, '\x5a')), 3000);
    file.close();
    // The open still succeeds because the first page is intact; it takes the quick check to meet
    // the damage.
    db = Database::open(path, OpenFlag::ReadOnly);
    EXPECT_FALSE(db->quickCheck().isEmpty());
}

} // namespace
} // namespace qv::store::testing
