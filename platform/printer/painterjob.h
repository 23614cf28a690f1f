// A print job drawn with QPainter on a paged device (QPdfWriter, QPrinter):
// what the PDF and CUPS backends share. Twips become device units here and
// only here; each page takes the orientation it is begun with. Pictures are
// drawn as they are (an SVG drawing stays vector graphics and text); the AND
// of a picture with the page is drawn as its darkening image, since the
// paged devices have no raster operations.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/printer/printsystem.h"

namespace qv::printer {

class PainterJob : public PrintJob
{
public:
    void beginPage(int orientation) override;
    void drawText(QPointF topLeft, const QString &text, const PrinterFont &font, const QColor &color) override;
    void drawPicture(const QRectF &target, const Picture &picture, RasterOp op) override;

protected:
    explicit PainterJob(QPagedPaintDevice *device) : m_device(device) {}
    // Ends the painting; false when the device failed.
    bool endPainting();
    bool painting() const { return m_painter.isActive(); }

private:
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    double m_scale = 1; // device units per twip
    quint64 m_fontSerial = 0;
    QColor m_color = Qt::black;
};

} // namespace qv::printer
