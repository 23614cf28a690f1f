// Jobs that append to their system's record. A job refers to its record by
// position, so the record stays valid however many jobs follow.
#include "platform/printer/recordingprintsystem.h"

#include "platform/printer/printererrors.h"

namespace qv::printer {
namespace {

// Keeps print jobs as plain data. startJob() appends a record to the system's list and returns a
// job that writes every page, text and picture into that record. The job holds pointers to the
// list and to the refuse flag, both members of the system, so the system must outlive its jobs.
// beginPage() has to come before drawing, because output goes to the record's last page.
class RecordingJob : public PrintJob
{
public:
    RecordingJob(QList<RecordedJob> *jobs, qsizetype index, const bool *refuse)
        : m_jobs(jobs), m_index(index), m_refuse(refuse)
    {
    }

    void beginPage(int orientation) override { job().pages.append(RecordedPage{orientation, {}, {}}); }

    void drawText(QPointF topLeft, const QString &text, const PrinterFont &font, const QColor &color) override
    {
        job().pages.last().texts.append(
            RecordedText{topLeft, text, font.name, font.family, font.points, font.bold, color});
    }

    void drawPicture(const QRectF &target, const Picture &picture, RasterOp op) override
    {
        RecordedPage &page = job().pages.last();
        // The count is taken now, so texts drawn later don't change it.
        page.pictures.append(RecordedPicture{target, picture, op, page.texts.size()});
    }

    void finish() override
    {
        // The flag is read when the job ends, so it also stops jobs that were already open. A
        // refused job keeps its record, with finished still false.
        if (*m_refuse)
            throw errors::printerError(QStringLiteral("trabajo rechazado"));
        job().finished = true;
    }

    void abort() override { job().aborted = true; }

private:
    RecordedJob &job() { return (*m_jobs)[m_index]; }

    QList<RecordedJob> *m_jobs;
    qsizetype m_index;
    const bool *m_refuse;
};

} // namespace

RecordingPrintSystem::RecordingPrintSystem(QStringList printers, QString defaultPrinter)
    : m_printers(std::move(printers)), m_default(std::move(defaultPrinter)), m_portrait(a4Page(vbPRORPortrait)),
      m_landscape(a4Page(vbPRORLandscape))
{
}

void RecordingPrintSystem::setGeometry(PageGeometry portrait, PageGeometry landscape)
{
    m_portrait = portrait;
    m_landscape = landscape;
}

PageGeometry RecordingPrintSystem::geometry(const QString &, int orientation) const
{
    return orientation == vbPRORLandscape ? m_landscape : m_portrait;
}

std::unique_ptr<PrintJob> RecordingPrintSystem::startJob(const QString &deviceName, const QString &jobName)
{
    // Names match exactly, case included. Checking before the append means an unknown printer
    // leaves no record.
    if (!m_printers.contains(deviceName))
        throw errors::noPrinter();
    m_jobs.append(RecordedJob{deviceName, jobName, {}, false, false});
    return std::make_unique<RecordingJob>(&m_jobs, m_jobs.size() - 1, &m_refuse);
}

} // namespace qv::printer
