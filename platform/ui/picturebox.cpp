// The box paints its background, then its picture at its own size, then the
// kept drawing, a transparent image as large as the box has been (drawing
// outside it is lost, as on the language's persistent bitmap). Text is drawn
// in twips through a scaled painter, so points and twips mean on screen what
// they mean on the printer, in the printer's stand-in fonts.
#include "platform/ui/picturebox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/core/vberror.h"
#include "platform/printer/printfont.h"
#include "platform/ui/geometry.h"

namespace qv::ui {

namespace {

constexpr int kDotsPerMetre = 3780; // 96 dots per inch

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::transparent);
    return image;
}

int buttonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// The size an image needs to hold a point.
QSize reach(QPointF corner)
{
    return QSize(std::max(0, int(std::ceil(corner.x()))) + 1, std::max(0, int(std::ceil(corner.y()))) + 1);
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(false);
    // The language reports moves without a button held too.
    setMouseTracking(true);
}

void PictureBox::setPicture(const printer::Picture &picture)
{
    m_picture = picture;
    m_pictureImage = QImage();
    m_drawing = QImage();
    fitToPicture();
    update();
}

const QImage &PictureBox::shownPicture() const
{
    if (m_pictureImage.isNull() && !m_picture.isNull()) {
        const QSizeF twips = m_picture.size();
        const QSize pixels(qMax(1, qRound(twips.width() / kTwipsPerPixel)),
                           qMax(1, qRound(twips.height() / kTwipsPerPixel)));
        m_pictureImage = transparentImage(pixels);
        QPainter painter(&m_pictureImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return m_pictureImage;
}

printer::Picture PictureBox::image() const
{
    QImage all(contentsRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    all.setDotsPerMeterX(kDotsPerMetre);
    all.setDotsPerMeterY(kDotsPerMetre);
    all.fill(palette().color(QPalette::Window));
    QPainter painter(&all);
    painter.drawImage(0, 0, shownPicture());
    painter.drawImage(0, 0, m_drawing);
    painter.end();
    return printer::Picture::fromImage(all, objectName());
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::fitToPicture()
{
    if (!m_autoSize || m_picture.isNull())
        return;
    const int frame = 2 * frameWidth();
    resize(shownPicture().size() + QSize(frame, frame));
}

int PictureBox::borderStyle() const
{
    return frameShape() == QFrame::NoFrame ? 0 : 1;
}

void PictureBox::setBorderStyle(int style)
{
    if (style != 0 && style != 1)
        throw VbError::invalidPropertyValue();
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
    fitToPicture();
}

double PictureBox::scaleWidth() const
{
    return contentsRect().width() * double(kTwipsPerPixel);
}

double PictureBox::scaleHeight() const
{
    return contentsRect().height() * double(kTwipsPerPixel);
}

void PictureBox::setMouseIcon(const printer::Picture &icon)
{
    m_mouseIcon = icon;
}

QImage &PictureBox::canvas(QSize atLeast)
{
    const QSize wanted = m_drawing.size().expandedTo(contentsRect().size()).expandedTo(atLeast);
    if (wanted != m_drawing.size()) {
        QImage grown = transparentImage(wanted.expandedTo(QSize(1, 1)));
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_drawing);
        m_drawing = grown;
    }
    return m_drawing;
}

void PictureBox::cls()
{
    m_drawing = QImage();
    m_x = 0;
    m_y = 0;
    update();
}

QFont PictureBox::drawingFont() const
{
    // The family the printer would use for the name, so a page looks the
    // same on the screen and on paper, sized in twips (20 to a point) and
    // drawn through a painter scaled to pixels: screen pixels would round
    // the size, and widths and heights in twips would not be the printer's.
    QFont f = font();
    f.setFamily(printer::substituteFamily(f.family()));
    f.setPixelSize(qMax(1, qRound(f.pointSizeF() * 20)));
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void PictureBox::print(const QString &text, bool keepLine)
{
    const QFont f = drawingFont();
    const QFontMetricsF metrics(f);
    const QRectF cell(QPointF(m_x, m_y), QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()));
    QImage &image = canvas(reach(cell.bottomRight() / kTwipsPerPixel));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    if (!m_fontTransparent)
        painter.fillRect(cell, palette().color(QPalette::Window));
    painter.setFont(f);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(cell.left(), cell.top() + metrics.ascent()), text);
    painter.end();
    if (keepLine) {
        m_x = cell.right();
    } else {
        m_x = 0;
        m_y = cell.bottom();
    }
    update();
}

void PictureBox::paintPicture(const printer::Picture &picture, double x, double y, std::optional<double> width,
                              std::optional<double> height, qint32 opcode)
{
    const printer::PicturePlacement placed = printer::placePicture(picture, x, y, width, height, opcode);
    const QRectF target(placed.target.topLeft() / kTwipsPerPixel, placed.target.size() / kTwipsPerPixel);
    if (target.isEmpty())
        return;
    QImage &image = canvas(reach(target.bottomRight()));
    QPainter painter(&image);
    // Bitmaps are stretched pixel by pixel, as on paper.
    painter.setRenderHint(QPainter::Antialiasing);
    if (placed.op == printer::RasterOp::Copy) {
        picture.draw(painter, target);
    } else {
        painter.drawImage(target, picture.darkeningToDraw(target.size()));
    }
    painter.end();
    update();
}

double PictureBox::textHeight(const QString &text) const
{
    const QFontMetricsF metrics(drawingFont());
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    return lines * (metrics.ascent() + metrics.descent());
}

double PictureBox::textWidth(const QString &text) const
{
    const QFontMetricsF metrics(drawingFont());
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    return widest;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, palette().color(QPalette::Window));
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), shownPicture());
        painter.drawImage(inside.topLeft(), m_drawing);
    }
    QFrame::paintEvent(event); // the border
}

QPointF PictureBox::twipsAt(QPointF pixels) const
{
    return (pixels - QPointF(contentsRect().topLeft())) * kTwipsPerPixel;
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    const QPointF at = twipsAt(event->position());
    emit MouseDown(buttonsOf(event->button()), shiftOf(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = twipsAt(event->position());
    emit MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = twipsAt(event->position());
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    emit MouseUp(buttonsOf(event->button()), shiftOf(event->modifiers()), at.x(), at.y());
    if (click)
        emit Click();
}

} // namespace qv::ui
