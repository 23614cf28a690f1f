// The fixture document's print file printed to PDF and read back with
// poppler's tools: every value where its field puts it (points are twips / 20
// from the printable area, a quarter inch inside the sheet; a text's bottom
// 171 twips below its field's Y), as many pages as the document has, each in
// its orientation, and the barcode bitmap on the administration's page only.
#include <gtest/gtest.h>

#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/pdfreading.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg {
namespace {

using qv::testing::findWord;
using qv::testing::imagesOf;
using qv::testing::wordsOf;

class PdfTest : public testing::ProcesadorTest
{
protected:
    PdfTest()
    {
        qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(folder.file(QStringLiteral("pdf"))));
        pi = iniciar();
    }
    ~PdfTest() override { qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>()); }

    std::shared_ptr<ClsProcesadorImpresion> pi;
};

TEST_F(PdfTest, ThePrintFilePrintsEveryValueAtItsFieldsPosition)
{
    ASSERT_TRUE(pi);
    auto modo = pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    testing::imprimirDocumento(*modo, testing::crearCodigoBarras(folder.file(QStringLiteral("codigo.bmp"))));
    ASSERT_TRUE(pi->booImprimir_DocFichero(modo->strFicheroDOC(), QStringLiteral("PDF"), true));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    const QString pdf = folder.file(QStringLiteral("pdf/job-0001.pdf"));

    // Ten pages, none blank after the last, landscape where the page is.
    EXPECT_EQ(qv::testing::info(pdf, QStringLiteral("Pages")), u"10");
    EXPECT_EQ(qv::testing::pageSizes(pdf, 10),
              (QStringList{"595 x 842", "595 x 842", "595 x 842", "595 x 842", "842 x 595", "842 x 595", "595 x 842",
                           "595 x 842", "595 x 842", "595 x 842"}));

    const auto paginas = wordsOf(pdf);
    ASSERT_EQ(paginas.size(), 10);
    struct Caso
    {
        int pagina;
        const char16_t *palabra;
        double x, y; // twips: the field's position; x where the word begins
    };
    // Monospaced, 96 twips a character: a word after blanks begins after them.
    const Caso casos[] = {
        {1, u"GARCÍA", 1000, 1200},      {1, u"1.234,50", 9000 + 4 * 96, 1200},
        {1, u"l", 1000 + 2 * 96, 2000},  {1, u"FILA3", 1000, 4600},
        {1, u"45", 5000 + 6 * 96, 5200}, {2, u"FILA4", 1500, 2000},
        {3, u"FILA9", 1500, 2300},       {5, u"R10", 1000, 5250},
        {6, u"R12", 1000, 3250},         {8, u"S5", 800, 3000},
        {9, u"TB", 1000, 5600},          {10, u"libre", 500 + 96, 700},
    };
    for (const Caso &c : casos) {
        const auto palabra = findWord(paginas[c.pagina - 1], QString::fromUtf16(c.palabra));
        ASSERT_TRUE(palabra) << c.pagina << " " << QString::fromUtf16(c.palabra).toStdString();
        EXPECT_NEAR(palabra->box.left(), 18 + c.x / 20, 0.6) << QString::fromUtf16(c.palabra).toStdString();
        EXPECT_NEAR(palabra->box.bottom(), 18 + (c.y + 171) / 20, 1.0) << QString::fromUtf16(c.palabra).toStdString();
    }
    // The taxpayer's page holds the values and no barcode.
    EXPECT_TRUE(findWord(paginas[3], QStringLiteral("GARCÍA")));
    const auto imagenes = imagesOf(pdf);
    ASSERT_EQ(imagenes.size(), 1) << qv::testing::outputOf("pdfimages", {"-list", pdf}).toStdString();
    EXPECT_EQ(imagenes[0].page, 1);
    EXPECT_EQ(imagenes[0].width, 240);
    EXPECT_EQ(imagenes[0].height, 60);
    pi->DestruirCarpetasTemporales();
}

} // namespace
} // namespace gesiimg
