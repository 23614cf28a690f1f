// The picture box as the page windows use it: sized to its page image,
// values printed character by character at a pitch of 96 twips (Courier New
// at 8 points), pictures painted over it (with AND for marks), the drawing
// kept as its picture through Image, Cls, the language's mouse events in
// twips and the pointers.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/printer/picture.h"
#include "platform/ui/screen.h"
#include "platform/ui/tests/testform.h"

namespace {

using namespace qv::ui::testing;
using qv::printer::Picture;

// One inch by half an inch: a white page with a grey square from (0, 0) to
// (480, 480) twips.
Picture pageImage()
{
    return Picture::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='0.5in' viewBox='0 0 1440 720'>"
        "<rect width='1440' height='720' fill='white'/>"
        "<rect width='480' height='480' fill='rgb(128,128,128)'/></svg>",
        "PAGINA.SVG");
}

// The colour at a point in twips of the box's Image.
QColor at(const Control &box, double x, double y)
{
    return box.image().image().pixelColor(int(x / 15), int(y / 15));
}

bool isInk(QColor c)
{
    return c.lightness() < 160;
}

// Whether any pixel of the Image in the twips rectangle is dark.
bool inkWithin(const Control &box, QRectF twips)
{
    const QImage image = box.image().image();
    const QRect pixels(QPoint(int(twips.left() / 15), int(twips.top() / 15)),
                       QPoint(int(twips.right() / 15) - 1, int(twips.bottom() / 15) - 1));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (image.valid(x, y) && isInk(image.pixelColor(x, y)))
                return true;
    return false;
}

// The form's picture box without a border, sized to the page image.
Control pageBox(const TestForm &f)
{
    const Control box = f["picPagina"];
    box.setBorderStyle(0);
    box.setAutoSize(true);
    box.setPicture(pageImage());
    return box;
}

TEST(PictureBox, SizesItselfToItsPictureInTwips)
{
    TestForm f;
    const Control box = pageBox(f);
    EXPECT_EQ(box.width(), 1440);
    EXPECT_EQ(box.height(), 720);
    EXPECT_EQ(box.scaleWidth(), 1440);
    EXPECT_EQ(box.picture().name(), "PAGINA.SVG");
    EXPECT_EQ(at(box, 200, 200), QColor(128, 128, 128));
    EXPECT_EQ(at(box, 1000, 600), QColor(Qt::white));
    // With its border the box is a pixel wider on each side.
    box.setBorderStyle(1);
    EXPECT_EQ(box.width(), 1440 + 30);
    EXPECT_EQ(box.scaleWidth(), 1440);
}

TEST(PictureBox, PrintsValuesAtTheirTwipsAndKeepsThemAsItsPicture)
{
    TestForm f;
    const Control box = pageBox(f);
    box.setFontName("Courier New");
    box.setFontSize(8);
    box.setFontBold(false);
    box.setForeColor(0);
    // Courier New's stand-in advances 0.6 em: 96 twips at 8 points.
    EXPECT_NEAR(box.textWidth("12,50"), 480, 0.5);
    EXPECT_DOUBLE_EQ(box.textHeight("["), 8 * 20 * 2320.0 / 2048.0);
    EXPECT_DOUBLE_EQ(box.textHeight("a\nb"), 2 * 8 * 20 * 2320.0 / 2048.0);
    const QString value = "12";
    for (int i = 0; i < value.size(); ++i) {
        box.setCurrentX(600 + i * 96);
        box.setCurrentY(300 - 40);
        box.print(value.mid(i, 1), true);
    }
    EXPECT_NEAR(box.currentX(), 600 + 96 + 96, 0.1);
    box.setCurrentX(0);
    box.setCurrentY(540);
    box.print("X");
    EXPECT_EQ(box.currentX(), 0);
    EXPECT_TRUE(inkWithin(box, QRectF(600, 260, 192, 181)));
    EXPECT_FALSE(inkWithin(box, QRectF(800, 260, 600, 181)));
    EXPECT_FALSE(inkWithin(box, QRectF(600, 480, 600, 200)));

    // Picture = Image keeps the drawing as the picture; Cls then clears only
    // what is drawn after it.
    box.setPicture(box.image());
    box.setCurrentX(1000);
    box.setCurrentY(500);
    box.print("9");
    EXPECT_TRUE(inkWithin(box, QRectF(1000, 500, 96, 181)));
    box.call("Cls");
    EXPECT_EQ(box.currentY(), 0);
    EXPECT_TRUE(inkWithin(box, QRectF(600, 260, 192, 181)));
    EXPECT_FALSE(inkWithin(box, QRectF(1000, 500, 96, 181)));
    box.setPicture(pageImage());
    EXPECT_FALSE(inkWithin(box, QRectF(600, 260, 192, 181)));
}

TEST(PictureBox, PaintsPicturesAndMarksThatDarkenWhatIsUnder)
{
    TestForm f;
    const Control box = pageBox(f);
    QImage mark(2, 1, QImage::Format_RGB32);
    mark.setPixel(0, 0, qRgb(128, 128, 128));
    mark.setPixel(1, 0, qRgb(255, 255, 255));
    // Grey over the page's grey square and over its white; white over both.
    box.paintPicture(Picture::fromImage(mark), 0, 0, 1440, 720, qv::printer::vbSrcAnd);
    EXPECT_NEAR(at(box, 200, 200).red(), 64, 2);
    EXPECT_NEAR(at(box, 600, 600).red(), 128, 2);
    EXPECT_EQ(at(box, 900, 200), QColor(Qt::white));
    // Copy covers.
    box.paintPicture(Picture::fromImage(mark), 0, 0, 1440, 720);
    EXPECT_EQ(at(box, 900, 200), QColor(Qt::white));
    EXPECT_NEAR(at(box, 200, 200).red(), 128, 2);
    EXPECT_EQ(qv::testing::failureNumber([&] { box.paintPicture(Picture(), 0, 0); }), 481);
    EXPECT_EQ(qv::testing::failureNumber([&] { box.paintPicture(pageImage(), 0, 0, -1); }), 5);
    EXPECT_EQ(qv::testing::failureNumber([&] { f["txtNombre"].paintPicture(pageImage(), 0, 0); }), 438);
    EXPECT_EQ(qv::testing::failureNumber([&] { f["txtNombre"].picture(); }), 438);
    EXPECT_EQ(qv::testing::failureNumber([&] { f["picContenedor"].cls(); }), 438);
}

TEST(PictureBox, TellsTheLanguagesMouseEventsInTwips)
{
    TestForm f;
    f.picPagina->setBorderStyle(0);
    f.picPagina->resize(200, 100);
    QSignalSpy down(f.picPagina, &qv::ui::PictureBox::MouseDown);
    QSignalSpy up(f.picPagina, &qv::ui::PictureBox::MouseUp);
    QSignalSpy click(f.picPagina, &qv::ui::PictureBox::Click);
    QTest::mousePress(f.picPagina, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(f.picPagina, Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_EQ(down[0][2].toDouble(), 150);
    EXPECT_EQ(down[0][3].toDouble(), 300);
    ASSERT_EQ(up.size(), 1);
    EXPECT_EQ(up[0][2].toDouble(), 180);
    EXPECT_EQ(click.size(), 1);
    QTest::mousePress(f.picPagina, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(f.picPagina, Qt::RightButton, Qt::NoModifier, QPoint(500, 500)); // released outside
    EXPECT_EQ(down[1][0].toInt(), 2);
    EXPECT_EQ(click.size(), 1);
}

TEST(PictureBox, ShowsTheCustomPointerOfItsMouseIcon)
{
    TestForm f;
    const Control box = f["picPagina"];
    QImage hand(16, 16, QImage::Format_ARGB32);
    hand.fill(Qt::black);
    box.setMousePointer(qv::ui::vbHourglass);
    EXPECT_EQ(f.picPagina->cursor().shape(), Qt::WaitCursor);
    box.setMousePointer(qv::ui::vbCustom); // no icon yet: the arrow
    EXPECT_EQ(f.picPagina->cursor().shape(), Qt::ArrowCursor);
    box.setMouseIcon(Picture::fromImage(hand));
    EXPECT_EQ(f.picPagina->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.picPagina->cursor().pixmap().size(), QSize(16, 16));
    EXPECT_EQ(box.mousePointer(), 99);
    box.setMousePointer(0);
    EXPECT_FALSE(f.picPagina->testAttribute(Qt::WA_SetCursor));
    // The screen's custom pointer, as a page is dragged.
    qv::ui::setScreenMouseIcon(Picture::fromImage(hand));
    qv::ui::setScreenMousePointer(qv::ui::vbCustom);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    qv::ui::setScreenMousePointer(qv::ui::vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(qv::testing::failureNumber([&] { qv::ui::setScreenMousePointer(98); }), 380);
}

} // namespace
