// The PDF backend read back with poppler's tools, which know nothing of our
// code: text order and lines per page (pdftotext -layout), pages and their
// sizes (pdfinfo), the fonts embedded (pdffonts), one whole file per job, and
// no file under a job's name from a process killed while it printed.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

namespace {

using namespace qv::printer;
using qv::testing::outputOf;

// The pages of a PDF as pdftotext lays them out, trailing blanks dropped.
QList<QStringList> pagesOf(const QString &pdf)
{
    QList<QStringList> pages;
    for (const QString &page : outputOf("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}).split(QChar('\f'))) {
        QStringList lines;
        for (const QString &line : page.split('\n'))
            lines << line.trimmed();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages << lines;
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// "Page    2 size:  842 x 595 pts (A4)" -> "842 x 595"
QStringList pageSizes(const QString &pdf, int pages)
{
    QStringList sizes;
    for (const QString &line : outputOf("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf}).split('\n'))
        if (line.startsWith("Page") && line.contains("size:"))
            sizes << line.section("size:", 1).section("pts", 0, 0).trimmed();
    return sizes;
}

QString info(const QString &pdf, const QString &field)
{
    for (const QString &line : outputOf("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(field + ":"))
            return line.section(':', 1).trimmed();
    return {};
}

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
