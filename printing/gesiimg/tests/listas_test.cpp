// Pages printed with their lists on the recording printer (printer mode):
// rows that continue on copies of their page or on annex pages, sublists of
// one list of rows and DETALLE sublists with their own data, the external
// list on its additional page, and the checks that refuse missing data.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

#include "printing/gesiimg/tests/impresorafixture.h"

namespace gesiimg {
namespace {

using testing::datosLista;
using testing::filas;
using testing::imagenes;
using testing::textos;
using testing::valores;

// The processor is obtained in the constructor, where a fatal assertion can't be used, so each
// test asserts it first and would otherwise call through a null pointer. What was printed is read
// back from paginas() and the jobs of sistema, and what the user was told from boxes.
class ListasTest : public testing::ImpresoraTest
{
protected:
    // The name has blanks at both ends and mixed case; the tests need a processor back for it, so
    // the printer lookup has to accept a name in that form.
    ListasTest() { impresora = pi->objProcesadorImpresion_ModoImpresion(QStringLiteral(" impresora DE pruebas ")); }

    std::shared_ptr<ClsProcesadorImpresion> impresora;
};

TEST_F(ListasTest, RowsBeyondThePageGoOnItsAnnexPagesWithoutTotals)
{
    ASSERT_TRUE(impresora);
    EXPECT_EQ(impresora->lngModo(), 2);
    // Value 9 is empty and leaves no text among the expected ones.
    const qv::CollectionRef datos = valores({{1, "CONTRIBUYENTE"}, {2, "1234,50"}, {3, "ab"}, {9, ""}});
    qv::Collection listas;
    // Each row has a text in field 20 and its number in field 21. The total for field 22 comes in
    // as data: 45 is the sum of 1 to 9.
    listas.add(datosLista(filas(9, {20, 21}, QStringLiteral("FILA")), valores({{22, "45"}})), QStringLiteral("L1"));
    // The page code is accepted in lower case and with blanks around it: the picture expected
    // below is D01's.
    ASSERT_TRUE(impresora->booImprimirPagina_y_Anexos(QStringLiteral(" d01 "), *datos, listas, false));
    impresora->FinalizarDocumento();
    // The page and its annexes go out as a single job.
    ASSERT_EQ(sistema->jobs().size(), 1);
    EXPECT_TRUE(sistema->jobs().last().finished);
    ASSERT_EQ(paginas().size(), 3);
    // D01 holds three rows, 300 apart: 4000, 4300 and 4600. The total at 5200 is expected here and
    // on neither annex page.
    EXPECT_EQ(textos(paginas()[0]), (QStringList{"CONTRIBUYENTE@1000,1200", "1234,50@9000,1200", "ab@1000,2000",
                                                 "FILA1@1000,4000", "1@5000,4000", "FILA2@1000,4300", "2@5000,4300",
                                                 "FILA3@1000,4600", "3@5000,4600", "45@5000,5200"}));
    EXPECT_EQ(imagenes(paginas()[0]), QStringList{"D01.SVG@0,0"});
    // The annex page prints its own fields from the same page data, and the
    // list's rows where its continuation puts them.
    EXPECT_EQ(textos(paginas()[1]),
              (QStringList{"CONTRIBUYENTE@1000,1000", "FILA4@1500,2000", "4@5500,2000", "FILA5@1500,2300",
                           "5@5500,2300", "FILA6@1500,2600", "6@5500,2600", "FILA7@1500,2900", "7@5500,2900"}));
    // Three rows went on the page and four on the first annex, so 9 - 3 - 4 = 2 are left for the
    // second.
    EXPECT_EQ(textos(paginas()[2]), (QStringList{"CONTRIBUYENTE@1000,1000", "FILA8@1500,2000", "8@5500,2000",
                                                 "FILA9@1500,2300", "9@5500,2300"}));
    EXPECT_EQ(imagenes(paginas()[2]), QStringList{"D9A.SVG@0,0"});
    // Going on to further pages is normal here, so no capacity warning may appear.
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    EXPECT_FALSE(impresora->booDocumentoFallido());
}

TEST_F(ListasTest, RowsBeyondThePageGoOnCopiesOfItAndEveryCopyHasTheTotals)
{
    ASSERT_TRUE(impresora);
    const qv::CollectionRef datos = valores({{1, "OTRO"}});
    qv::Collection listas;
    // S1 has two sublists of two rows on the page, so four rows fit and the fifth needs a second
    // copy. The total 15 is one value that comes out under each sublist in use.
    listas.add(datosLista(filas(5, {40, 41}, QStringLiteral("S")), valores({{42, "15"}})), QStringLiteral("S1"));
    // Both rows of S3 fit on the first page; they must not come out again on the copy that S1
    // causes.
    listas.add(datosLista(filas(2, {43}, QStringLiteral("T")), valores({})), QStringLiteral("S3"));
    ASSERT_TRUE(impresora->booImprimirPagina_y_Anexos(QStringLiteral("O01"), *datos, listas, false));
    impresora->FinalizarDocumento();
    ASSERT_EQ(paginas().size(), 2);
    // The rows of one list fill its sublists in turn, each with the totals.
    EXPECT_EQ(textos(paginas()[0]),
              (QStringList{"OTRO@800,800", "S1@800,3000", "1@4000,3000", "S2@800,3240", "2@4000,3240", "15@4000,3600",
                           "S3@800,5000", "3@4000,5000", "S4@800,5240", "4@4000,5240", "15@4000,5600", "T1@8000,3000",
                           "T2@8000,3240"}));
    // The copy repeats the page's own field, but of the sublists only the one with a row left:
    // there is no total at 4000,5600, which belongs to the second, and no T row.
    EXPECT_EQ(textos(paginas()[1]), (QStringList{"OTRO@800,800", "S5@800,3000", "5@4000,3000", "15@4000,3600"}));
}

TEST_F(ListasTest, DetalleSublistsTakeTheirOwnDataThroughImprimirPagina)
{
    ASSERT_TRUE(impresora);
    // The entry of a DETALLE list is a collection with a set of rows and totals for each sublist.
    // They have no keys and are taken by position: A prints from 2000, B from 5000.
    qv::CollectionRef sublistas = qv::newCollection();
    sublistas->add(datosLista(filas(2, {50}, QStringLiteral("A")), valores({{51, "TA"}})));
    sublistas->add(datosLista(filas(1, {50}, QStringLiteral("B")), valores({{51, "TB"}})));
    qv::Collection listas;
    listas.add(sublistas, QStringLiteral("S2"));
    // The third argument ends up as the name of the print job, accent included.
    impresora->ImprimirPagina(*valores({}), QStringLiteral("O02"), QStringLiteral("Mod.847 - Administración"), false,
                              listas);
    impresora->FinalizarDocumento();
    ASSERT_EQ(paginas().size(), 1);
    EXPECT_EQ(sistema->jobs().last().name, u"Mod.847 - Administración");
    // The total stays 600 below the first row of its sublist however many rows there are: 2600
    // after two rows from 2000, 5600 after one from 5000.
    EXPECT_EQ(textos(paginas()[0]),
              (QStringList{"A1@1000,2000", "A2@1000,2240", "TA@1000,2600", "B1@1000,5000", "TB@1000,5600"}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();

    // The same data through the page with its annexes: it has no "DATOS".
    EXPECT_FALSE(impresora->booImprimirPagina_y_Anexos(QStringLiteral("O02"), *valores({}), listas, false));
    EXPECT_EQ(boxes.prompts().last(),
              u"No se encontró la colección de datos de la lista 'S2' en la colección p_colDatosImpresionListas");
    // Still the one job of the first call: the refused page must not open another.
    EXPECT_EQ(sistema->jobs().size(), 1);
}

// Rows beyond what the list's sublists hold are not printed; the warning
// names the rows that print.
TEST_F(ListasTest, RowsBeyondTheListsCapacityAreToldAndLeftOut)
{
    ASSERT_TRUE(impresora);
    qv::Collection listas;
    // S1 holds four rows on O01, two in each of its two sublists. ImprimirPagina adds no copies as
    // booImprimirPagina_y_Anexos does, so rows 5 and 6 are dropped, though the total given, 21,
    // counts all six.
    listas.add(datosLista(filas(6, {40, 41}, QStringLiteral("S")), valores({{42, "21"}})), QStringLiteral("S1"));
    // S3 has no rows to print but still needs its entry, because a page with a list that has no
    // data is refused.
    listas.add(datosLista({}, valores({})), QStringLiteral("S3"));
    impresora->ImprimirPagina(*valores({{1, "x"}}), QStringLiteral("O01"), QString(), false, listas);
    impresora->FinalizarDocumento();
    EXPECT_EQ(boxes.prompts(), QStringList{"Página: O01\r\nLista: S1\r\nTamaño (núm.elementos): 4\r\nElementos "
                                           "solicitados para imprimir: 6\r\nAviso: Solo se imprimirán los 4 primeros "
                                           "elementos."});
    ASSERT_EQ(paginas().size(), 1);
    EXPECT_EQ(textos(paginas()[0]).filter(QRegularExpression(QStringLiteral("^S\\d@"))),
              (QStringList{"S1@800,3000", "S2@800,3240", "S3@800,5000", "S4@800,5240"}));
}

TEST_F(ListasTest, MissingListDataPrintsNothing)
{
    ASSERT_TRUE(impresora);
    // O01 has the lists S1 and S3, and only S1 gets data.
    qv::Collection soloUna;
    soloUna.add(datosLista(filas(1, {40, 41}, QStringLiteral("S")), valores({{42, "1"}})), QStringLiteral("S1"));
    EXPECT_FALSE(impresora->booImprimirPagina_y_Anexos(QStringLiteral("O01"), *valores({{1, "x"}}), soloUna, true));
    // One missing list gives two boxes: the failed lookup in the collection, then the message that
    // names the list.
    EXPECT_EQ(boxes.prompts(),
              (QStringList{
                  "Elemento no encontrado en esta colección.",
                  "No se encontró la colección de datos de la lista 'S3' en la colección p_colDatosImpresionListas"}));
    boxes.clear();
    // An unknown page gives one message, about the page and not about its lists.
    EXPECT_FALSE(impresora->booImprimirPagina_y_Anexos(QStringLiteral("ZZ"), *valores({}), soloUna, true));
    EXPECT_EQ(boxes.prompts(), QStringList{"No se pudo recuperar la página 'ZZ'."});
    // A page of lists of the new version is not printed without their data.
    boxes.clear();
    // The refusal is checked by the last box here and by the empty job list at the end.
    impresora->MAC_ImprimirPagina(*valores({{1, "x"}}), QStringLiteral("O01"), true, soloUna);
    EXPECT_EQ(boxes.prompts().last(), u"Página: O01\r\nLista: S3\r\nError: No se encuentran los datos de impresión.");
    impresora->FinalizarDocumento();
    // Closing a document in which no page was printed must not create a job.
    EXPECT_TRUE(sistema->jobs().isEmpty());
}

TEST_F(ListasTest, AListingSpreadsItsRowsOverAsManyPagesAsTheyNeed)
{
    ASSERT_TRUE(impresora);
    qv::CollectionRef listado = qv::newCollection();
    for (const qv::CollectionRef &fila : filas(12, {30, 31}, QStringLiteral("R")))
        listado->add(fila);
    qint32 salto = 250;
    // With ten rows to a page and 250 between rows, rows 11 and 12 go on the second page at 3000
    // and 3250, under a repeated header.
    impresora->MAC_ImprimirListado(*valores({{1, "CABECERA"}}), *listado, QStringLiteral("D03"), 10,
                                   QStringLiteral("Listado"), salto);
    impresora->FinalizarDocumento();
    // The call takes the rows out of the collection it is given, so a caller that needs them
    // afterwards has to keep its own.
    EXPECT_TRUE(listado->isEmpty());
    ASSERT_EQ(paginas().size(), 2);
    // One header text and ten rows of two texts: 1 + 10 x 2 = 21.
    EXPECT_EQ(paginas()[0].texts.size(), 21);
    EXPECT_EQ(textos(paginas()[1]),
              (QStringList{"CABECERA@1000,1000", "R11@1000,3000", "11@6000,3000", "R12@1000,3250", "12@6000,3250"}));
    EXPECT_EQ(sistema->jobs().last().name, u"Listado");
}

TEST_F(ListasTest, AFreeAnnexPagePrintsEachValueWhereItsItemSays)
{
    ASSERT_TRUE(impresora);
    qv::Collection anexo;
    for (const auto &[x, valor] : {std::pair{"100", "uno"}, std::pair{"2000", "dos"}}) {
        qv::CollectionRef item = qv::newCollection();
        item->add(QString::fromLatin1(x), QStringLiteral("K_PX"));
        item->add(QStringLiteral("700"), QStringLiteral("K_PY"));
        item->add(QStringLiteral("D"), QStringLiteral("K_ALIN"));
        // With this length and alignment the value is filled up on the left: three letters in a
        // width of 5 print after two blanks.
        item->add(QStringLiteral("5"), QStringLiteral("K_LON"));
        item->add(QStringLiteral("T"), QStringLiteral("K_TIP"));
        item->add(QString::fromLatin1(valor), QStringLiteral("K_VALOR"));
        anexo.add(item);
    }
    // D9A's own field, which prints at 1000,1000 when the page continues a list, does not appear
    // here: the texts are those of the items alone.
    impresora->COL_ImprimirAnexo(anexo, QStringLiteral("D9A"));
    impresora->FinalizarDocumento();
    EXPECT_TRUE(anexo.isEmpty());
    ASSERT_EQ(paginas().size(), 1);
    EXPECT_EQ(textos(paginas()[0]), (QStringList{"uno@100,700", "dos@2000,700"}));
    // textos() gives the value without its leading blanks, so the padding is checked on the
    // recorded text itself.
    EXPECT_EQ(paginas()[0].texts[0].text, u"  uno");
}

} // namespace
} // namespace gesiimg
