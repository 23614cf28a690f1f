// CUPS jobs over QPrinter at the printer's own resolution, with the
// printer's page and margins (not full page: positions start at the
// printable area, as on the language's printer).
#include "platform/printer/cupsprintsystem.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/printer/painterjob.h"
#include "platform/printer/printererrors.h"

namespace qv::printer {
namespace {

// Looks up installed printers by device name, measures their pages in twips and starts jobs on
// them. A job hands its own printer to the painter base, which draws the pages; finish() then ends
// the painting and reports failure, while abort() gives the job up. Page geometry is kept per
// printer and orientation, so later calls skip the lookup.
class CupsJob : public PainterJob
{
public:
    CupsJob(const QPrinterInfo &info, const QString &jobName)
        : PainterJob(&m_printer), m_printer(info, QPrinter::HighResolution)
    {
        m_printer.setDocName(jobName);
        m_printer.setFullPage(false);
    }

    // The painter lives in the base and outlasts m_printer, so painting still active must end
    // here, while its device exists.
    ~CupsJob() override
    {
        if (painting())
            abort();
    }

    void finish() override
    {
        // The painting ends first, so the state read is the one after the last page; a job with no
        // page begun passes endPainting().
        if (!endPainting() || m_printer.printerState() == QPrinter::Error)
            throw errors::printerError(
                QStringLiteral("no se puede enviar el trabajo a '%1'").arg(m_printer.printerName()));
    }

    void abort() override
    {
        // Before endPainting(), since ending the painter normally would submit the pages drawn so
        // far.
        m_printer.abort();
        endPainting();
    }

private:
    QPrinter m_printer;
};

QPrinterInfo installed(const QString &deviceName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        throw errors::noPrinter();
    return info;
}

} // namespace

QStringList CupsPrintSystem::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString CupsPrintSystem::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

PageGeometry CupsPrintSystem::geometry(const QString &deviceName, int orientation) const
{
    const QString key = deviceName + QLatin1Char('\n') + QString::number(orientation);
    auto it = m_geometries.constFind(key);
    if (it != m_geometries.constEnd())
        return *it;
    // An unknown name throws here, before anything is stored under its key.
    QPrinter printer(installed(deviceName), QPrinter::HighResolution);
    printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // Points to twips: a 595 x 842 point page gives 11900 x 16840.
    const PageGeometry g{paper.size() * 20, QRectF(paint.topLeft() * 20, paint.size() * 20)};
    m_geometries.insert(key, g);
    return g;
}

std::unique_ptr<PrintJob> CupsPrintSystem::startJob(const QString &deviceName, const QString &jobName)
{
    return std::make_unique<CupsJob>(installed(deviceName), jobName);
}

} // namespace qv::printer
