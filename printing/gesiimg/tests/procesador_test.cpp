// The start of the print processor: the definitions of its documents, pages,
// fields, lists and marks read from the definition tables, its settings, and
// the temporary folders of its file mode, which only it ever removes.
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/testing/printers.h"
#include "printing/gesiimg/carpetastemporales.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clsdocumentoimpresion.h"
#include "printing/gesiimg/clslistaimpresion.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg {
namespace {

using testing::ProcesadorTest;

// Starts a print processor on a small data base of definitions and checks what it loaded, the
// settings it holds and the print folders its file mode makes, mostly against literal values. The
// fixture's iniciar() returns null when the start fails, and the messages shown meanwhile are read
// back from boxes, which the tests clear between steps. Tests that need other definitions assign
// db before calling iniciar(), since the start reads whatever db refers to then. The fixture
// points TMPDIR at the test's own folder, so print folders appear under base(). The helper here
// reduces a page list to its codes in list order, so that content and order are compared together.
QStringList codigos(const ListaPaginas &paginas)
{
    QStringList c;
    for (const auto &p : paginas)
        c << p->strCodigo;
    return c;
}

TEST_F(ProcesadorTest, EveryDocumentLoadsWithItsPagesMarksAndLists)
{
    auto pi = iniciar();
    ASSERT_TRUE(pi) << boxes.prompts().join('\n').toStdString();
    // The annex page D9A stands between D02 and D03, so this fixes an order that is not
    // alphabetical; the two lists below must keep it after splitting off the annex page.
    EXPECT_EQ(codigos(*pi->colPaginas()), (QStringList{"D01", "D02", "D9A", "D03", "O01", "O02"}));
    EXPECT_EQ(codigos(*pi->colPaginasAnexo()), QStringList{"D9A"});
    EXPECT_EQ(codigos(*pi->colPaginasNormales()), (QStringList{"D01", "D02", "D03", "O01", "O02"}));
    // Positions count from 1 and keys ignore case. Both lists must give the same page object, not
    // equal copies.
    EXPECT_EQ(pi->colPaginasAnexo()->item(1), pi->colPaginas()->item(QStringLiteral("d9a")));
    EXPECT_EQ(pi->lngNumPaginas(), 6);
    // Positions run over all six pages, the annex page included, so D03 is the fourth. Position 7
    // is past the end and gives an empty string, with no message.
    EXPECT_EQ(pi->strCodigoPagina(4), u"D03");
    EXPECT_EQ(pi->strCodigoPagina(7), u"");
    // The fixture passes " va06 " with the numbers 1 and 3: the name comes back trimmed and in
    // capitals, and each number is padded to two digits, giving V0103.
    EXPECT_EQ(pi->strCodigoAplicacion(), u"VA06");
    EXPECT_EQ(pi->strVersionAplicacion(), u"V0103");

    const auto d01 = pi->objPagina(QStringLiteral(" d01 "));
    ASSERT_TRUE(d01);
    EXPECT_EQ(d01->strDocumento, u"DECL");
    EXPECT_EQ(d01->strDescripcion, u"Hoja de la Administración");
    EXPECT_EQ(d01->strFichero, u"D01.SVG");
    EXPECT_TRUE(d01->booVital);
    EXPECT_EQ(d01->strTag, u"ADM");
    EXPECT_EQ(d01->strMarca(QStringLiteral("cop")), u"A");
    EXPECT_EQ(d01->strMarca(QStringLiteral("NET")), u"N");
    // A mark the page does not carry reads as an empty string, not as an error.
    EXPECT_EQ(pi->objPagina(QStringLiteral("D9A"))->strMarca(QStringLiteral("NET")), u"");
    EXPECT_EQ(pi->objPagina(QStringLiteral("D9A"))->strAnexo, u"A");
    EXPECT_EQ(pi->objPagina(QStringLiteral("D02"))->strEspecial, u"I");
    EXPECT_EQ(pi->objPagina(QStringLiteral("D03"))->lngOrientacion(), 2);
    EXPECT_EQ(d01->lngOrientacion(), 1);
    EXPECT_FALSE(pi->objPagina(QStringLiteral("O01"))->booVital);
    // None of the reads so far may have shown a message, including those of an absent mark and of
    // a position past the end.
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();

    // The page's own fields, list fields left out, in the order PY, PX.
    const ListaCampos *campos = pi->colCamposPagina(QStringLiteral("D01"));
    ASSERT_TRUE(campos);
    QStringList contadores;
    for (const auto &c : *campos)
        contadores << QString::number(c->lngContador);
    EXPECT_EQ(contadores, (QStringList{"1", "2", "3", "9"}));
    EXPECT_EQ(pi->lngNumCampos(QStringLiteral("d01")), 4);
    // Unlike objPagina, which found " d01 " above, this count ignores case but does not trim, so a
    // leading space finds no page and gives 0.
    EXPECT_EQ(pi->lngNumCampos(QStringLiteral(" D01")), 0);
    EXPECT_EQ(campos->item(2)->strTipo, u"NUM");
    EXPECT_EQ(campos->item(2)->strAlineacion, u"D");
    EXPECT_FALSE(campos->item(3)->booVital());
    EXPECT_EQ(campos->item(4)->strTipo, u"BMP");
    // Grid rows are joined by tabs, and this one opens with a tab because its first column is
    // empty.
    EXPECT_EQ(pi->strCamposGrid(*pi, QStringLiteral("D01"), 2), u"\t9000\t1200\t2\tS");
    // The columns repeat the properties checked above: code, description, file, "S" for a vital
    // page, and tag.
    EXPECT_EQ(pi->strPaginaGrid(1), u"D01\tHoja de la Administración\tD01.SVG\tS\tADM");

    // A list of the new version with its annex page, and its continuation
    // there: the rows only, moved to the annex page's position.
    const auto l1 = d01->objListaImpresion(QStringLiteral("l1"));
    ASSERT_TRUE(l1);
    EXPECT_TRUE(l1->booNuevaVersion());
    EXPECT_FALSE(l1->booExterna());
    EXPECT_EQ(l1->lngCapacidad(), 3);
    EXPECT_EQ(l1->strID_PaginaAnexo, u"D9A");
    EXPECT_EQ(l1->lngAdi_NumLineas, 4);
    EXPECT_EQ(l1->strSublista_Tipo, u"SIMPLE");
    EXPECT_EQ(l1->lngSublista_Salto, 0);
    EXPECT_EQ(l1->colCampos()->count(), 3);
    const auto externa = pi->objPagina(QStringLiteral("D9A"))->objListaImpresion(QStringLiteral("L1"));
    ASSERT_TRUE(externa);
    EXPECT_TRUE(externa->booExterna());
    // The continuation takes its number of lines from the list's lngAdi_NumLineas, which is 4, and
    // not from the capacity of 3 on the first page.
    EXPECT_EQ(externa->lngLineas, 4);
    // L1 has three fields on its own page. The print data of the fixture fills counters 20 and 21
    // for each row and 22 as the total, so two fields remain here.
    ASSERT_EQ(externa->colCampos()->count(), 2);
    // A QPoint compares both coordinates at once. The two row fields share the line at 2000 and
    // stay 4000 apart.
    EXPECT_EQ(QPoint(externa->colCampos()->item(1)->lngPx, externa->colCampos()->item(1)->lngPy), QPoint(1500, 2000));
    EXPECT_EQ(QPoint(externa->colCampos()->item(2)->lngPx, externa->colCampos()->item(2)->lngPy), QPoint(5500, 2000));

    // A list of the old version takes the table fields on its guide's line.
    const auto t1 = pi->objPagina(QStringLiteral("D03"))->objListaImpresion(QStringLiteral("T1"));
    ASSERT_TRUE(t1);
    EXPECT_FALSE(t1->booNuevaVersion());
    EXPECT_EQ(t1->strID_PaginaAnexo, u"");
    EXPECT_EQ(t1->colCampos()->count(), 2);
    // A list whose additional page is its own page continues on copies of it.
    const auto o01 = pi->objPagina(QStringLiteral("O01"));
    EXPECT_EQ(o01->colListas().count(), 2);
    EXPECT_EQ(o01->objListaImpresion(QStringLiteral("S1"))->strID_PaginaAnexo, u"");
    EXPECT_EQ(o01->objListaImpresion(QStringLiteral("S1"))->lngCapacidad(), 4);
    EXPECT_EQ(pi->objPagina(QStringLiteral("O02"))->objListaImpresion(QStringLiteral("S2"))->strSublista_Tipo,
              u"DETALLE");
}

TEST_F(ProcesadorTest, TheLanguageChoosesTheColumnsOfTextsAndImages)
{
    struct Caso
    {
        const char *idioma;
        const char16_t *descripcion, *fichero;
    };
    // "eus" and " E " both choose the Basque columns, so surrounding spaces do not matter. "C", an
    // empty language and the unknown "X" all give the Spanish ones, and none of them stops the
    // start.
    const Caso casos[] = {
        {"eus", u"Administrazioaren orria", u"D01E.SVG"}, {" E ", u"Administrazioaren orria", u"D01E.SVG"},
        {"C", u"Hoja de la Administración", u"D01.SVG"},  {"", u"Hoja de la Administración", u"D01.SVG"},
        {"X", u"Hoja de la Administración", u"D01.SVG"},
    };
    for (const Caso &c : casos) {
        // The document code is accepted in small letters with spaces around it. It limits the load
        // to the pages of DECL, hence 4 pages and not 6.
        auto pi = iniciar(QString::fromLatin1(c.idioma), QStringLiteral(" decl "));
        ASSERT_TRUE(pi) << c.idioma;
        EXPECT_EQ(pi->lngNumPaginas(), 4) << c.idioma;
        EXPECT_EQ(pi->objPagina(QStringLiteral("D01"))->strDescripcion, c.descripcion) << c.idioma;
        EXPECT_EQ(pi->objPagina(QStringLiteral("D01"))->strFichero, c.fichero) << c.idioma;
    }
}

TEST_F(ProcesadorTest, ADefinitionThatCannotServeFailsTheStartWithItsMessage)
{
    struct Caso
    {
        // One SQL statement without its semicolon, run after the whole definitions script.
        const char *cambio;
        // The complete text of one message, since it is looked up as a whole element of the list
        // of prompts.
        const char *mensaje;
    };
    // Each change to the definitions, and the message that tells it.
    const Caso casos[] = {
        {"UPDATE MI_DEFIMP_PAGINAS SET MARCAS='NET=S,XYZ=1' WHERE ID_PAGINA='D02'",
         "Documento: 'DECL'.\r\nPágina: 'D02'.\r\nMarca no registrada: XYZ=1'."},
        {"UPDATE MI_DEFIMP_PAGINAS SET MARCAS='NET=S=T' WHERE ID_PAGINA='D02'",
         "Documento: 'DECL'.\r\nPágina: 'D02'.\r\nError de sintaxis en la marca: 'NET=S=T'."},
        // A list without room for a row, or whose annex page takes none.
        {"UPDATE MI_DEFIMP_LISTAS SET NUM_LINEAS=0 WHERE ID_LISTA='S3'",
         "Página: O01\r\nLista: S3\r\nError: La lista no tiene cabida para ningún elemento (líneas: 0, sublistas "
         "adicionales: 0)."},
        {"UPDATE MI_DEFIMP_LISTAS SET NUM_LINEAS=-2 WHERE ID_LISTA='S1'",
         "Página: O01\r\nLista: S1\r\nError: La lista no tiene cabida para ningún elemento (líneas: -2, sublistas "
         "adicionales: 1)."},
        {"UPDATE MI_DEFIMP_LISTAS SET NUM_LINEAS=2000000000, SUBL_NUMERO=2 WHERE ID_LISTA='S1'",
         "Página: O01\r\nLista: S1\r\nError: La lista no tiene cabida para ningún elemento (líneas: 2000000000, "
         "sublistas adicionales: 2)."},
        {"UPDATE MI_DEFIMP_LISTAS SET ADI_NUM_LINEAS=0 WHERE ID_LISTA='L1'",
         "Página: D01\r\nLista: L1\r\nError: La página adicional 'D9A' de la lista no tiene cabida para ningún "
         "elemento (líneas: 0)."},
        {"UPDATE MI_DEFIMP_PAGINAS SET ID_PAGINA='O01' WHERE ID_PAGINA='O02'",
         "Esta clave ya está asociada con un elemento de esta colección"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        // Each case gets a data base file of its own, CASO1.MDB, CASO2.MDB and so on, so one
        // change cannot affect the next case.
        db = qv::store::Database::open(databaseFile(QStringLiteral("CASO%1.MDB").arg(++n),
                                                    testing::guionDefiniciones() + QString::fromUtf8(c.cambio) + u';'));
        // Without this, a message left by an earlier case could satisfy the search below.
        boxes.clear();
        EXPECT_FALSE(iniciar()) << c.cambio;
        EXPECT_TRUE(boxes.prompts().contains(QString::fromUtf8(c.mensaje))) << c.cambio << "\n"
                                                                            << boxes.prompts().join('\n').toStdString();
        // The detailed message comes first and the general one about the load last. Only the
        // beginning of the general one is compared.
        EXPECT_TRUE(boxes.prompts().last().startsWith(u"Error en la carga de la definición de los impresos de '"))
            << c.cambio;
    }
    // Returns to the unchanged definitions the fixture built, so that the missing image folder is
    // the only reason for the failure that follows.
    db = qv::store::Database::open(folder.file(QStringLiteral("IMPRESOS.MDB")));
    boxes.clear();
    EXPECT_FALSE(iniciar(QStringLiteral("C"), QString(), 0, folder.file(QStringLiteral("falta"))));
    // The whole list is compared: a missing folder is told by this message alone, without the
    // general one about the load.
    EXPECT_EQ(boxes.prompts(), QStringList{"No se encuentra la carpeta '" + folder.file("falta") + "'."});
}

// Fields are read when first used: a field of a page whose TIPO is outside
// the table fails the page's fields (told each time they are asked for); one
// of a list is left out of its list.
TEST_F(ProcesadorTest, AFieldOfAnUnknownTypeFailsItsPagesFieldsAndIsLeftOutOfAList)
{
    // Counter 3 is a field of page D01 itself and counter 21 a row field of its list L1, so one
    // data base covers both outcomes. The type is stored as 'x' but told as 'X'.
    db = qv::store::Database::open(
        databaseFile(QStringLiteral("TIPOS.MDB"),
                     testing::guionDefiniciones() +
                         QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET TIPO='x' WHERE CONTADORPARTIDA IN (3, 21);")));
    auto pi = iniciar();
    // The start still succeeds, because a wrong field type does not prevent the pages from
    // loading.
    ASSERT_TRUE(pi);
    const QString tipo =
        QStringLiteral("Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto 'X'.");
    // Once for the list on its page and once for its continuation.
    EXPECT_EQ(boxes.prompts(), QStringList(2, tipo));
    // L1 normally has three fields; without the one of counter 21 two are left.
    EXPECT_EQ(pi->objPagina(QStringLiteral("D01"))->objListaImpresion(QStringLiteral("L1"))->colCampos()->count(), 2);
    boxes.clear();
    EXPECT_FALSE(pi->colCamposPagina(QStringLiteral("D01")));
    // The cause is told first, then the page whose fields could not be read.
    EXPECT_EQ(boxes.prompts(), (QStringList{tipo, "No se pudo recuperar la lista de campos de la página 'D01'."}));
    // The count gives 0 when the fields cannot be read, so 0 does not prove that a page has no
    // fields. D02 shows that other pages are not affected.
    EXPECT_EQ(pi->lngNumCampos(QStringLiteral("D01")), 0);
    EXPECT_EQ(pi->lngNumCampos(QStringLiteral("D02")), 2);
}

// A page image named by the definitions as a path that leaves the folder of
// page images is never joined onto it: the page is recorded without its
// image, and its document told failed.
TEST_F(ProcesadorTest, AnImageNameThatLeavesTheImageFolderIsNeverJoinedOntoIt)
{
    // The path climbs out of the folder and back into one called imagenes, so joining it could
    // well reach an existing picture. A check that the file exists would therefore not be enough.
    db = qv::store::Database::open(databaseFile(
        QStringLiteral("NOMBRES.MDB"),
        testing::guionDefiniciones() + QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET FIC_CAS='../imagenes/D02.SVG' "
                                                      "WHERE ID_PAGINA='D02';")));
    // The name does not fail the start; its effect shows only when the page is printed.
    auto pi = iniciar();
    ASSERT_TRUE(pi);
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    modo->ImprimirPagina(*testing::valores({{1, "x"}, {2, "1"}}), QStringLiteral("D02"), QString(), true,
                         qv::Collection());
    // The document is ended before its file is read back below.
    modo->FinalizarDocumento();
    EXPECT_TRUE(qv::testing::readFile(modo->strFicheroDOC()).contains("PAG: COD_PAGINA='' PREIMPRESO_WMF=''"));
    EXPECT_TRUE(modo->booDocumentoFallido());
    pi->DestruirCarpetasTemporales();
}

TEST_F(ProcesadorTest, SettingsKeepWhatTheyAreGiven)
{
    // The last argument is the revision: 1 turns development on, while the default 0 used two
    // lines below leaves it off.
    auto pi = iniciar(QStringLiteral("C"), QString(), 1);
    ASSERT_TRUE(pi);
    EXPECT_TRUE(pi->booDesarrollo());
    EXPECT_FALSE(iniciar()->booDesarrollo());
    // A refused value leaves the setting as it was: 3 shows a message and the orientation stays 1,
    // whereas 2 is taken.
    pi->lngOrientacion(3);
    EXPECT_EQ(pi->lngOrientacion(), 1);
    EXPECT_EQ(boxes.prompts(), QStringList{"Código de orientación de página incorrecto: 3"});
    pi->lngOrientacion(2);
    EXPECT_EQ(pi->lngOrientacion(), 2);
    EXPECT_EQ(pi->strTipoLetra(), u"COURIER NEW");
    // An empty name does not restore the starting font COURIER NEW but sets COURIER.
    pi->TipoLetra(QString());
    EXPECT_EQ(pi->strTipoLetra(), u"COURIER");
    // The size comes as text with a decimal comma. Text that is no number keeps the former size,
    // 9.5, while empty text sets it to 0.
    pi->TamanoLetra(QStringLiteral("9,5"));
    EXPECT_EQ(pi->dblTamanoLetra(), 9.5);
    pi->TamanoLetra(QStringLiteral("grande"));
    EXPECT_EQ(pi->dblTamanoLetra(), 9.5);
    pi->TamanoLetra(QString());
    EXPECT_EQ(pi->dblTamanoLetra(), 0);
    pi->strImpresora(QStringLiteral("  PDF  "));
    EXPECT_EQ(pi->strImpresora(), u"PDF");

    ClsProcesadorImpresion version;
    // Started directly because iniciar() fixes the version at 1 and 3. With 12 and 5 only the
    // second number needs padding, which gives V1205.
    ASSERT_TRUE(version.booIniciar(db, "C", "OTRO", testing::carpetaImagenes(), "x", 12, 5, 0, "MI_DEFIMP_DOCUMENTOS",
                                   "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
    EXPECT_EQ(version.strVersionAplicacion(), u"V1205");

    // Drops the orientation message, so that the count of 1 below belongs to the failed page
    // search alone.
    boxes.clear();
    EXPECT_FALSE(pi->objPagina(QStringLiteral("zz")));
    ASSERT_EQ(boxes.count(), 1);
    // The code is quoted as the caller wrote it, in small letters.
    EXPECT_EQ(boxes.last().prompt, u"No se pudo recuperar la página 'zz'.");
    EXPECT_EQ(boxes.last().icon(), 0);
    EXPECT_FALSE(pi->colCamposPagina(QStringLiteral("zz")));
    EXPECT_EQ(pi->objGesMensajes()->strMensaje(QStringLiteral("imprimir")), u"&Imprimir");
}

TEST_F(ProcesadorTest, ModeProcessorsShareTheDefinitionsAndTheFolderList)
{
    auto pi = iniciar();
    ASSERT_TRUE(pi);
    auto a = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("REF1"), true);
    auto i = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("REF1"), true);
    ASSERT_TRUE(a && i);
    EXPECT_EQ(a->lngModo(), 1);
    EXPECT_EQ(a->colPaginas(), pi->colPaginas());
    EXPECT_EQ(a->objGesMensajes(), pi->objGesMensajes());
    // The list is one shared object, not a copy, which is how the started processor can later
    // remove folders made by its mode processors.
    EXPECT_EQ(a->colCarpetasTemporales, pi->colCarpetasTemporales);
    ASSERT_EQ(pi->colCarpetasTemporales->count(), 2);
    const QString carpetaA = pi->colCarpetasTemporales->item(1), carpetaI = pi->colCarpetasTemporales->item(2);
    EXPECT_NE(carpetaA, carpetaI);
    // A letter and six digits: three random ones followed by a three-digit counter, as the next
    // test rebuilds them.
    const QRegularExpression nombre(QStringLiteral("^P\\d{6}$"));
    for (const QString &c : {carpetaA, carpetaI}) {
        EXPECT_EQ(QFileInfo(c).absolutePath(), base());
        EXPECT_TRUE(nombre.match(QFileInfo(c).fileName()).hasMatch()) << c.toStdString();
    }
    // None of these permission bits may be set on the base folder: no reading by group or others,
    // and no entry by others.
    EXPECT_EQ(QFileInfo(base()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_EQ(a->strFicheroDOC(), carpetaA + QStringLiteral("/VA06.TXT"));

    // A path a client lists is never emptied: only folders made here are.
    const QString ajena = folder.file(QStringLiteral("ajena"));
    QDir().mkdir(ajena);
    folder.write(QStringLiteral("ajena/dato.txt"), "dato");
    // The list is open to callers, so being on it must not be enough for a folder to be deleted.
    pi->colCarpetasTemporales->add(ajena);
    a->FinalizarDocumento();
    a->Cerrar_DOC();
    EXPECT_FALSE(QFileInfo::exists(carpetaA));
    // Closing removed the folder of the first mode processor from disk but left its entry, so the
    // three entries are two print folders and the foreign one. The removal below therefore meets a
    // path that no longer exists.
    EXPECT_EQ(pi->colCarpetasTemporales->count(), 3);
    pi->DestruirCarpetasTemporales();
    // Every entry leaves the list, even that of the foreign folder, whose file must still be there
    // two checks further down.
    EXPECT_TRUE(pi->colCarpetasTemporales->isEmpty());
    EXPECT_FALSE(QFileInfo::exists(carpetaI));
    EXPECT_EQ(qv::testing::readFile(folder.file(QStringLiteral("ajena/dato.txt"))), "dato");
    EXPECT_TRUE(QFileInfo(base()).isDir());
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();

    // The started processor itself prints nothing, and says nothing.
    const qv::CollectionRef datos = testing::valores({{1, "x"}, {2, "1"}});
    // Printing through the started processor reports success although nothing is written, and its
    // document path stays empty.
    EXPECT_TRUE(pi->booImprimirPagina(QStringLiteral("D02"), *datos, qv::Collection(), true));
    pi->FinalizarDocumento();
    EXPECT_EQ(pi->strFicheroDOC(), u"");
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
}

TEST_F(ProcesadorTest, ANameThatExistsTakesTheNextCounter)
{
    auto pi = iniciar();
    ASSERT_TRUE(pi);
    // This folder is the first entry of the list, which explains the final count of 2.
    ASSERT_TRUE(pi->objProcesadorImpresion_ModoFichero("A", "R", true));
    // The names the random part gives from a seed, in order.
    QRandomGenerator azar(77);
    QStringList nombres;
    for (int n = 0; n <= 1000; ++n)
        nombres << QStringLiteral("P%1%2")
                       .arg(azar.bounded(1, 1000), 3, 10, QLatin1Char('0'))
                       .arg(n, 3, 10, QLatin1Char('0'));
    // A name taken by something else that is no held folder is still taken.
    for (int n = 0; n < 10; ++n)
        folder.write(QStringLiteral("KWE-%1/%2").arg(::geteuid()).arg(nombres[n]), "");
    // Seeding again restarts the sequence at nombres[0]. The first ten names are taken, so the
    // eleventh, with counter 010, is the first one free.
    carpetas::FijarSemillaNombres(77);
    auto nuevo = pi->objProcesadorImpresion_ModoFichero("A", "R", true);
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(QFileInfo(pi->colCarpetasTemporales->last()).fileName(), nombres[10]);
    EXPECT_TRUE(nombres[10].endsWith(u"010"));

    // Together with the ten taken before, this covers all 1001 names from counter 0 to 1000, so no
    // candidate is left.
    for (int n = 10; n <= 1000; ++n)
        folder.write(QStringLiteral("KWE-%1/%2").arg(::geteuid()).arg(nombres[n]), "");
    // The previous call moved the sequence on; without seeding again the names tried would differ
    // from those taken.
    carpetas::FijarSemillaNombres(77);
    EXPECT_FALSE(pi->objProcesadorImpresion_ModoFichero("A", "R", true));
    EXPECT_EQ(boxes.prompts(), QStringList{"Iniciar impresión a fichero: No se pudo crear la carpeta temporal."});
    // The failed attempt adds no entry to the list.
    EXPECT_EQ(pi->colCarpetasTemporales->count(), 2);
    pi->DestruirCarpetasTemporales();
}

} // namespace
} // namespace gesiimg
