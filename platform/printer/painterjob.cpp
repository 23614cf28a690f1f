// Pages and text of a QPainter job. The device's page layout changes only
// between pages, as the paged devices require.
#include "platform/printer/painterjob.h"

#include "platform/printer/printererrors.h"

namespace qv::printer {

void PainterJob::beginPage(int orientation)
{
    const auto wanted = orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!m_painter.isActive()) {
        m_device->setPageOrientation(wanted);
        if (!m_painter.begin(m_device))
            throw errors::printerError(QStringLiteral("no se puede comenzar el trabajo"));
        m_scale = m_device->logicalDpiY() / 1440.0;
        m_fontSerial = 0;
        m_color = Qt::black;
        return;
    }
    if (m_device->pageLayout().orientation() != wanted)
        m_device->setPageOrientation(wanted);
    if (!m_device->newPage())
        throw errors::printerError(QStringLiteral("no se puede comenzar una página"));
}

void PainterJob::drawText(QPointF topLeft, const QString &text, const PrinterFont &font, const QColor &color)
{
    if (font.serial != m_fontSerial) {
        m_painter.setFont(font.font);
        m_fontSerial = font.serial;
    }
    if (color != m_color) {
        m_painter.setPen(color);
        m_color = color;
    }
    m_painter.drawText(QPointF(topLeft.x() * m_scale, (topLeft.y() + font.ascent) * m_scale), text);
}

void PainterJob::drawPicture(const QRectF &target, const Picture &picture, RasterOp op)
{
    const QRectF device(target.topLeft() * m_scale, target.size() * m_scale);
    if (device.isEmpty() || picture.isNull())
        return;
    if (op == RasterOp::Copy) {
        m_painter.save();
        picture.draw(m_painter, device);
        m_painter.restore();
        return;
    }
    // A drawing is rendered at 300 dots per inch of its place on the page.
    m_painter.drawImage(device, picture.darkeningToDraw(target.size() * (300.0 / 1440)));
}

bool PainterJob::endPainting()
{
    return !m_painter.isActive() || m_painter.end();
}

} // namespace qv::printer
