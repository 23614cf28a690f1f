// PDF jobs over QPdfWriter at 1440 dpi, so device units are twips. A job
// goes through the one file writer to the first free job name, which it
// takes when it starts and puts in place only once it is whole.
#include "platform/printer/pdfprintsystem.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QPdfWriter>

#include <optional>

#include "platform/core/safewrite.h"
#include "platform/printer/painterjob.h"
#include "platform/printer/printererrors.h"

namespace qv::printer {
namespace {

using safewrite::FileWriter;

QPageLayout a4Layout(int orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

// The file of one job, as QPdfWriter writes it: its small pieces are
// gathered into blocks for the file writer.
class JobFile : public QIODevice
{
public:
    // Takes the first free job name from *nextNumber on: one that no file
    // bears and no other job is writing.
    JobFile(const QString &folder, int nextNumber)
    {
        const QDir dir(folder);
        for (int number = nextNumber;; ++number) {
            m_path = dir.filePath(QStringLiteral("job-%1.pdf").arg(number, 4, 10, QLatin1Char('0')));
            m_writer.emplace(m_path, FileWriter::Mode::Create);
            if (m_writer->open()) {
                m_number = number;
                break;
            }
            if (m_writer->error() != EEXIST)
                throw errors::printerError(QStringLiteral("no se puede escribir en '%1'").arg(folder));
        }
        open(QIODevice::WriteOnly);
    }

    int number() const { return m_number; }
    const QString &path() const { return m_path; }

    // Puts the whole file in place under its name; false when it cannot.
    bool commit()
    {
        close();
        return m_writer && flushBlock() && m_writer->commit();
    }

    // Drops what was written: nothing of it is kept.
    void drop()
    {
        close();
        m_writer.reset();
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_block.append(data, size);
        if (m_block.size() >= kBlock && !flushBlock())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;

    bool flushBlock()
    {
        const bool written = m_writer->write(m_block);
        m_block.clear();
        return written;
    }

    std::optional<FileWriter> m_writer;
    QString m_path;
    int m_number = 0;
    QByteArray m_block;
};

class PdfJob : public PainterJob
{
public:
    PdfJob(const QString &folder, const QString &jobName, int *nextNumber)
        : PainterJob(&m_writer), m_nextNumber(nextNumber), m_file(madeFolder(folder), *nextNumber), m_writer(&m_file)
    {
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
        if (!painted || !m_file.commit())
            throw errors::printerError(QStringLiteral("no se puede crear '%1'").arg(m_file.path()));
        *m_nextNumber = m_file.number() + 1;
    }

    void abort() override
    {
        endPainting();
        m_file.drop();
    }

private:
    static const QString &madeFolder(const QString &folder)
    {
        if (!QDir().mkpath(folder))
            throw errors::printerError(QStringLiteral("no se puede escribir en '%1'").arg(folder));
        return folder;
    }

    int *m_nextNumber;
    JobFile m_file;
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
