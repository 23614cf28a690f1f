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
        return;
    }
    if (m_device->pageLayout().orientation() != wanted)
        m_device->setPageOrientation(wanted);
    if (!m_device->newPage())
        throw errors::printerError(QStringLiteral("no se puede comenzar una página"));
}

void PainterJob::drawText(QPointF topLeft, const QString &text, const PrinterFont &font)
{
    if (font.serial != m_fontSerial) {
        m_painter.setFont(font.font);
        m_fontSerial = font.serial;
    }
    m_painter.drawText(QPointF(topLeft.x() * m_scale, (topLeft.y() + font.ascent) * m_scale), text);
}

bool PainterJob::endPainting()
{
    return !m_painter.isActive() || m_painter.end();
}

} // namespace qv::printer
