// The printer object over the recording backend: where lines land, when
// pages break and begin, orientation per page, fonts read back, the
// designated printer, job names, text colours, pictures placed in twips, and
// the failures callers trap.
#include <QCoreApplication>
#include <QFontInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/printer/cupsprintsystem.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"
#include "platform/printer/printererrors.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/failures.h"

namespace {

using namespace qv::printer;
using qv::testing::failureNumber;

// Courier New and its stand-in Liberation Mono: ascent 1705 and descent 615
// font units of 2048 to the em, so a line is 2320/2048 em high.
double courierLineHeight(double points)
{
    // Twenty twips to the point: 10 points give 200 * 2320 / 2048 = 226.5625 twips.
    return points * 20 * 2320.0 / 2048.0;
}

// A page whose printable area is 10,000 by 8,000 twips in portrait (and the
// other way round in landscape), so counts follow from plain arithmetic.
std::shared_ptr<RecordingPrintSystem> recorder(QStringList printers = {"Láser", "Oficina"}, QString dflt = "Oficina")
{
    auto system = std::make_shared<RecordingPrintSystem>(printers, dflt);
    // Each sheet is the printable area plus a margin of 200 twips on every side.
    system->setGeometry({QSizeF(8400, 10400), QRectF(200, 200, 8000, 10000)},
                        {QSizeF(10400, 8400), QRectF(200, 200, 10000, 8000)});
    return system;
}

// Fixes the font, so that line heights can be worked out with courierLineHeight().
void useCourier(Printer &p, double points)
{
    p.setFontName("Courier New");
    p.setFontSize(points);
}

// The texts in drawing order. Pictures are left out, and so are empty lines, which draw nothing.
QStringList textsOf(const RecordedPage &page)
{
    QStringList out;
    for (const RecordedText &t : page.texts)
        out << t.text;
    return out;
}

TEST(PrinterLines, FollowOneAnotherDownThePageByTheFontsHeight)
{
    auto system = recorder();
    Printer p(system);
    useCourier(p, 10);
    EXPECT_DOUBLE_EQ(p.textHeight(), courierLineHeight(10));
    // Only the next line starts at 500, since printLine() takes X back to 0.
    p.setCurrentX(500);
    p.printLine("uno");
    EXPECT_EQ(p.currentX(), 0);
    p.printLine("");
    p.setFontBold(true);
    p.printLine("tres");
    // Three lines of 226.5625 make 679.6875 twips. The empty line counts in full, and bold doesn't
    // change the height.
    EXPECT_DOUBLE_EQ(p.currentY(), 3 * courierLineHeight(10));
    p.endDoc();

    ASSERT_EQ(system->jobs().size(), 1);
    const RecordedJob &job = system->jobs()[0];
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 1);
    const auto &texts = job.pages[0].texts;
    ASSERT_EQ(texts.size(), 2); // an empty line draws nothing but takes its place
    EXPECT_EQ(texts[0].topLeft, QPointF(500, 0));
    EXPECT_EQ(texts[1].topLeft, QPointF(0, 2 * courierLineHeight(10)));
    EXPECT_FALSE(texts[0].bold);
    EXPECT_TRUE(texts[1].bold);
    EXPECT_EQ(texts[1].fontName, "Courier New");
    EXPECT_EQ(texts[1].points, 10);
}

// Line numbers are the texts, so a line lost, repeated or out of order at a page break shows up
// when the pages are read back in sequence.
TEST(PrinterLines, ALineThatDoesNotFitGoesToANewPage)
{
    struct Case
    {
        int orientation;
        double points;
        int lines;
    };
    // 10 points in portrait: 10000 / 226.5625 gives 44 lines a page. 8 points in landscape: 8000 /
    // 181.25 gives 44 too. 7 points in portrait gives 63, so the 47 lines stay on one page.
    for (const Case c : {Case{vbPRORPortrait, 10, 100}, Case{vbPRORLandscape, 8, 100}, Case{vbPRORPortrait, 7, 47}}) {
        auto system = recorder();
        Printer p(system);
        // Set before the first line, because a page takes its orientation when its output begins.
        p.setOrientation(c.orientation);
        useCourier(p, c.points);
        const double printable = c.orientation == vbPRORPortrait ? 10000 : 8000;
        const int perPage = int(std::floor(printable / courierLineHeight(c.points)));
        for (int i = 1; i <= c.lines; ++i)
            p.printLine(QString::number(i));
        p.endDoc();

        const auto &pages = system->jobs()[0].pages;
        // Division rounded up: (100 + 43) / 44 is 3 pages, and (47 + 62) / 63 is 1.
        ASSERT_EQ(pages.size(), (c.lines + perPage - 1) / perPage) << c.points;
        // Runs on across the pages and is not reset for each one.
        int expected = 1;
        for (const RecordedPage &page : pages) {
            EXPECT_EQ(page.orientation, c.orientation);
            EXPECT_LE(page.texts.size(), perPage);
            EXPECT_EQ(page.texts[0].topLeft.y(), 0); // each page starts at its top
            for (const RecordedText &t : page.texts)
                EXPECT_EQ(t.text, QString::number(expected++));
        }
        // The first page must be full before a second begins: 44 of 100 lines, or all 47 when they
        // fit.
        EXPECT_EQ(pages[0].texts.size(), std::min(perPage, c.lines));
    }
}

TEST(PrinterLines, ALineThatExactlyFillsTheRestOfThePageStaysOnIt)
{
    auto system = recorder();
    Printer p(system);
    useCourier(p, 10);
    const double height = p.textHeight();
    p.printLine("primera");
    // The line's foot on the printable area's foot, to the last bit.
    double y = p.scaleHeight() - height;
    // The subtraction may round, so that y plus the height misses the foot by a bit. Each step
    // moves y to the neighbouring double, down the page if the sum is short and up if it is over.
    // With a height of exactly 226.5625, y is 9773.4375 and no step is needed.
    for (int i = 0; i < 8 && y + height != p.scaleHeight(); ++i)
        y = std::nextafter(y, y + height < p.scaleHeight() ? p.scaleHeight() : 0.0);
    // Without exact equality, the lines below would test an ordinary fit or an ordinary overflow
    // instead of the limit between them.
    ASSERT_EQ(y + height, p.scaleHeight());
    p.setCurrentY(y);
    p.printLine("justa");
    // Filling the page doesn't break it; the break comes with the next line, which no longer fits.
    EXPECT_EQ(p.page(), 1);
    p.printLine("siguiente");
    EXPECT_EQ(p.page(), 2);
    p.endDoc();

    const auto &pages = system->jobs()[0].pages;
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(textsOf(pages[0]), (QStringList{"primera", "justa"}));
    EXPECT_EQ(textsOf(pages[1]), QStringList{"siguiente"});
}

TEST(PrinterPages, BeginOnlyWhenSomethingIsPrintedOnThem)
{
    auto system = recorder();
    Printer p(system);
    p.printLine("primera");
    p.newPage();
    // The page number moves on at once, although no second sheet has begun.
    EXPECT_EQ(p.page(), 2);
    p.endDoc(); // no blank sheet for the last new page
    p.endDoc(); // nothing printed: no job
    // A page break with nothing printed before it starts no job either.
    p.newPage();
    p.endDoc();
    p.printLine("a");
    p.newPage();
    // Two breaks in a row. The page between them is kept because "b" follows, so this job has
    // three pages.
    p.newPage();
    p.printLine("b"); // the page between stays blank
    p.endDoc();

    // One job for "primera" and one for "a" to "b"; the calls between them added none.
    ASSERT_EQ(system->jobs().size(), 2);
    EXPECT_EQ(system->jobs()[0].pages.size(), 1);
    const auto &pages = system->jobs()[1].pages;
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(textsOf(pages[0]), QStringList{"a"});
    EXPECT_TRUE(pages[1].texts.isEmpty());
    EXPECT_EQ(textsOf(pages[2]), QStringList{"b"});
    // Ending the job takes the page number back to 1.
    EXPECT_EQ(p.page(), 1);
}

TEST(PrinterPages, TakeTheOrientationInForceAtTheirFirstOutput)
{
    auto system = recorder();
    Printer p(system);
    p.printLine("vertical");
    p.setOrientation(vbPRORLandscape); // the page in progress keeps its own
    // The height also stays that of the portrait page in progress, not of the orientation just
    // set.
    EXPECT_EQ(p.scaleHeight(), 10000);
    p.printLine("sigue vertical");
    p.newPage();
    // With no output on the new page yet, the height already follows the pending landscape
    // setting.
    EXPECT_EQ(p.scaleHeight(), 8000);
    p.printLine("horizontal");
    p.newPage();
    p.setOrientation(vbPRORPortrait); // set after the break, before the output
    p.printLine("vertical otra vez");
    p.endDoc();

    const auto &pages = system->jobs()[0].pages;
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].orientation, vbPRORPortrait);
    EXPECT_EQ(textsOf(pages[0]), (QStringList{"vertical", "sigue vertical"}));
    EXPECT_EQ(pages[1].orientation, vbPRORLandscape);
    EXPECT_EQ(pages[2].orientation, vbPRORPortrait);
}

TEST(PrinterFonts, ReadBackTheNameAskedForWhileItsFontIsUsed)
{
    struct Case
    {
        const char *asked;
        const char *readBack;
        const char *family;
    };
    Printer p(recorder());
    // The name reads back in its known spelling whatever the case asked for, and it stays the
    // requested font's name although another family does the drawing.
    for (const Case c :
         {Case{"Courier New", "Courier New", "Liberation Mono"}, Case{"courier new", "Courier New", "Liberation Mono"},
          Case{"Arial", "Arial", "Liberation Sans"}, Case{"MS Sans Serif", "MS Sans Serif", "Liberation Sans"},
          Case{"Impact", "Impact", "DejaVu Sans"}}) {
        p.setFontName(c.asked);
        EXPECT_EQ(p.fontName(), c.readBack) << c.asked;
        // Nothing is printed here, so no record holds the family and resolveFont() is asked
        // directly.
        EXPECT_EQ(resolveFont(c.asked, 8, false)->family, c.family) << c.asked;
    }
    // Impact's stand-in is the condensed bold cut, bold or not.
    const QFontInfo impact(resolveFont("Impact", 14, false)->font);
    EXPECT_TRUE(impact.bold());
    EXPECT_TRUE(impact.styleName().contains("Condensed")) << impact.styleName().toStdString();

    p.setFontName("Tipo Que No Existe");
    // The test doesn't fix which font takes its place, only that the unknown name isn't given back
    // as if it were in use.
    EXPECT_NE(p.fontName().toUpper(), "TIPO QUE NO EXISTE");
}

TEST(PrinterFonts, AMissingCourierNewReadsBackAsItsSubstituteSoCallersFallBackToCourier)
{
    // The substitutes are shared by the whole process, not held by one printer, so they have to be
    // put back for the tests that follow.
    setFontSubstitute("Courier New", "Familia Sin Instalar");
    auto system = recorder();
    Printer p(system);
    // What the line printer does: ask for Courier New, fall back to Courier
    // when the font in use is another.
    p.setFontName("Courier new");
    p.setFontSize(8);
    const QString readBack = p.fontName();
    // The comparison ignores case and outer spaces, since "Courier new" was asked for and a known
    // name comes back in its own spelling.
    if (!readBack.trimmed().toUpper().startsWith("COURIER NEW")) {
        p.setFontSize(8);
        p.setFontName("Courier");
    }
    p.printLine("texto");
    p.endDoc();
    // Restored before the checks, which resolve both Courier and Courier New against the usual
    // substitutes.
    resetFontSubstitutes();

    EXPECT_FALSE(readBack.toUpper().startsWith("COURIER NEW")) << readBack.toStdString();
    const RecordedText &t = system->jobs()[0].pages[0].texts[0];
    // The fallback must still be fixed pitch, or columns lined up with spaces would not align.
    EXPECT_TRUE(QFontInfo(resolveFont("Courier", 8, false)->font).fixedPitch());
    EXPECT_EQ(t.points, 8);
    EXPECT_EQ(t.family, resolveFont("Courier", 8, false)->family);
    EXPECT_EQ(resolveFont("Courier New", 8, false)->name, "Courier New"); // the map is back
}

TEST(PrinterFonts, ANewPrinterAndOneGivenAnotherDevicePrintAtTenPoints)
{
    auto system = recorder({"A", "B"}, "A");
    Printer p(system);
    EXPECT_EQ(p.fontSize(), 10);
    p.printLine("en A");
    p.setFontSize(14);
    // Choosing another device ends the job on A and drops the 14 points with the rest of the
    // state.
    p.setDeviceName("B");
    EXPECT_EQ(p.fontSize(), 10);
    p.printLine("en B");
    p.endDoc();
    ASSERT_EQ(system->jobs().size(), 2);
    // The recorded sizes show that 10 points is what gets printed, not just what the property
    // reads.
    EXPECT_EQ(system->jobs()[0].pages[0].texts[0].points, 10);
    EXPECT_EQ(system->jobs()[1].pages[0].texts[0].points, 10);
}

TEST(PrinterFonts, ReplacingASubstituteChangesTheFontOfAPrinterThatHadResolvedIt)
{
    auto system = recorder();
    Printer p(system);
    useCourier(p, 10);
    p.printLine("antes");
    // Declared outside the block, because it is compared after the substitutes have been restored.
    QString replaced;
    {
        setFontSubstitute("Courier New", "DejaVu Sans Mono");
        // Restores the substitutes on every way out of the block, also when a call in it throws.
        const auto restore = qScopeGuard([] { resetFontSubstitutes(); });
        replaced = resolveFont("Courier New", 10, false)->family;
        // The font name isn't set again, so the printer has to notice by itself that the font it
        // resolved for "antes" is out of date.
        p.printLine("después");
        p.endDoc();
    }
    // Makes sure the new substitute really resolves; otherwise the family check on the second text
    // could pass without any change of font.
    ASSERT_EQ(replaced, "DejaVu Sans Mono");
    const auto &texts = system->jobs()[0].pages[0].texts;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].family, "Liberation Mono");
    EXPECT_EQ(texts[1].family, replaced);
    EXPECT_EQ(texts[1].fontName, "Courier New");
}

TEST(PrinterDevice, IsTheDefaultOrFirstPrinterAndCanBeChosenByName)
{
    // The system's default wins even when it isn't first in the list; an empty default leaves the
    // first printer.
    EXPECT_EQ(Printer(recorder({"A", "B"}, "B")).deviceName(), "B");
    EXPECT_EQ(Printer(recorder({"A", "B"}, "")).deviceName(), "A");

    auto system = recorder({"A", "B"}, "A");
    Printer p(system);
    p.setOrientation(vbPRORLandscape);
    p.printLine("en A");
    p.setDeviceName("B"); // ends the open job; the state starts afresh
    EXPECT_EQ(p.orientation(), vbPRORPortrait);
    p.printLine("en B");
    p.endDoc();
    ASSERT_EQ(system->jobs().size(), 2);
    EXPECT_EQ(system->jobs()[0].deviceName, "A");
    EXPECT_TRUE(system->jobs()[0].finished);
    EXPECT_EQ(system->jobs()[1].deviceName, "B");
    // Device names are case-sensitive: "b" is not "B". The failed call leaves the device as it
    // was.
    EXPECT_EQ(failureNumber([&] { p.setDeviceName("b"); }), 5);
    EXPECT_EQ(p.deviceName(), "B");
}

// Four jobs in the order they start: one ended normally, one dropped, one left open on p, and one
// sent when its printer is destroyed.
TEST(PrinterJobs, AreNamedWhenTheyStartAndCanBeDropped)
{
    auto system = recorder();
    Printer p(system);
    p.printLine("sin nombre");
    p.setJobName("Listado de errores"); // too late for the open job
    p.endDoc();
    p.printLine("con nombre");
    // The dropped job keeps its record, marked as aborted, and the position returns to the top of
    // the page.
    p.killDoc();
    EXPECT_EQ(p.currentY(), 0);
    p.printLine("otra vez");
    {
        // Shares the system with p, whose job is still open, so two open jobs write to their own
        // records at the same time.
        Printer other(system);
        other.setJobName("Al cerrar");
        other.printLine("queda abierto");
    } // a job still open when its printer goes is sent

    const auto &jobs = system->jobs();
    ASSERT_EQ(jobs.size(), 4);
    // A job started without a name set gets the application's name.
    EXPECT_EQ(jobs[0].name, QCoreApplication::applicationName());
    EXPECT_EQ(jobs[1].name, "Listado de errores");
    EXPECT_TRUE(jobs[1].aborted);
    EXPECT_FALSE(jobs[1].finished);
    EXPECT_FALSE(jobs[2].finished); // still open on p
    EXPECT_EQ(jobs[3].name, "Al cerrar");
    EXPECT_TRUE(jobs[3].finished);
}

TEST(PrinterFailures, CarryTheLanguagesNumbers)
{
    Printer none(recorder({}, ""));
    EXPECT_EQ(none.deviceName(), "");
    // With no printer installed, every step fails with 484, even choosing a device by name, which
    // gives 5 when other printers exist.
    for (auto step : std::initializer_list<std::function<void()>>{
             [&] { none.printLine("x"); }, [&] { none.setFontName("Courier New"); }, [&] { none.fontName(); },
             [&] { none.setOrientation(1); }, [&] { none.newPage(); }, [&] { none.endDoc(); },
             [&] { none.setDeviceName("A"); }})
        EXPECT_EQ(failureNumber(step), 484);

    Printer p(recorder());
    // The two orientations are 1 and 2, so 0 and 3 are the nearest values outside.
    for (int bad : {0, 3, -1})
        EXPECT_EQ(failureNumber([&] { p.setOrientation(bad); }), 380) << bad;
    // Sizes must be above 0 and at most 2160; the limit itself is accepted below.
    for (double bad : {0.0, -8.0, 2160.5})
        EXPECT_EQ(failureNumber([&] { p.setFontSize(bad); }), 380) << bad;
    EXPECT_EQ(failureNumber([&] { p.setFontSize(2160); }), 0);
    EXPECT_EQ(failureNumber([&] { p.setScaleMode(3); }), 380);
    // Compares the message too, because callers can show it as well as trap the number.
    EXPECT_EQ(qv::testing::failureOf([&] { p.setOrientation(3); }).description(),
              qv::VbError::invalidPropertyValue().description());
    EXPECT_EQ(p.orientation(), vbPRORPortrait);
}

TEST(PrinterFailures, ARefusedJobIsReportedAndNotLeftOpen)
{
    auto system = recorder();
    Printer p(system);
    p.printLine("rechazado");
    // Set while the job is already open: the recorder looks at the flag only when the job ends, so
    // it is endDoc() that fails.
    system->setRefuseJobs(true);
    EXPECT_EQ(failureNumber([&] { p.endDoc(); }), 482);
    system->setRefuseJobs(false);
    p.printLine("nuevo trabajo");
    p.endDoc();
    // The refused job's record stays first in the list. The next line starts a second job, and
    // nothing of the first is carried into it.
    ASSERT_EQ(system->jobs().size(), 2);
    EXPECT_TRUE(system->jobs()[1].finished);
    EXPECT_EQ(textsOf(system->jobs()[1].pages[0]), QStringList{"nuevo trabajo"});
}

// 7.75 by 11 inches is 11160 by 15840 twips, the same as the view box, so one unit of the drawing
// is one twip.
Picture pageImage()
{
    return Picture::fromData("<svg xmlns='http://www.w3.org/2000/svg' width='7.75in' height='11in' "
                             "viewBox='0 0 11160 15840'><rect x='100' y='100' width='500' height='500'/></svg>",
                             "84701C.SVG");
}

Picture bitmap(QSize pixels, double dotsPerInch)
{
    // QImage holds its resolution in whole dots per metre, hence the rounding: 200 dots per inch
    // become 7874.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return Picture::fromImage(image, "T0000001.BMP");
}

TEST(PrinterPictures, ArePlacedInTwipsAtTheirOwnSizeOrTheSizeGiven)
{
    auto system = recorder();
    Printer p(system);
    // A position away from the origin, to show that painting a picture neither uses nor moves it.
    p.setCurrentX(700);
    p.setCurrentY(900);
    p.paintPicture(pageImage(), 0, 0);
    EXPECT_EQ(p.currentX(), 700);
    EXPECT_EQ(p.currentY(), 900);
    p.printLine("valor");
    const Picture barcode = bitmap({400, 100}, 200);
    // 400 by 100 pixels at 200 dots per inch are 2 by 0.5 inches, or 2880 by 720 twips. Y 12000
    // lies below the 10000 twips of the printable area, yet a picture doesn't break the page as a
    // line would.
    p.paintPicture(barcode, 5000, 12000);
    // A missing size comes from the picture itself and isn't scaled in proportion: the width
    // becomes 4000 while the height stays 720.
    p.paintPicture(barcode, 5000, 14000, 4000);
    p.paintPicture(barcode, 5000, 15000, std::nullopt, 500);
    // At 96 dots per inch a pixel is 15 twips, so 209 by 137 pixels take 3135 by 2055.
    p.paintPicture(bitmap({209, 137}, 96), 4000, 2000, std::nullopt, std::nullopt, vbSrcAnd);
    p.newPage();
    p.endDoc();

    ASSERT_EQ(system->jobs().size(), 1);
    const RecordedJob &job = system->jobs()[0];
    ASSERT_EQ(job.pages.size(), 1); // the last new page left no sheet
    const QList<RecordedPicture> &pictures = job.pages[0].pictures;
    ASSERT_EQ(pictures.size(), 5);
    EXPECT_EQ(pictures[0].target, QRectF(0, 0, 11160, 15840));
    EXPECT_EQ(pictures[0].picture.name(), "84701C.SVG");
    EXPECT_EQ(pictures[0].picture.kind(), Picture::Kind::Vector);
    EXPECT_EQ(pictures[0].textsBefore, 0);
    EXPECT_EQ(pictures[1].target, QRectF(5000, 12000, 2880, 720));
    EXPECT_EQ(pictures[1].picture, barcode);
    // "valor" was printed between the first picture and this one, so this one lies over one text.
    EXPECT_EQ(pictures[1].textsBefore, 1);
    EXPECT_EQ(pictures[2].target, QRectF(5000, 14000, 4000, 720));
    EXPECT_EQ(pictures[3].target, QRectF(5000, 15000, 2880, 500));
    EXPECT_EQ(pictures[4].target, QRectF(4000, 2000, 3135, 2055));
    EXPECT_EQ(pictures[4].op, RasterOp::And);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictures[i].op, RasterOp::Copy) << i;
}

// A picture alone is enough to begin a page and fix its orientation, and a break after the last
// picture adds no sheet.
TEST(PrinterPictures, BeginTheirPageLikeTextAndLeaveNoBlankSheet)
{
    auto system = recorder();
    Printer p(system);
    p.setOrientation(vbPRORLandscape);
    p.paintPicture(pageImage(), 0, 0);
    p.newPage();
    p.setOrientation(vbPRORPortrait);
    p.paintPicture(pageImage(), 0, 0);
    p.newPage();
    p.endDoc();
    ASSERT_EQ(system->jobs().size(), 1);
    const QList<RecordedPage> &pages = system->jobs()[0].pages;
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].orientation, vbPRORLandscape);
    EXPECT_EQ(pages[1].orientation, vbPRORPortrait);
    EXPECT_TRUE(pages[1].texts.isEmpty());
    EXPECT_EQ(pages[1].pictures.size(), 1);
}

TEST(PrinterColours, ColourTheTextThatFollowsUntilChanged)
{
    auto system = recorder();
    Printer p(system);
    EXPECT_EQ(p.foreColor(), 0);
    p.printLine("negro");
    p.setForeColor(0x808080);
    p.printLine("gris");
    // Grey reads the same in either byte order; only this colour would show red and blue swapped.
    p.setForeColor(0x0000FF); // &HBBGGRR: red
    p.printLine("rojo");
    p.setForeColor(0);
    p.printLine("negro otra vez");
    // The accepted range is 0 to 0xFFFFFF, tried here one step beyond each end.
    EXPECT_EQ(failureNumber([&] { p.setForeColor(-1); }), 380);
    EXPECT_EQ(failureNumber([&] { p.setForeColor(0x1000000); }), 380);
    p.endDoc();
    const QList<RecordedText> &texts = system->jobs()[0].pages[0].texts;
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].color, QColor(Qt::black));
    EXPECT_EQ(texts[1].color, QColor(128, 128, 128));
    EXPECT_EQ(texts[2].color, QColor(255, 0, 0));
    EXPECT_EQ(texts[3].color, QColor(Qt::black));
    p.setForeColor(0x808080);
    // Choosing a device puts the colour back to black, as it does the font size and orientation.
    p.setDeviceName("Láser");
    EXPECT_EQ(p.foreColor(), 0);
}

TEST(PrinterPictures, FailWithTheLanguagesNumbers)
{
    auto system = recorder();
    Printer p(system);
    const Picture mark = bitmap({10, 10}, 96);
    const double nan = std::nan("");
    struct Case
    {
        std::function<void()> step;
        int number;
    };
    // A null picture gives 481. Negative sizes, a position that isn't a number and raster
    // operations other than copy and AND give 5. Sizes of zero are accepted, and 0 as the expected
    // number means no failure.
    const Case cases[] = {
        {[&] { p.paintPicture(Picture(), 0, 0); }, 481},
        {[&] { p.paintPicture(mark, 0, 0, -1); }, 5},
        {[&] { p.paintPicture(mark, 0, 0, std::nullopt, -1); }, 5},
        {[&] { p.paintPicture(mark, nan, 0); }, 5},
        {[&] { p.paintPicture(mark, 0, 0, std::nullopt, std::nullopt, 0); }, 5},
        {[&] { p.paintPicture(mark, 0, 0, std::nullopt, std::nullopt, 0x00EE0086); }, 5}, // vbSrcPaint
        {[&] { p.paintPicture(mark, 0, 0, 0, 0); }, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(failureNumber(c.step), c.number);
    // A valid picture, so the missing printer is the only thing that can fail.
    Printer none(recorder({}, ""));
    EXPECT_EQ(failureNumber([&] { none.paintPicture(mark, 0, 0); }), 484);
    EXPECT_EQ(failureNumber([&] { none.setForeColor(0); }), 484);
}

TEST(ProcessPrinter, PrintsOnTheInstalledSystemsDefaultPrinter)
{
    auto system = recorder({"A", "B"}, "B");
    // Replaces the system behind the process-wide functions, so what processPrinter() prints can
    // be read from this recorder.
    setPrintSystem(system);
    EXPECT_EQ(installedPrinters(), (QStringList{"A", "B"}));
    EXPECT_EQ(defaultPrinter(), "B");
    processPrinter().printLine("x");
    // Selecting A without printing on it starts no job there, which is why only B's job is found
    // below.
    processPrinter().setDeviceName("A");
    setPrintSystem(recorder({}, "")); // ends the open job on the old system
    EXPECT_EQ(processPrinter().deviceName(), "");
    // Takes the test's system out again, so that later tests don't use it.
    setPrintSystem(nullptr);

    ASSERT_EQ(system->jobs().size(), 1);
    EXPECT_EQ(system->jobs()[0].deviceName, "B");
    EXPECT_TRUE(system->jobs()[0].finished);
}

// Build machines have no printers; a workstation may. Either way the printer
// designates the default (or first) one, and without any it fails with 484.
TEST(CupsPrinters, AreListedAndDesignatedWithoutPrinting)
{
    auto system = std::make_shared<CupsPrintSystem>();
    const QStringList names = system->printerNames();
    Printer p(system);
    // With no printers the test ends here, after checking the empty name and the failure.
    if (names.isEmpty()) {
        EXPECT_EQ(p.deviceName(), "");
        EXPECT_EQ(failureNumber([&] { p.printLine("x"); }), 484);
        return;
    }
    const QString dflt = system->defaultPrinterName();
    EXPECT_EQ(p.deviceName(), dflt.isEmpty() ? names.first() : dflt);
    // The real height depends on the printer, so only a positive value can be expected. Nothing is
    // printed on this path.
    EXPECT_GT(p.scaleHeight(), 0);
}

} // namespace
