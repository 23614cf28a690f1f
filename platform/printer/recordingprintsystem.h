// A printing system for tests: printers with the names a test gives, pages of
// a fixed geometry (A4 by default), and every job kept as what was drawn on
// which page, so tests read lines, positions, fonts, colours, pictures and
// orientations without a device.
#pragma once

#include <QList>

#include "platform/printer/printsystem.h"

namespace qv::printer {

struct RecordedText
{
    QPointF topLeft; // twips from the printable area's corner
    QString text;
    QString fontName; // as read back
    QString family;   // actually used
    double points = 0;
    bool bold = false;
    QColor color = Qt::black;
};

struct RecordedPicture
{
    QRectF target; // twips from the printable area's corner
    Picture picture;
    RasterOp op = RasterOp::Copy;
    // How many texts of the page were drawn before it, so tests can tell
    // what lies over what.
    qsizetype textsBefore = 0;
};

struct RecordedPage
{
    int orientation = vbPRORPortrait;
    QList<RecordedText> texts;
    QList<RecordedPicture> pictures;
};

struct RecordedJob
{
    QString deviceName;
    QString name;
    QList<RecordedPage> pages;
    bool finished = false;
    bool aborted = false;
};

class QV_EXPORT RecordingPrintSystem : public PrintSystem
{
public:
    // No names: no printer installed. The default may be empty.
    explicit RecordingPrintSystem(QStringList printers = {}, QString defaultPrinter = {});

    void setGeometry(PageGeometry portrait, PageGeometry landscape);
    // Makes finish() fail with 482, as a system that refuses a job.
    void setRefuseJobs(bool refuse) { m_refuse = refuse; }

    // Every job started, in order, also those still open.
    const QList<RecordedJob> &jobs() const { return m_jobs; }

    QStringList printerNames() const override { return m_printers; }
    QString defaultPrinterName() const override { return m_default; }
    PageGeometry geometry(const QString &deviceName, int orientation) const override;
    std::unique_ptr<PrintJob> startJob(const QString &deviceName, const QString &jobName) override;

private:
    QStringList m_printers;
    QString m_default;
    PageGeometry m_portrait;
    PageGeometry m_landscape;
    bool m_refuse = false;
    QList<RecordedJob> m_jobs;
};

} // namespace qv::printer
