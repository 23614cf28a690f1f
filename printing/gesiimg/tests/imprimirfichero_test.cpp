// A print file printed on the recording printer: each printable page on a
// sheet of its own orientation with its page image (looked up by its name in
// the image folder, never where the file points) and its values; files
// joined in one job; and a file or a page that fails is reported, the other
// pages still printed, and the result False.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/testing/printers.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/ficheroimpresion.h"
#include "printing/gesiimg/tests/impresorafixture.h"

namespace gesiimg {
namespace {

using testing::imagenes;
using testing::textos;

class ImprimirFicheroTest : public testing::ImpresoraTest
{
protected:
    // The fixture document in a print file of its own.
    QString ficheroDocumento()
    {
        auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
        testing::imprimirDocumento(*modo, testing::crearCodigoBarras(folder.file(QStringLiteral("codigo.bmp"))));
        modos << modo;
        return modo->strFicheroDOC();
    }

    QList<std::shared_ptr<ClsProcesadorImpresion>> modos;
};

TEST_F(ImprimirFicheroTest, EveryPageGoesOnASheetOfItsOwnOrientationWithItsImageAndValues)
{
    const QString fichero = ficheroDocumento();
    pi->strImpresora(QStringLiteral("Impresora de pruebas"));
    ASSERT_TRUE(pi->booImprimir_DocFichero(fichero, QStringLiteral("Impresora de pruebas"), true));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(sistema->jobs().size(), 1);
    EXPECT_TRUE(sistema->jobs().last().finished);
    ASSERT_EQ(paginas().size(), 10);
    QStringList orientaciones, hojas;
    for (const auto &pagina : paginas()) {
        orientaciones << QString::number(pagina.orientation);
        hojas << imagenes(pagina).value(0);
    }
    EXPECT_EQ(orientaciones, (QStringList{"1", "1", "1", "1", "2", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(hojas, (QStringList{"D01.SVG@0,0", "D9A.SVG@0,0", "D9A.SVG@0,0", "D02.SVG@0,0", "D03.SVG@0,0",
                                  "D03.SVG@0,0", "O01.SVG@0,0", "O01.SVG@0,0", "O02.SVG@0,0", "D9A.SVG@0,0"}));
    // The barcode picture sits where its field's text would.
    EXPECT_EQ(imagenes(paginas()[0]),
              (QStringList{"D01.SVG@0,0", "T0000001.bmp@7000," + QString::number(testing::arriba(13000))}));
    EXPECT_EQ(textos(paginas()[0]).mid(0, 3),
              (QStringList{"GARCÍA LÓPEZ, ANA@1000,1200", "1.234,50@9000,1200", "l IVA@1000,2000"}));
    EXPECT_EQ(textos(paginas()[8]),
              (QStringList{"A1@1000,2000", "A2@1000,2240", "TA@1000,2600", "B1@1000,5000", "TB@1000,5600"}));
    EXPECT_FALSE(pi->booDocumentoFallido());
}

TEST_F(ImprimirFicheroTest, FilesPrintedWithoutEndingTheJobShareOneJobEachFromANewSheet)
{
    const QString uno = ficheroDocumento();
    const QString dos =
        folder.write(QStringLiteral("DOS.TXT"),
                     "DOC: CODIGO_APLICACION='VA06'\r\nPAG: COD_PAGINA='X' PREIMPRESO_WMF='c:\\otra\\ruta\\"
                     "O02.SVG' NUM_CAMPOS='1' ORIENTACION='H' ESPECIAL=''\r\n"
                     "CAM: PX='100' PY='200' VALOR='ultima' TIPO='TXT'\r\n");
    ASSERT_TRUE(pi->booImprimir_DocFichero(uno, QString(), false));
    ASSERT_TRUE(pi->booImprimir_DocFichero(dos, QString(), false));
    EXPECT_FALSE(sistema->jobs().last().finished);
    pi->FinImpresionDocFichero();
    ASSERT_EQ(sistema->jobs().size(), 1);
    EXPECT_TRUE(sistema->jobs().last().finished);
    ASSERT_EQ(paginas().size(), 11);
    // A page image named by a path is found by its name in the image folder.
    EXPECT_EQ(imagenes(paginas().last()), QStringList{"O02.SVG@0,0"});
    EXPECT_EQ(paginas().last().orientation, 2);
    EXPECT_EQ(textos(paginas().last()), QStringList{"ultima@100,200"});
    pi->FinImpresionDocFichero();
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
}

// A page printed alone as a draft is a job of its own, marked as a copy not
// valid for filing before its values and again over them.
TEST_F(ImprimirFicheroTest, ADraftPageIsAJobOfItsOwnMarkedBeforeAndOverItsValues)
{
    const QString fichero = ficheroDocumento();
    std::shared_ptr<RegistroImpresion> doc;
    const auto indice = colCargarIndicePaginas(fichero, doc);
    ASSERT_TRUE(indice && doc);
    const auto pagina = colCargarPagina_PorIndice(fichero, indice->item(4));
    ASSERT_TRUE(pagina);
    EXPECT_TRUE(b_impresion::ImprimirPrimeraPaginaMemorizada(*pi, *doc, *pagina, QStringLiteral("Impresora de pruebas"),
                                                             true, QString()));
    ASSERT_EQ(sistema->jobs().size(), 1);
    EXPECT_TRUE(sistema->jobs().last().finished);
    ASSERT_EQ(paginas().size(), 1);
    EXPECT_EQ(textos(paginas()[0]),
              (QStringList{"Ejemplar no válido para su presentación.@0,0", "GARCÍA LÓPEZ, ANA@1000,1200",
                           "1.234,50@9000,1200", "Ejemplar no válido para su presentación@0,0"}));
}

TEST_F(ImprimirFicheroTest, AFailedFileOrPageIsToldTheRestPrintedAndTheResultFalse)
{
    struct Caso
    {
        const char *contenido;
        bool resultado;
        int paginas;
        QStringList mensajes;
    };
    const char *pagina =
        "PAG: COD_PAGINA='P' PREIMPRESO_WMF='D02.SVG' NUM_CAMPOS='0' ORIENTACION='V' ESPECIAL='%1'\r\n";
    const QString bien = QString::fromLatin1(pagina).arg(QString());
    const QString noImprimible = QString::fromLatin1(pagina).arg(QStringLiteral(" NOIMPRIMIBLE "));
    const Caso casos[] = {
        {"", true, 0, {}},
        {"N\r\nN\r\n", true, 0, {}},
        {"DOC: A='1'\r\nB\r\nDOC: A='2'\r\nB\r\n", false, 1, {"El archivo contiene 2 registros de tipo 'DOC '."}},
        // The sheet of a page that cannot be printed is left blank.
        {"DOC: A='1'\r\nFALTA\r\nB\r\n", false, 2, {"No se pudo localizar el preimpreso de la página: FALTA'."}},
        {"DOC: A='1'\r\nCUENTA\r\nB\r\n",
         false,
         1,
         {"Error al cargar la página, se esperaba cargar 2, pero se cargaron 1.",
          "Error al cargar la página 'PAG: COD_PAGINA='C' NUM_CAMPOS='2' ESPECIAL='''."}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        QString texto = QString::fromLatin1(c.contenido);
        texto.replace(QStringLiteral("N\r\n"), noImprimible);
        texto.replace(QStringLiteral("B\r\n"), bien);
        texto.replace(
            QStringLiteral("FALTA\r\n"),
            QStringLiteral("PAG: COD_PAGINA='FALTA' PREIMPRESO_WMF='FALTA.SVG' NUM_CAMPOS='0' ESPECIAL=''\r\n"));
        texto.replace(QStringLiteral("CUENTA\r\n"),
                      QStringLiteral("PAG: COD_PAGINA='C' NUM_CAMPOS='2' ESPECIAL=''\r\nCAM: PX='1'\r\n"));
        const QString fichero = folder.write(QStringLiteral("CASO%1.TXT").arg(++n), texto.toLatin1());
        auto procesador = iniciar();
        boxes.clear();
        const qsizetype trabajos = sistema->jobs().size();
        EXPECT_EQ(procesador->booImprimir_DocFichero(fichero, QString(), true), c.resultado) << c.contenido;
        EXPECT_EQ(procesador->booDocumentoFallido(), !c.resultado) << c.contenido;
        const int impresas = sistema->jobs().size() > trabajos ? int(sistema->jobs().last().pages.size()) : 0;
        EXPECT_EQ(impresas, c.paginas) << c.contenido;
        EXPECT_EQ(boxes.prompts(), c.mensajes) << c.contenido;
    }
    // A file that cannot be read prints nothing.
    boxes.clear();
    EXPECT_FALSE(pi->booImprimir_DocFichero(folder.file(QStringLiteral("no.txt")), QString(), true));
    EXPECT_EQ(boxes.titles(), QStringList{"booImprimirDocumentoFichero"});
}

} // namespace
} // namespace gesiimg
