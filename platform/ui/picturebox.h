// The language's picture box: a control that shows a picture at its own size
// (page images, bitmaps) on its background colour, can fit its own size to
// the picture, and keeps what is drawn on it (text printed at a position in
// twips, pictures painted, as an AutoRedraw picture box does) until Cls.
// Image is all of it as one picture, so code that draws a page and then sets
// Picture = Image keeps the drawing as the picture. Positions are twips from
// the top-left corner inside the border, 15 to a pixel.
#pragma once

#include <QFrame>
#include <QImage>

#include <optional>

#include "platform/core/export.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"

namespace qv::ui {

class QV_EXPORT PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    const printer::Picture &picture() const { return m_picture; }
    // Shows the picture (none clears it) and drops what was drawn; with
    // AutoSize the box takes the picture's size.
    void setPicture(const printer::Picture &picture);
    // The background, the picture and what was drawn, at the box's size.
    printer::Picture image() const;

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // Drawing is always kept; the setting is held for callers that read it.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    // 0 no border, 1 a fixed single line; anything else fails with 380.
    int borderStyle() const;
    void setBorderStyle(int style);
    // False: text is printed on a box of the background colour.
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }
    double currentX() const { return m_x; }
    void setCurrentX(double twips) { m_x = twips; }
    double currentY() const { return m_y; }
    void setCurrentY(double twips) { m_y = twips; }
    // The area inside the border, in twips.
    double scaleWidth() const;
    double scaleHeight() const;
    // The custom pointer (MousePointer 99).
    const printer::Picture &mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const printer::Picture &icon);

    // Drops what was drawn and puts the print position at the corner.
    void cls();
    // Prints the text with its top-left corner at the print position in the
    // box's font and fore colour; the position then moves to the start of
    // the next line, or, keeping the line, to the end of the text.
    void print(const QString &text, bool keepLine = false);
    // Paints the picture where printer::placePicture places it (with its
    // failures), drawing with AND as the printer does.
    void paintPicture(const printer::Picture &picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, qint32 opcode = printer::vbSrcCopy);
    // Twips that the text takes in the box's font: its lines' height, its
    // widest line's width.
    double textHeight(const QString &text) const;
    double textWidth(const QString &text) const;

signals:
    // The language's events: buttons 1 left, 2 right, 4 middle; shift 1
    // Shift, 2 Ctrl, 4 Alt; the point in twips inside the border. Click
    // follows a release of the button pressed over the box.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont drawingFont() const;
    // The kept drawing, grown to hold at least the box's inside and the point.
    QImage &canvas(QSize atLeast = {});
    const QImage &shownPicture() const;
    void fitToPicture();
    QPointF twipsAt(QPointF pixels) const;

    printer::Picture m_picture;
    mutable QImage m_pictureImage; // the picture at its own size in pixels
    QImage m_drawing;              // transparent but for what was drawn
    printer::Picture m_mouseIcon;
    bool m_autoSize = false;
    bool m_autoRedraw = false;
    bool m_fontTransparent = true;
    double m_x = 0;
    double m_y = 0;
    bool m_pressed = false;
};

} // namespace qv::ui
