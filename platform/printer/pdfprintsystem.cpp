// PDF jobs over QPdfWriter at 1440 dpi, so device units are twips. The file
// is synced before the rename that gives it its job name.
#include "platform/printer/pdfprintsystem.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <unistd.h>

#include "platform/printer/painterjob.h"
#include "platform/printer/printererrors.h"

namespace qv::printer {
namespace {

QPageLayout a4Layout(int orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

class PdfJob : public PainterJob
{
public:
    PdfJob(const QString &folder, const QString &jobName, int *nextNumber)
        : PainterJob(&m_writer), m_folder(folder), m_nextNumber(nextNumber),
          m_file(QDir(folder).filePath(QStringLiteral(".job-XXXXXX.part"))), m_writer(&m_file)
    {
        if (!QDir().mkpath(folder) || !m_file.open())
            throw errors::printerError(QStringLiteral("no se puede escribir en '%1'").arg(folder));
        m_writer.setResolution(1440);
        m_writer.setPageLayout(a4Layout(vbPRORPortrait));
        m_writer.setTitle(jobName);
        m_writer.setCreator(QStringLiteral("TOLVE_2006"));
    }

    ~PdfJob() override
    {
        if (painting())
            endPainting();
    }

    void finish() override
    {
        const bool painted = endPainting();
        if (!painted || !m_file.flush() || ::fsync(m_file.handle()) != 0)
            throw errors::printerError(QStringLiteral("no se puede escribir '%1'").arg(m_file.fileName()));
        const QDir dir(m_folder);
        for (;; ++*m_nextNumber) {
            const QString target =
                dir.filePath(QStringLiteral("job-%1.pdf").arg(*m_nextNumber, 4, 10, QLatin1Char('0')));
            if (QFile::exists(target))
                continue;
            // Never replaces a file: a job of another process may have taken
            // the name in between.
            if (m_file.rename(target)) {
                // Renamed, it is no longer ours to remove.
                m_file.setAutoRemove(false);
                ++*m_nextNumber;
                return;
            }
            if (!QFile::exists(target))
                throw errors::printerError(QStringLiteral("no se puede crear '%1'").arg(target));
        }
    }

    void abort() override
    {
        endPainting();
        m_file.remove();
    }

private:
    QString m_folder;
    int *m_nextNumber;
    QTemporaryFile m_file;
    QPdfWriter m_writer;
};

} // namespace

PageGeometry a4Page(int orientation)
{
    const QPageLayout layout = a4Layout(orientation);
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return {paper.size() * 20, QRectF(paint.topLeft() * 20, paint.size() * 20)};
}

PdfPrintSystem::PdfPrintSystem(QString folder) : m_folder(std::move(folder)) {}

QStringList PdfPrintSystem::printerNames() const
{
    return {deviceName()};
}

QString PdfPrintSystem::defaultPrinterName() const
{
    return deviceName();
}

PageGeometry PdfPrintSystem::geometry(const QString &, int orientation) const
{
    return a4Page(orientation);
}

std::unique_ptr<PrintJob> PdfPrintSystem::startJob(const QString &, const QString &jobName)
{
    return std::make_unique<PdfJob>(m_folder, jobName, &m_nextNumber);
}

} // namespace qv::printer
