// Pictures as they are read: the own size of SVG drawings and raster images
// in twips, what is refused and with which number, and the darkening that
// stands in for the AND of a picture with the page.
#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/printer/picture.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

namespace {

using namespace qv::printer;
using qv::testing::failureNumber;

QByteArray svg(const QByteArray &rootAttributes, const QByteArray &body = "<rect width='10' height='10'/>")
{
    return "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' " + rootAttributes + ">" + body + "</svg>";
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor color, double dotsPerInch = 0)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (dotsPerInch > 0) {
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    }
    return image;
}

TEST(PictureSize, OfAnSvgDrawingIsItsWidthAndHeightInTheirUnits)
{
    struct Case
    {
        QByteArray attributes;
        double width, height;
    };
    const Case cases[] = {
        {"width='210mm' height='297mm' viewBox='0 0 11906 16838'", 1440 * 210 / 25.4, 1440 * 297 / 25.4},
        {"width='8.5in' height='11in'", 8.5 * 1440, 11 * 1440},
        {"width='21cm' height=' 2.97E1cm '", 1440 * 21 / 2.54, 1440 * 29.7 / 2.54},
        {"width='100pt' height='2pc'", 2000, 480},
        {"width='96px' height='48'", 1440, 720},
        // Relative or missing sizes come from the view box, in px.
        {"width='100%' height='100%' viewBox='0 0 209 137'", 209 * 15, 137 * 15},
        {"viewBox='0,0,96,192'", 1440, 2880},
        {"width='1in' viewBox='0 0 50 100'", 1440, 2880},
    };
    for (const Case &c : cases) {
        const QSizeF size = svgPhysicalSize(svg(c.attributes));
        EXPECT_NEAR(size.width(), c.width, 1e-6) << c.attributes.toStdString();
        EXPECT_NEAR(size.height(), c.height, 1e-6) << c.attributes.toStdString();
        const Picture p = Picture::fromData(svg(c.attributes), "x.svg");
        EXPECT_EQ(p.kind(), Picture::Kind::Vector);
        EXPECT_NEAR(p.size().width(), c.width, 1e-6);
    }
    EXPECT_TRUE(svgPhysicalSize("<html><svg width='1in' height='1in'/></html>").isEmpty());
    EXPECT_TRUE(svgPhysicalSize(encoded(filled({4, 4}, Qt::red), "PNG")).isEmpty());
}

TEST(PictureSize, OfARasterImageIsItsPixelsAtTheResolutionItsFileGives)
{
    // The barcode bitmaps give 200 dots per inch; a file without a
    // resolution is taken at 96.
    const Picture bmp = Picture::fromData(encoded(filled({400, 100}, Qt::black, 200), "BMP"), "T0000001.BMP");
    EXPECT_EQ(bmp.kind(), Picture::Kind::Raster);
    EXPECT_EQ(bmp.size(), QSizeF(400 * 7.2, 100 * 7.2));
    EXPECT_EQ(bmp.image().size(), QSize(400, 100));
    EXPECT_EQ(bmp.name(), "T0000001.BMP");
    const Picture png = Picture::fromData(encoded(filled({209, 137}, Qt::white, 96), "PNG"));
    EXPECT_EQ(png.size(), QSizeF(3135, 2055));
    QImage noResolution = filled({10, 10}, Qt::white);
    noResolution.setDotsPerMeterX(0);
    EXPECT_EQ(Picture::fromImage(noResolution).size(), QSizeF(150, 150));
    EXPECT_TRUE(Picture::fromImage(QImage()).isNull());
}

TEST(PictureFailures, CarryTheLanguagesNumbers)
{
    qv::testing::TempFolder folder;
    folder.write("texto.bmp", "no es una imagen");
    folder.write("grande.svg", svg("width='200in' height='1in'"));
    folder.write("sin_tamano.svg", svg(""));
    folder.write("bien.svg", svg("width='1in' height='1in'"));
    QFile::link(folder.file("bien.svg"), folder.file("enlace.svg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("fifo.svg")).constData(), 0600), 0);
    folder.write("mayor.png", encoded(filled({300, 300}, Qt::gray), "PNG"));
    struct Case
    {
        const char *name;
        int number;
    };
    for (const Case c :
         {Case{"falta.svg", 53}, Case{"texto.bmp", 481}, Case{"grande.svg", 481}, Case{"sin_tamano.svg", 481},
          Case{"enlace.svg", 75}, Case{"fifo.svg", 75}, Case{".", 75}, Case{"bien.svg", 0}})
        EXPECT_EQ(failureNumber([&] { Picture::load(folder.file(c.name)); }), c.number) << c.name;
    EXPECT_EQ(failureNumber([&] { Picture::load(folder.file("mayor.png"), 100); }), 481);
    EXPECT_EQ(Picture::load(folder.file("bien.svg")).name(), "bien.svg");
    // A raster image that announces more pixels than any page holds is
    // refused before it is decoded.
    EXPECT_EQ(failureNumber([&] { Picture::fromData(encoded(QImage(9000, 9000, QImage::Format_Mono), "PNG")); }), 481);
}

TEST(PictureDarkening, LeavesWhiteUnchangedAndMultipliesByGrey)
{
    QImage mark = filled({3, 1}, Qt::white);
    mark.setPixel(1, 0, qRgb(128, 128, 128));
    mark.setPixel(2, 0, qRgb(255, 128, 0));
    const Picture p = Picture::fromImage(mark);
    const QImage dark = p.darkening(mark.size());
    const QColor page(200, 100, 50);
    QImage under = filled({3, 1}, page);
    {
        QPainter painter(&under);
        painter.drawImage(0, 0, dark);
    }
    EXPECT_EQ(QColor(under.pixel(0, 0)), page);
    const QColor grey = under.pixel(1, 0);
    EXPECT_NEAR(grey.red(), 200 * 128 / 255, 1);
    EXPECT_NEAR(grey.green(), 100 * 128 / 255, 1);
    EXPECT_NEAR(grey.blue(), 50 * 128 / 255, 1);
    // A coloured pixel over white is itself.
    QImage white = filled({3, 1}, Qt::white);
    {
        QPainter painter(&white);
        painter.drawImage(0, 0, dark);
    }
    EXPECT_EQ(QColor(white.pixel(2, 0)).rgb(), qRgb(255, 128, 0));
}

// Plain texts are drawn by the painter over the shapes, and look as QtSvg
// draws them; a text QtSvg must lay out itself (here under a group that sets
// its colour) still draws.
TEST(PictureDrawing, DrawsPlainTextsAsQtSvgDrawsThem)
{
    auto page = [](const QByteArray &text) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='1in' viewBox='0 0 2880 1440' "
               "font-family='Liberation Sans'><rect x='100' y='100' width='2600' height='1200' fill='white' "
               "stroke='black' stroke-width='20'/>" +
               text + "</svg>";
    };
    const Picture plain = Picture::fromData(
        page("<text x='1440' y='800' font-size='200' font-weight='bold' text-anchor='middle' fill='#1f3864'>"
             "Declarante &amp; NIF</text>"));
    const Picture whole = Picture::fromData(
        page("<g fill='#1f3864'><text x='1440' y='800' font-size='200' font-weight='bold' text-anchor='middle'>"
             "Declarante &amp; NIF</text></g>"));
    const QImage a = plain.toImage(QSize(576, 288)), b = whole.toImage(QSize(576, 288));
    // The ink of the two: the same place and nearly the same amount.
    auto ink = [](const QImage &image, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)).lightness() < 128;
        return count;
    };
    const QRect text(60, 100, 460, 75), left(30, 100, 50, 75), right(500, 100, 30, 75);
    EXPECT_GT(ink(a, text), 1000);
    EXPECT_NEAR(ink(a, text), ink(b, text), ink(b, text) / 20);
    EXPECT_EQ(ink(a, left), 0);
    EXPECT_EQ(ink(a, right), 0);

    // Stretched to another shape, the texts are drawn as QtSvg draws them too.
    const QImage c = plain.toImage(QSize(576, 576)), d = whole.toImage(QSize(576, 576));
    const QRect stretched(60, 200, 460, 150);
    EXPECT_GT(ink(c, stretched), 2000);
    EXPECT_NEAR(ink(c, stretched), ink(d, stretched), ink(d, stretched) / 20);
    // A viewBox the fuzzer found: one unit wide, so a text 240 units high is
    // squeezed to nothing in height and stretched in width; it draws without
    // a fault (Qt's glyph cache was handed a glyph of no height).
    const Picture squeezed = Picture::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm' viewBox='0 0 1I1906 16838'>"
        "<text x='900' y='1200' font-family='Liberation Sans' font-size='240'>847</text></svg>");
    EXPECT_EQ(squeezed.toImage(QSize(16, 12)).size(), QSize(16, 12));
}

} // namespace
