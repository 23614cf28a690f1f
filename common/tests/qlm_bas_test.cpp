// The query and collection helpers over a small data base made from SQL text:
// row keys and texts, the maximum, key fields and the failures each reader
// reports with its own title.
#include <gtest/gtest.h>

#include "common/qlm_bas.h"
#include "common/qlm_col.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// The rows are picked for their edge cases: 1 and 3 have NIFs that differ only in case and so
// collide as row keys, 2 holds nulls, and 4 has blanks around its NIF, an empty text and a zero.
// The view plays the stored query. Counts and keys in the tests below depend on these rows.
const QString kSchema =
    QStringLiteral("CREATE TABLE Personas (Orden INTEGER, NIF TEXT COLLATE ICASE, Nombre TEXT COLLATE ICASE, "
                   "  Ejercicio TEXT COLLATE ICASE, Importe REAL);"
                   "INSERT INTO Personas VALUES"
                   "  (1, 'a1', '  Ana  ', '2006', 12.5),"
                   "  (2, 'b2', NULL, NULL, NULL),"
                   "  (3, 'A1', 'Otra Ana', '2006', 3),"
                   "  (4, ' c3 ', 'Carlos', '', 0),"
                   "  (5, 'd4', 'Dora', '2007', -1);"
                   "CREATE VIEW Consulta AS SELECT NIF AS NIF FROM Personas;");

class QueryHelpers : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse. The folder has to come before db,
    // whose file lies in it, so that the data base is released before the folder goes.
    qv::testing::TempFolder folder;
    qv::store::DatabaseRef db = qv::store::Database::open(
        qv::testing::makeDatabase(folder.file(QStringLiteral("P.MDB")), kSchema), qv::store::OpenFlag::ReadOnly);
    qv::testing::MessageBoxRecorder boxes;
};

QStringList column(const ListaRegistros &rows, const QString &field)
{
    QStringList out;
    for (const RegistroBAS &row : rows)
        out << row.item(field);
    return out;
}

// Positions count from 1. hasKey is asked before key because a row may have been added without
// one, and "(none)" keeps such a row apart from one with an empty key.
QStringList rowKeys(const ListaRegistros &rows)
{
    QStringList out;
    for (qsizetype i = 1; i <= rows.count(); ++i)
        out << (rows.hasKey(i) ? rows.key(i) : QStringLiteral("(none)"));
    return out;
}

} // namespace

TEST_F(QueryHelpers, RowsAreKeyedByUpperCasedFieldNamesWithTextsAsRead)
{
    ListaRegistros rows;
    // A row left from before proves that loading empties the collection first.
    rows.add(RegistroBAS(), QStringLiteral("STALE"));
    // The alias ' nombre ' has blanks and lower case on purpose: its key must come out as NOMBRE.
    ASSERT_TRUE(QLM_BAS::booBAS_CargarColeccion(
        db, rows, QStringLiteral("SELECT Orden, Nombre AS ' nombre ', Importe FROM Personas ORDER BY Orden"), 0));
    ASSERT_EQ(rows.count(), 5);
    EXPECT_FALSE(rows.contains(QStringLiteral("STALE")));
    const RegistroBAS &first = rows.item(1);
    EXPECT_EQ(first.count(), 3);
    EXPECT_EQ(first.key(1), QStringLiteral("ORDEN"));
    EXPECT_EQ(first.key(2), QStringLiteral("NOMBRE"));
    EXPECT_EQ(first.item(2), QStringLiteral("  Ana  "));
    // A null becomes an empty text, distinct from the "0" of row 4, and a whole number in the REAL
    // column reads "3" without decimals.
    EXPECT_EQ(column(rows, QStringLiteral("IMPORTE")), (QStringList{"12.5", "", "3", "0", "-1"}));
    EXPECT_EQ(rows.item(2).item(QStringLiteral("NOMBRE")), QString());
    EXPECT_EQ(rowKeys(rows), QStringList(5, QStringLiteral("(none)")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(QueryHelpers, TheMaximumStopsTheReadingOnlyWhenAboveZero)
{
    const QString sql = QStringLiteral("SELECT Orden FROM Personas ORDER BY Orden");
    // Zero and negative maximums mean no limit, and 9 is more than the table holds, so these three
    // give all 5 rows.
    for (auto [maximum, expected] : {std::pair{2, 2}, {1, 1}, {0, 5}, {-3, 5}, {9, 5}}) {
        ListaRegistros rows;
        EXPECT_TRUE(QLM_BAS::booBAS_CargarColeccion(db, rows, sql, maximum));
        EXPECT_EQ(rows.count(), expected) << maximum;
    }
}

TEST_F(QueryHelpers, KeyFieldsJoinTrimmedUpperCasedValues)
{
    // Row 3 is left out because its key A1 would collide with that of row 1.
    const QString sql = QStringLiteral("SELECT Orden, NIF, Ejercicio FROM Personas WHERE Orden <> 3 ORDER BY Orden");
    ListaRegistros rows;
    // Blank names in the list of key fields are skipped and the rest match without regard to case,
    // so this amounts to NIF alone.
    EXPECT_TRUE(QLM_BAS::booBAS_CargarColeccion(db, rows, sql, 0, QStringLiteral(", ,nif")));
    EXPECT_EQ(rowKeys(rows), (QStringList{"A1", "B2", "C3", "D4"}));
    // Texts of the row itself stay as read.
    EXPECT_EQ(rows.item(QStringLiteral("C3")).item(QStringLiteral("NIF")), QStringLiteral(" c3 "));

    // Values A, empty and B give A__B; empty then X gives X.
    ListaRegistros joined;
    // A separator goes in only once the key has some text. The first row grows as A, then A_, then
    // A__B, its null adding nothing but the separator; the second stays empty for two fields and
    // then becomes X.
    EXPECT_TRUE(QLM_BAS::booBAS_CargarColeccion(
        db, joined, QStringLiteral("SELECT 'a' AS P, NULL AS Q, 'b' AS R UNION ALL SELECT '', NULL, 'x'"), 0,
        QStringLiteral("P,Q,R")));
    EXPECT_EQ(rowKeys(joined), (QStringList{"A__B", "X"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(QueryHelpers, ATakenRowKeyIsReportedAndTheLaterRowsAreStillRead)
{
    ListaRegistros rows;
    // Row 3 gives the key A1 already held by row 1. The result is false although four rows are
    // loaded, so false does not mean an empty collection.
    EXPECT_FALSE(QLM_BAS::booBAS_CargarColeccion(db, rows, QStringLiteral("SELECT * FROM Personas ORDER BY Orden"), 0,
                                                 QStringLiteral("NIF")));
    EXPECT_EQ(column(rows, QStringLiteral("ORDEN")), (QStringList{"1", "2", "4", "5"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("booBAS_CargarColeccion"));
    EXPECT_EQ(boxes.last().style, qv::vbInformation);

    // A key field the statement does not give is a failure per row.
    boxes.clear();
    // Both rows allowed by the maximum are still added, each with its own box.
    EXPECT_FALSE(QLM_BAS::booBAS_CargarColeccion(db, rows, QStringLiteral("SELECT Orden FROM Personas"), 2,
                                                 QStringLiteral("NADA")));
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(boxes.count(), 2);

    // So is a field name given twice: every row keeps the first and reports the second.
    boxes.clear();
    // Trimmed and upper-cased, ' orden' is the same key as Orden. The second column is dropped,
    // which leaves two fields out of three and the value of the first.
    EXPECT_FALSE(QLM_BAS::booBAS_CargarColeccion(
        db, rows, QStringLiteral("SELECT Orden, NIF AS ' orden', Nombre FROM Personas ORDER BY Orden"), 3));
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.item(3).count(), 2);
    EXPECT_EQ(rows.item(3).item(QStringLiteral("ORDEN")), QStringLiteral("3"));
    EXPECT_EQ(rows.item(3).item(QStringLiteral("NOMBRE")), QStringLiteral("Otra Ana"));
    EXPECT_EQ(boxes.titles(), QStringList(3, QStringLiteral("booBAS_CargarColeccion")));
}

TEST_F(QueryHelpers, ChangingOneRowLeavesTheOtherRowsAsRead)
{
    // The rows of one result share their keys until one of them changes.
    ListaRegistros rows;
    ASSERT_TRUE(
        QLM_BAS::booBAS_CargarColeccion(db, rows, QStringLiteral("SELECT Orden, NIF FROM Personas ORDER BY Orden"), 3));
    // Three kinds of change follow: a removal, an addition and a write through the reference that
    // item returns. If a row changed the shared keys in place, the third row would lose ORDEN or
    // gain EXTRA.
    rows.item(1).remove(QStringLiteral("ORDEN"));
    rows.item(2).add(QStringLiteral("x"), QStringLiteral("EXTRA"));
    rows.item(2).item(QStringLiteral("NIF")) = QStringLiteral("cambiado");

    // With ORDEN gone, NIF moves from position 2 to 1, and its value must still be found under its
    // name in the last check.
    EXPECT_EQ(rows.item(1).indexOf(QStringLiteral("NIF")), 1);
    EXPECT_EQ(rows.item(2).indexOf(QStringLiteral("EXTRA")), 3);
    const RegistroBAS &third = rows.item(3);
    ASSERT_EQ(third.count(), 2);
    EXPECT_EQ(third.item(QStringLiteral("ORDEN")), QStringLiteral("3"));
    EXPECT_EQ(third.item(QStringLiteral("NIF")), QStringLiteral("A1"));
    EXPECT_FALSE(third.contains(QStringLiteral("EXTRA")));
    EXPECT_EQ(rows.item(1).item(QStringLiteral("NIF")), QStringLiteral("a1"));
}

TEST_F(QueryHelpers, AStatementThatFailsGivesFalseOrNoCollection)
{
    ListaRegistros rows;
    // The row is there to show that the collection ends empty even when the statement fails.
    rows.add(RegistroBAS());
    EXPECT_FALSE(QLM_BAS::booBAS_CargarColeccion(db, rows, QStringLiteral("SELECT * FROM Falta"), 0));
    EXPECT_EQ(rows.count(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("booBAS_CargarColeccion"));
    // The wording comes from the data base engine, so the test asks only that there is some.
    EXPECT_FALSE(boxes.last().prompt.isEmpty());

    EXPECT_FALSE(QLM_BAS::booBAS_CargarColeccion(nullptr, rows, QStringLiteral("SELECT 1"), 0));

    boxes.clear();
    // colConsultaDAO is stricter than the loader beneath it: where the loader returns false and
    // may keep the rows it read, this gives no collection at all. The boxes carry the loader's
    // title.
    EXPECT_EQ(QLM_BAS::colConsultaDAO(db, QStringLiteral("SELECT * FROM Falta"), 0, QString()), nullptr);
    // Some rows read, one key taken: still no collection.
    EXPECT_EQ(QLM_BAS::colConsultaDAO(db, QStringLiteral("SELECT * FROM Personas"), 0, QStringLiteral("NIF")), nullptr);
    EXPECT_EQ(boxes.titles(), (QStringList{"booBAS_CargarColeccion", "booBAS_CargarColeccion"}));

    auto all = QLM_BAS::colConsultaDAO(db, QStringLiteral("SELECT * FROM Personas"), 3, QString());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count(), 3);
}

TEST_F(QueryHelpers, ValuesGoToTheStatementBound)
{
    // Values fill the marks in order. The column's collation lets A1 match both a1 and A1, and the
    // number 2007 matches the text '2007' of row 5.
    const QString sql = QStringLiteral("SELECT NIF FROM Personas WHERE NIF = ? OR Ejercicio = ? ORDER BY Orden");
    auto rows = QLM_BAS::colConsultaDAO(db, sql, 0, QString(), {qv::Variant(QStringLiteral("A1")), qv::Variant(2007)});
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(column(*rows, QStringLiteral("NIF")), (QStringList{"a1", "A1", "d4"}));
    // A value that would be SQL if it were written into the text.
    rows = QLM_BAS::colConsultaDAO(db, sql, 0, QString(),
                                   {qv::Variant(QStringLiteral("x' OR 1=1 --")), qv::Variant::null()});
    ASSERT_NE(rows, nullptr);
    // Had the quoted text become part of the statement, 1=1 would have returned every row. The
    // null adds none either, since a comparison with null is never true.
    EXPECT_EQ(rows->count(), 0);
    EXPECT_EQ(boxes.count(), 0);
    // One value short: the reader's box, no collection.
    EXPECT_EQ(QLM_BAS::colConsultaDAO(db, sql, 0, QString(), {qv::Variant(1)}), nullptr);
    EXPECT_EQ(boxes.titles(), QStringList{"booBAS_CargarColeccion"});
}

TEST_F(QueryHelpers, OnlyTablesExist)
{
    EXPECT_TRUE(QLM_BAS::booExisteTabla(db, QStringLiteral("Personas")));
    EXPECT_TRUE(QLM_BAS::booExisteTabla(db, QStringLiteral("PERSONAS")));
    // A view is not a table, although both can be read with SELECT.
    EXPECT_FALSE(QLM_BAS::booExisteTabla(db, QStringLiteral("Consulta")));
    EXPECT_FALSE(QLM_BAS::booExisteTabla(db, QStringLiteral("Falta")));
    EXPECT_FALSE(QLM_BAS::booExisteTabla(nullptr, QStringLiteral("Personas")));
    // A closed data base answers false like a null one, and without a box.
    db->close();
    EXPECT_FALSE(QLM_BAS::booExisteTabla(db, QStringLiteral("Personas")));
    EXPECT_EQ(boxes.count(), 0);
}

// A data base file is looked into for a table or a stored query in an open
// of its own; one that cannot be opened answers false after its box.
TEST_F(QueryHelpers, AFileHoldsATableOrAStoredQuery)
{
    EXPECT_TRUE(QLM_BAS::booExisteConsulta(db, QStringLiteral("consulta")));
    EXPECT_FALSE(QLM_BAS::booExisteConsulta(db, QStringLiteral("PERSONAS")));
    EXPECT_FALSE(QLM_BAS::booExisteConsulta(nullptr, QStringLiteral("Consulta")));
    // The path is taken and db closed before the file is probed, because the probe opens the file
    // itself and fails while another open holds it, as the block further down shows.
    const QString path = db->path();
    db->close();
    EXPECT_TRUE(QLM_BAS::booComprobarBaseDatos(path, QLM_BAS::kTabla, QStringLiteral("personas")));
    EXPECT_FALSE(QLM_BAS::booComprobarBaseDatos(path, QLM_BAS::kConsulta, QStringLiteral("PERSONAS")))
        << "the table is no stored query";
    EXPECT_TRUE(QLM_BAS::booComprobarBaseDatos(path, QLM_BAS::kConsulta, QStringLiteral("CONSULTA")));
    // A kind that is neither kTabla nor kConsulta gives false without a box, even for a name that
    // exists.
    EXPECT_FALSE(QLM_BAS::booComprobarBaseDatos(path, 3, QStringLiteral("PERSONAS")));
    EXPECT_EQ(boxes.count(), 0);
    {
        // The block limits the life of this second open, so the file is free again before the next
        // checks.
        auto other = qv::store::Database::open(path);
        EXPECT_FALSE(QLM_BAS::booComprobarBaseDatos(path, QLM_BAS::kTabla, QStringLiteral("PERSONAS")));
    }
    EXPECT_FALSE(QLM_BAS::booComprobarBaseDatos(folder.write(QStringLiteral("X.MDB"), "no data base"), QLM_BAS::kTabla,
                                                QStringLiteral("PERSONAS")));
    EXPECT_FALSE(QLM_BAS::booComprobarBaseDatos(folder.file(QStringLiteral("NONE.MDB")), QLM_BAS::kTabla,
                                                QStringLiteral("PERSONAS")));
    // One box for each file that could not be opened: the one in use, the one that is no data base
    // and the one that does not exist. A name that is merely not found adds none.
    EXPECT_EQ(boxes.titles(), QStringList(3, QStringLiteral("Comprobar Base de Datos")));
}

TEST(CollectionHelpers, EmptyingAndProbingKeys)
{
    // A null pointer is accepted and ignored. The type is spelled out because it cannot be deduced
    // from nullptr.
    QLM_COL::VaciarColeccion<QString>(nullptr);
    ListaNombres col;
    col.add(QStringLiteral("1"), QStringLiteral("ABC"));
    col.add(QStringLiteral("2"));
    col.add(QStringLiteral("3"), QStringLiteral("D"));

    EXPECT_TRUE(QLM_COL::booExisteClave(QStringLiteral("  abc  "), col));
    EXPECT_FALSE(QLM_COL::booExisteClave(QStringLiteral(" xyz "), col));
    // Probing must leave the collection as it was. A probe that worked by adding a trial item
    // under the key would show here as a fourth item or a key XYZ.
    EXPECT_EQ(col.count(), 3);
    EXPECT_FALSE(col.contains(QStringLiteral("XYZ")));
    EXPECT_EQ(col.item(3), QStringLiteral("3"));

    QLM_COL::VaciarColeccion(&col);
    EXPECT_EQ(col.count(), 0);
    EXPECT_FALSE(QLM_COL::booExisteClave(QStringLiteral("ABC"), col));
    // Emptying has to free the keys too, or adding ABC a second time would be refused as taken.
    col.add(QStringLiteral("x"), QStringLiteral("ABC"));
    EXPECT_EQ(col.count(), 1);

    ListaRegistros rows;
    rows.add(RegistroBAS(), QStringLiteral("K_1"));
    EXPECT_TRUE(QLM_COL::booExisteClave(QStringLiteral("k_1"), rows));
}
