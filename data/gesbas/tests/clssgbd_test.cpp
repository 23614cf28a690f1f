// The engine wrapper's own rules that the store interface does not show:
// the SELECT text, the field list filled from the record set, a field the
// record set lacks, and the handle kept through a cancelled open.
#include <gtest/gtest.h>

#include "data/gesbas/clssgbd.h"
#include "data/gesbas/tests/basefixture.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/messageboxrecorder.h"

using namespace gesbas;

using qv::testing::MessageBoxRecorder;
using qv::testing::TempFolder;

namespace {

ListaNombres nombres(const QStringList &lista)
{
    ListaNombres resultado;
    for (const QString &n : lista)
        resultado.add(n);
    return resultado;
}

} // namespace

TEST(clsSGBD, SelectTextKeepsTwoBlanksWhereAPartIsEmpty)
{
    struct Case
    {
        QStringList campos, tablas;
        // A condition of nothing but blanks counts as empty. The blank before it and the one
        // before ORDER BY then stand side by side; with no order either, the text ends right after
        // the table.
        QString where;
        QStringList orden;
        QString sql;
    } cases[] = {
        {{"CODIGO", "TXT_CAS"},
         {"LISTA_MESES"},
         "",
         {"CODIGO"},
         "SELECT DISTINCT [CODIGO],[TXT_CAS] FROM [LISTA_MESES]  ORDER BY [CODIGO]"},
        {{"CODIGO"},
         {"LISTA_MESES"},
         "   ",
         {"CODIGO"},
         "SELECT DISTINCT [CODIGO] FROM [LISTA_MESES]  ORDER BY [CODIGO]"},
        {{"A", "B"}, {"T", "U"}, "[A]=5", {}, "SELECT DISTINCT [A],[B] FROM [T],[U] WHERE [A]=5"},
        {{"A"}, {"T"}, "", {}, "SELECT DISTINCT [A] FROM [T]"},
        {{"A"}, {"T"}, "[B]='x'", {"A", "B"}, "SELECT DISTINCT [A] FROM [T] WHERE [B]='x' ORDER BY [A],[B]"},
    };
    MessageBoxRecorder boxes;
    clsSGBD sgbd;
    for (const Case &c : cases)
        EXPECT_EQ(sgbd.strConstruirSELECT(nombres(c.campos), nombres(c.tablas), c.where, nombres(c.orden)), c.sql);
    EXPECT_EQ(boxes.count(), 0);
}

// A name with "]" would close its brackets early and change the statement.
TEST(clsSGBD, SelectWithANameTheBracketsCannotHoldIsNotBuilt)
{
    MessageBoxRecorder boxes;
    clsSGBD sgbd;
    // Puts the bad name in turn among the fields, the tables and the order, as each list is
    // written between brackets. The tuple type is spelled out because nested braces alone give the
    // loop nothing to deduce.
    for (auto [campos, tablas, orden] :
         {std::tuple<QStringList, QStringList, QStringList>{{"A] FROM T; --"}, {"T"}, {}},
          {{"A"}, {"T],[U"}, {}},
          {{"A"}, {"T"}, {"A]"}}}) {
        // A refused name gives an empty text and not a partial statement, so a caller can test the
        // result before running it.
        EXPECT_EQ(sgbd.strConstruirSELECT(nombres(campos), nombres(tablas), QString(), nombres(orden)), QString());
        EXPECT_EQ(boxes.last().title, QStringLiteral("Construir SELECT"));
        EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("no es un nombre válido")))
            << boxes.last().prompt.toStdString();
    }
    EXPECT_EQ(boxes.count(), 3);
}

// Opens the data base directly, without the store interface, so the tests can hand their own
// handle to the wrapper.
class clsSGBDBase : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override { dtb = qv::store::Database::open(crearBasePrueba(folder)); }

    clsSGBD sgbd;
    BaseDatos dtb;
};

TEST_F(clsSGBDBase, ExplicitSelectFillsAnEmptyFieldList)
{
    ListaNombres campos;
    ListaRegistros filas;
    // The field list goes in empty and comes back with the names of the record set, aliases in
    // their own case: "Texto" stays so, though the row finds it as TEXTO.
    ASSERT_TRUE(sgbd.booRecuperarDatos_Extendida(dtb, campos, {}, {}, {}, filas,
                                                 QStringLiteral("SELECT ID, B AS Texto FROM T ORDER BY ID"), true));
    ASSERT_EQ(campos.count(), 2);
    EXPECT_EQ(campos.item(1), QStringLiteral("ID"));
    EXPECT_EQ(campos.item(2), QStringLiteral("Texto"));
    ASSERT_EQ(filas.count(), 4);
    EXPECT_EQ(filas.item(1).item(QStringLiteral("TEXTO")), QStringLiteral("A'B"));

    // With no records the list stays as it was.
    ListaNombres vacia;
    // WHERE 0 is true for no row. The call succeeds, and the four rows read before are cleared
    // from the list.
    EXPECT_TRUE(sgbd.booRecuperarDatos(dtb, vacia, {}, {}, {}, filas, QStringLiteral("SELECT ID FROM T WHERE 0")));
    EXPECT_EQ(vacia.count(), 0);
    EXPECT_EQ(filas.count(), 0);
}

TEST_F(clsSGBDBase, AFieldTheRecordSetLacksStopsTheReading)
{
    // FALTA stands between two fields that exist, to show what becomes of those before and after
    // it.
    ListaNombres campos = nombres({"ID", "FALTA", "B"});
    ListaRegistros filas;
    EXPECT_FALSE(sgbd.booRecuperarDatos(dtb, campos, {}, {}, {}, filas, QStringLiteral("SELECT ID, B FROM T")));
    EXPECT_EQ(filas.count(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("booObtenerValores 'FALTA'"));

    // A single row read gets the remaining fields as empty texts.
    qv::store::RecordSet rs = dtb->query(QStringLiteral("SELECT ID, B FROM T ORDER BY ID"));
    RegistroBAS fila;
    // ID is read before the failure and keeps its "1". FALTA and B are then filled with empty
    // texts, so the row has all three fields although the call returns False.
    EXPECT_FALSE(sgbd.booObtenerValores_Extendida(rs, campos, fila, true));
    ASSERT_EQ(fila.count(), 3);
    EXPECT_EQ(fila.item(QStringLiteral("ID")), QStringLiteral("1"));
    // The record set does have B, with a value in this row. It is empty because the reading
    // stopped at FALTA.
    EXPECT_EQ(fila.item(QStringLiteral("B")), QString());
}

TEST_F(clsSGBDBase, FailedOpenKeepsTheHandleAndRetriesAsOftenAsAsked)
{
    const QString missing = folder.file(QStringLiteral("FALTA.MDB"));
    BaseDatos handle = dtb;

    // Two retries and a cancel make three attempts and three boxes: each attempt that fails asks
    // again, with no limit reached here.
    boxes.script({qv::vbRetry, qv::vbRetry, qv::vbCancel});
    EXPECT_FALSE(sgbd.booAbrirBaseDatos(handle, missing, false, false, false));
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(handle, dtb);
    EXPECT_TRUE(handle->isOpen());

    boxes.clear();
    // The last argument is true this time and silences the failure: no box and no retry, just
    // False, with the handle again as it was.
    EXPECT_FALSE(sgbd.booAbrirBaseDatos(handle, missing, false, false, true));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(handle, dtb);
}
