// Speed of the line printer: a listing of lines of 120 characters in Courier
// New at 8 points printed to PDF as the system's listings print it (font set
// and read back before every line, then one line), against the same lines
// drawn with QPainter on a QPdfWriter directly. And of form pages: the page
// image of form 847 read and painted, 100 values placed in twips and a
// barcode bitmap read and painted on every page, as the print processor's
// printer output does, against the same pages drawn with one QSvgRenderer
// and one QImage on a QPdfWriter. Both run in each iteration, alternating
// which goes first; the "ratio" counter is printer / direct.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "bench/benchmain.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"

#include <QBuffer>
#include <QSvgRenderer>

namespace {

using namespace qv::printer;

// Measures what the Printer class costs over painting straight onto a QPdfWriter, once for text
// listings and once for form pages. Each benchmark prepares its input untimed, then gives the
// paired runner two functions that write a PDF into the same scratch folder and return their own
// seconds. The after hook empties that folder between passes, and for listings it also requires
// equal page counts, since a ratio between different layouts would mean nothing. Both direct
// versions work at 1440 dots per inch, so their coordinates are twips like the printer's.
QStringList makeLines(int count)
{
    const char *const names[] = {"GARCÍA LÓPEZ, ANA", "ETXEBERRIA AGIRRE, IÑAKI", "MARTÍNEZ URRUTIA, BEGOÑA",
                                 "ZUBIZARRETA ARANA, KOLDO"};
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        // For i = 1 this gives 000002, 10007919, the second name padded to 26 characters, 2T 2006
        // and the amount 37,01. The remainder keeps the second number at eight digits.
        QString line = QStringLiteral("%1 %2 %3 %4T 2006 %5,%6 ")
                           .arg(i + 1, 6, 10, QChar(u'0'))
                           .arg(10000000 + i * 7919 % 89999999)
                           .arg(QString::fromUtf8(names[i % 4]), -26)
                           .arg(i % 4 + 1)
                           .arg(i * 37 % 100000, 9)
                           .arg(i % 100, 2, 10, QChar(u'0'));
        // Pads with dots or cuts, so that each line has exactly 120 characters.
        lines << line.leftJustified(120, u'.', true);
    }
    return lines;
}

void removeFiles(const QString &folder)
{
    // Hidden files go too, but subfolders and their contents stay.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(folder).filePath(name));
}

// The way every listing of the system prints a line. Each side times itself,
// leaving out the destruction of its objects.
double throughPrinter(const QStringList &lines, const QString &folder, int &pages)
{
    const auto start = qv::bench::Clock::now();
    Printer p(std::make_shared<PdfPrintSystem>(folder));
    for (const QString &line : lines) {
        p.setScaleMode(vbTwips);
        p.setFontTransparent(true);
        p.setFontName(QStringLiteral("Courier new"));
        p.setFontSize(8);
        p.setFontBold(false);
        // Reads the name back in upper case, so the spelling set above still matches; when another
        // font was chosen, the listing falls back to Courier.
        if (!p.fontName().trimmed().toUpper().startsWith(QLatin1String("COURIER NEW"))) {
            p.setFontSize(8);
            p.setFontName(QStringLiteral("Courier"));
        }
        p.printLine(line);
    }
    // The page number is taken while the document is still open, before endDoc closes it.
    pages = p.page();
    p.endDoc();
    return qv::bench::secondsSince(start);
}

double direct(const QStringList &lines, const QString &folder, int &pages)
{
    const auto start = qv::bench::Clock::now();
    QPdfWriter writer(QDir(folder).filePath(QStringLiteral("direct.pdf")));
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8);
    painter.setFont(font);
    // Passing the writer gives metrics in its 1440 dpi units; without it they would be in screen
    // units and the lines would overlap.
    const QFontMetricsF metrics(font, &writer);
    const double height = metrics.ascent() + metrics.descent();
    const double bottom = writer.height();
    double y = 0;
    pages = 1;
    for (const QString &line : lines) {
        // The y > 0 test lets the first line of a page through even if it is too tall, so no page
        // is left empty. With a height of 180 and a bottom of 16120, 89 lines fit: the 90th would
        // start at 16020 and end at 16200.
        if (y > 0 && y + height > bottom) {
            writer.newPage();
            ++pages;
            y = 0;
        }
        // drawText places the baseline, not the top of the text, hence the added ascent.
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += height;
    }
    // Ending the painter completes the PDF, so that work is counted before the time is taken.
    painter.end();
    return qv::bench::secondsSince(start);
}

void BM_PrinterOverDirect(benchmark::State &state)
{
    const QStringList lines = makeLines(int(state.range(0)));
    QTemporaryDir folder;
    int printerPages = 0, directPages = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { return throughPrinter(lines, folder.path(), printerPages); },
        [&] { return direct(lines, folder.path(), directPages); }, {.after = [&] {
            removeFiles(folder.path());
            return printerPages == directPages
                       ? std::string()
                       : QStringLiteral("pages differ: %1 against %2").arg(printerPages).arg(directPages).toStdString();
        }});
    qv::bench::countPaired(state, times, "printer", "direct");
    // With no baseline time there is nothing to report, and the counters are left out.
    if (times.baseline > 0) {
        state.counters["pages"] = printerPages;
        // Total seconds over passes and lines, in microseconds: 2 s over 4 passes of 1,000 lines
        // is 500.
        state.counters["printer_us_per_line"] = times.ours / double(state.iterations()) / double(state.range(0)) * 1e6;
    }
}
BENCHMARK(BM_PrinterOverDirect)->Apply(qv::bench::pairedAtScale)->MinTime(3.0);

const QString kPageImage = QStringLiteral(QV_PAGES_DIR "/84701C.SVG");

// A value's position on the page: a grid of 100 boxes.
QPointF valueAt(int i)
{
    // Five columns and twenty rows, in twips. Value 7 lands at (4400, 2600) and value 99 at (8400,
    // 13400), just above the barcode at 14000.
    return QPointF(400 + i % 5 * 2000, 2000 + i / 5 * 600);
}

QString barcodeFile(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("T0000001.BMP"));
    // Drawn only when the file is not there yet; a second call with the same folder returns the
    // same path.
    if (!QFile::exists(path)) {
        QImage symbol(954, 96, QImage::Format_Mono);
        symbol.fill(0);
        // Sets one column in three over the full height, which gives 318 bars in the 954 pixels.
        for (int x = 0; x < symbol.width(); x += 3)
            for (int y = 0; y < symbol.height(); ++y)
                symbol.setPixel(x, y, 1);
        // 7874 dots per metre is 200 per inch, so one pixel measures 1440 / 200 = 7.2 twips, the
        // factor that pagesDirect uses.
        symbol.setDotsPerMeterX(7874);
        symbol.setDotsPerMeterY(7874);
        symbol.save(path, "BMP");
    }
    return path;
}

double pagesThroughPrinter(int count, const QString &folder, const QString &barcode)
{
    const auto start = qv::bench::Clock::now();
    Printer p(std::make_shared<PdfPrintSystem>(folder));
    for (int page = 0; page < count; ++page) {
        p.paintPicture(Picture::load(kPageImage), 0, 0);
        for (int i = 0; i < 100; ++i) {
            p.setFontName(QStringLiteral("COURIER NEW"));
            p.setFontSize(8);
            p.setCurrentX(valueAt(i).x());
            // The font must be set first, because textHeight depends on it. With a height of 181
            // the rounded term is -20 and the text's top lands 10 twips above the box position,
            // where the direct side puts it.
            p.setCurrentY(valueAt(i).y() + 10 + std::nearbyint(161 - p.textHeight()));
            p.printLine(QStringLiteral("%1,%2").arg(page * 100 + i).arg(i % 100, 2, 10, QChar(u'0')));
        }
        p.paintPicture(Picture::load(barcode), 400, 14000);
        p.newPage();
    }
    p.endDoc();
    return qv::bench::secondsSince(start);
}

double pagesDirect(int count, const QString &folder, const QString &barcode)
{
    const auto start = qv::bench::Clock::now();
    QPdfWriter writer(QDir(folder).filePath(QStringLiteral("direct.pdf")));
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    // Parsed once for all pages but inside the timing, as is the barcode image below.
    QSvgRenderer image(kPageImage);
    const QImage symbol(barcode);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    for (int page = 0; page < count; ++page) {
        // The writer starts with its first page open, so a new one is asked for only from the
        // second page on.
        if (page > 0)
            writer.newPage();
        // The explicit rectangle stretches the drawing to 7.75 by about 11.17 inches, whatever
        // size the SVG declares.
        image.render(&painter, QRectF(0, 0, 11160, 16080));
        for (int i = 0; i < 100; ++i)
            painter.drawText(valueAt(i) + QPointF(0, metrics.ascent() - 10),
                             QStringLiteral("%1,%2").arg(page * 100 + i).arg(i % 100, 2, 10, QChar(u'0')));
        painter.drawImage(QRectF(400, 14000, symbol.width() * 7.2, symbol.height() * 7.2), symbol);
    }
    painter.end();
    return qv::bench::secondsSince(start);
}

void BM_FormPagesOverDirect(benchmark::State &state)
{
    const int count = int(state.range(0));
    // The barcode has a folder of its own because the after hook deletes every file in the other
    // one, and later passes still read it.
    QTemporaryDir folder, images;
    const QString barcode = barcodeFile(images.path());
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { return pagesThroughPrinter(count, folder.path(), barcode); },
        [&] { return pagesDirect(count, folder.path(), barcode); }, {.after = [&] {
            removeFiles(folder.path());
            // An empty text reports success; the two page counts are not compared here.
            return std::string();
        }});
    qv::bench::countPaired(state, times, "printer", "direct");
    if (times.baseline > 0)
        state.counters["printer_ms_per_page"] = times.ours / double(state.iterations()) / count * 1e3;
}
BENCHMARK(BM_FormPagesOverDirect)->Arg(50)->Arg(500)->UseManualTime()->MinTime(2.0);

} // namespace

QV_BENCH_APPLICATION(QGuiApplication);
