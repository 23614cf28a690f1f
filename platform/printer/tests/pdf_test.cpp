// The PDF backend read back with poppler's tools, which know nothing of our
// code: text order and lines per page (pdftotext -layout), where texts of
// values and page images land (pdftotext -bbox), pages and their sizes
// (pdfinfo), the fonts embedded (pdffonts), the bitmaps and their resolution
// (pdfimages -list), marks drawn with AND (pdftoppm), one whole file per job,
// and no file under a job's name from a process killed while it printed.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/processes.h"

namespace {

using namespace qv::printer;
using namespace qv::testing;

QStringList jobFiles(const QString &folder)
{
    return QDir(folder).entryList({"*"}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Liberation Mono, Courier New's stand-in: 2320/2048 em per line. The
// printable A4 page is 842 by 595 points less a quarter inch on each side.
int linesPerPage(double printablePoints, double fontPoints)
{
    return int(std::floor(printablePoints * 20 / (fontPoints * 20 * 2320.0 / 2048.0)));
}

TEST(PdfPrinting, PutsTheLinesInOrderAndBreaksPagesWhenTheyAreFull)
{
    qv::testing::TempFolder folder;
    auto system = std::make_shared<PdfPrintSystem>(folder.path());
    Printer p(system);
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.setJobName("Listado de formatos");
    const int total = 160;
    for (int i = 1; i <= total; ++i)
        p.printLine(QStringLiteral("     %1 Declaración número %1, año 2006").arg(i, 3, 10, QChar('0')));
    p.setOrientation(vbPRORLandscape); // from the next page on
    p.newPage();
    for (int i = 1; i <= 60; ++i)
        p.printLine(QStringLiteral("Apaisada %1").arg(i));
    p.newPage();
    p.endDoc();

    EXPECT_EQ(jobFiles(folder.path()), QStringList{"job-0001.pdf"});
    const QString pdf = folder.file("job-0001.pdf");
    const int portrait = linesPerPage(842 - 36, 10), landscape = linesPerPage(595 - 36, 10);
    ASSERT_EQ(portrait, 71);
    ASSERT_EQ(landscape, 49);
    const QList<QStringList> pages = pagesOf(pdf);
    ASSERT_EQ(pages.size(), 3 + 2) << outputOf("pdftotext", {"-layout", pdf, "-"}).toStdString();
    QStringList printed;
    for (int i = 0; i < 3; ++i)
        printed += pages[i];
    ASSERT_EQ(printed.size(), total);
    for (int i = 1; i <= total; ++i)
        EXPECT_EQ(printed[i - 1], QStringLiteral("%1 Declaración número %1, año 2006").arg(i, 3, 10, QChar('0')));
    EXPECT_EQ(pages[0].size(), portrait);
    EXPECT_EQ(pages[1].size(), portrait);
    EXPECT_EQ(pages[3].size(), landscape);
    EXPECT_EQ(pages[4].size(), 60 - landscape);
    EXPECT_EQ(pages[4].last(), "Apaisada 60");
    // The last new page left no blank sheet; the orientation changed with
    // the page that followed it.
    EXPECT_EQ(info(pdf, "Pages"), "5");
    EXPECT_EQ(pageSizes(pdf, 5), (QStringList{"595 x 842", "595 x 842", "595 x 842", "842 x 595", "842 x 595"}));
    EXPECT_EQ(info(pdf, "Title"), "Listado de formatos");
}

TEST(PdfPrinting, EmbedsTheStandInsOfTheFontsAskedFor)
{
    qv::testing::TempFolder folder;
    Printer p(std::make_shared<PdfPrintSystem>(folder.path()));
    struct Case
    {
        const char *name;
        bool bold;
    };
    for (const Case c : {Case{"Courier New", false}, Case{"Courier New", true}, Case{"Arial", false},
                         Case{"MS Sans Serif", true}, Case{"Impact", false}, Case{"Courier", false}}) {
        p.setFontName(c.name);
        p.setFontBold(c.bold);
        p.printLine(c.name);
    }
    p.endDoc();
    QStringList fonts;
    for (const QString &line : outputOf("pdffonts", {folder.file("job-0001.pdf")}).split('\n').mid(2))
        if (!line.isEmpty())
            fonts << line.section(' ', 0, 0).section('+', -1);
    fonts.sort();
    // Courier is left to fontconfig, which gives Courier New's stand-in too.
    EXPECT_EQ(fonts, (QStringList{"DejaVuSansCondensed-Bold", "LiberationMono", "LiberationMono-Bold", "LiberationSans",
                                  "LiberationSans-Bold"}))
        << fonts.join(' ').toStdString();
}

TEST(PdfPrinting, WritesOneWholeFileForEachJobThatEnds)
{
    qv::testing::TempFolder folder;
    folder.write("job-0002.pdf", "de otro proceso");
    Printer p(std::make_shared<PdfPrintSystem>(folder.path()));
    p.printLine("primero");
    // Nothing under a job's name before the job ends.
    EXPECT_EQ(jobFiles(folder.path()).filter(QRegularExpression("^job-")), QStringList{"job-0002.pdf"});
    p.endDoc();
    p.printLine("descartado");
    p.killDoc();
    p.newPage();
    p.endDoc(); // nothing printed: no file
    p.printLine("tercero");
    p.endDoc();

    // A name taken by someone else is skipped, never overwritten.
    EXPECT_EQ(jobFiles(folder.path()), (QStringList{"job-0001.pdf", "job-0002.pdf", "job-0003.pdf"}));
    EXPECT_EQ(qv::testing::readFile(folder.file("job-0002.pdf")), "de otro proceso");
    EXPECT_EQ(pagesOf(folder.file("job-0001.pdf")), QList<QStringList>{{"primero"}});
    EXPECT_EQ(pagesOf(folder.file("job-0003.pdf")), QList<QStringList>{{"tercero"}});
}

// The page rendered by poppler at 36 dots per inch (a pixel is 40 twips).
QImage rendered(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath("pagina");
    outputOf("pdftoppm", {"-r", "36", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + ".png");
}

QColor renderedAt(const QImage &page, double xTwips, double yTwips)
{
    // The printable area begins a quarter inch (9 pixels) inside the sheet.
    return page.pixelColor(9 + int(xTwips / 40), 9 + int(yTwips / 40));
}

// A page image of the printable area (7.75 by 11 inches, drawn in twips): a
// label whose baseline is at (1440, 2880) and a box filled with one colour
// from (5760, 5760) to (8640, 8640).
Picture testPageImage()
{
    return Picture::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' width='7.75in' height='11in' viewBox='0 0 11160 15840'>"
        "<text x='1440' y='2880' font-family='Liberation Sans' font-size='200'>CASILLA</text>"
        "<rect x='5760' y='5760' width='2880' height='2880' fill='rgb(200,100,50)'/></svg>",
        "PRUEBA.SVG");
}

Picture uniform(QSize pixels, QColor color, double dotsPerInch)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return Picture::fromImage(image);
}

TEST(PdfPictures, PutThePageImageAtThePrintersOriginAtItsOwnSizeAndBitmapsAtTheirResolution)
{
    qv::testing::TempFolder folder;
    Printer p(std::make_shared<PdfPrintSystem>(folder.path()));
    p.paintPicture(testPageImage(), 0, 0);
    p.setFontName("Courier New");
    p.setFontSize(8);
    p.setCurrentX(1440);
    p.setCurrentY(4320);
    p.printLine("VALOR");
    p.paintPicture(uniform({400, 100}, Qt::black, 200), 2880, 10080); // at its own size
    p.newPage();
    p.setOrientation(vbPRORLandscape);
    p.paintPicture(uniform({300, 300}, Qt::black, 300), 1440, 1440, 2880, 1440); // stretched
    p.endDoc();

    const QString pdf = folder.file("job-0001.pdf");
    EXPECT_EQ(info(pdf, "Pages"), "2");
    EXPECT_EQ(pageSizes(pdf, 2), (QStringList{"595 x 842", "842 x 595"}));
    // Points from the sheet's corner: the printable area begins 18 points
    // (a quarter inch) inside it, and a twip is a twentieth of a point.
    const QList<QList<Word>> words = wordsOf(pdf);
    ASSERT_GE(words.size(), 1);
    // The page image's label is text of the PDF, its baseline where the
    // drawing puts it.
    const std::optional<Word> label = findWord(words[0], "CASILLA");
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->box.left(), 18 + 72, 0.5);
    EXPECT_LT(label->box.top(), 18 + 144);
    EXPECT_GT(label->box.bottom(), 18 + 144 - 1);
    const std::optional<Word> value = findWord(words[0], "VALOR");
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->box.left(), 18 + 72, 0.5);
    EXPECT_NEAR(value->box.top(), 18 + 216, 1);

    const QList<ListedImage> images = imagesOf(pdf);
    ASSERT_EQ(images.size(), 2) << outputOf("pdfimages", {"-list", pdf}).toStdString();
    EXPECT_EQ(images[0].page, 1);
    EXPECT_EQ(images[0].width, 400);
    EXPECT_EQ(images[0].height, 100);
    EXPECT_EQ(images[0].xPpi, 200);
    EXPECT_EQ(images[0].yPpi, 200);
    EXPECT_EQ(images[1].page, 2);
    EXPECT_EQ(images[1].xPpi, 150); // 300 pixels over two inches
    EXPECT_EQ(images[1].yPpi, 300);

    // The box of the page image where its own twips put it.
    const QImage page = rendered(pdf, folder.path());
    ASSERT_FALSE(page.isNull());
    for (const auto &[x, y] : {std::pair{5820, 5820}, {8580, 8580}, {5820, 8580}})
        EXPECT_EQ(renderedAt(page, x, y), QColor(200, 100, 50)) << x << " " << y;
    for (const auto &[x, y] : {std::pair{5700, 7000}, {8700, 7000}, {7000, 5700}, {7000, 8700}})
        EXPECT_EQ(renderedAt(page, x, y), QColor(Qt::white)) << x << " " << y;
}

TEST(PdfPictures, AMarkDrawnWithAndDarkensThePageUnderItAndLeavesItsWhite)
{
    qv::testing::TempFolder folder;
    Printer p(std::make_shared<PdfPrintSystem>(folder.path()));
    p.paintPicture(testPageImage(), 0, 0);
    // Across 4320 to 8640: grey over the page's white, grey over the box
    // (which begins at 5760), white over the box (from 7200 on).
    QImage mark(30, 10, QImage::Format_RGB32);
    mark.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            mark.setPixel(x, y, qRgb(128, 128, 128));
    p.paintPicture(Picture::fromImage(mark), 4320, 6000, 4320, 2000, vbSrcAnd);
    p.endDoc();

    const QImage page = rendered(folder.file("job-0001.pdf"), folder.path());
    ASSERT_FALSE(page.isNull());
    struct Case
    {
        double x;
        QColor expected;
    };
    for (const Case c : {Case{5000, QColor(128, 128, 128)}, Case{6500, QColor(100, 50, 25)},
                         Case{8000, QColor(200, 100, 50)}, Case{9000, QColor(Qt::white)}}) {
        const QColor got = renderedAt(page, c.x, 7000);
        EXPECT_NEAR(got.red(), c.expected.red(), 3) << c.x;
        EXPECT_NEAR(got.green(), c.expected.green(), 3) << c.x;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 3) << c.x;
    }
}

QProcessEnvironment childEnvironment(const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kPdfFolderVariable, folder);
    return env;
}

// Killed at a different page each round: the whole job is there, nothing of
// the open one bears a job's name, and its hidden temporary goes with the
// next job, which takes its number.
TEST(PdfPrinting, AProcessKilledWhilePrintingLeavesNoFileUnderAJobsName)
{
    qv::testing::TempFolder folder;
    Printer next(std::make_shared<PdfPrintSystem>(folder.path()));
    int number = 0;
    auto job = [](int n) { return QStringLiteral("job-%1.pdf").arg(n, 4, 10, QLatin1Char('0')); };
    for (const QByteArray page : {"2", "9", "20"}) {
        QProcess child;
        child.setProcessEnvironment(childEnvironment(folder.path()));
        child.start(QVPRINTER_CHILD, {"kill"});
        ASSERT_TRUE(child.waitForStarted());
        const QByteArray mark = "page " + page + "\n";
        const QByteArray said = qv::testing::readUntil(child, mark);
        ASSERT_TRUE(said.contains("ended\n")) << said.toStdString();
        ASSERT_TRUE(said.contains(mark)) << said.toStdString();
        child.kill();
        child.waitForFinished();

        const QString whole = job(++number), killed = job(++number);
        const QStringList files = jobFiles(folder.path());
        EXPECT_EQ(files.filter(QRegularExpression("^job-")).last(), whole) << page.toStdString();
        EXPECT_EQ(files.filter(QRegularExpression("^\\.")), QStringList{"." + killed + ".qvtmp"});
        const QList<QStringList> pages = pagesOf(folder.file(whole));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].size(), 10);
        EXPECT_EQ(pages[0].last(), "Trabajo entero, línea 10");

        next.printLine("siguiente");
        next.endDoc();
        EXPECT_EQ(pagesOf(folder.file(killed)), QList<QStringList>{{"siguiente"}});
        EXPECT_TRUE(jobFiles(folder.path()).filter(QRegularExpression("^\\.")).isEmpty());
    }
}

TEST(PdfPrinting, AJobLeftOpenIsSentWhenTheProgramEnds)
{
    qv::testing::TempFolder folder;
    QProcess child;
    child.setProcessEnvironment(childEnvironment(folder.path()));
    child.start(QVPRINTER_CHILD, {"exit"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(jobFiles(folder.path()), QStringList{"job-0001.pdf"});
    const QList<QStringList> pages = pagesOf(folder.file("job-0001.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].last(), "Línea 100 sin fin de documento");
}

} // namespace
