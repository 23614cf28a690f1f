// The PDF backend: one installed printer, "PDF", whose jobs become files
// job-0001.pdf, job-0002.pdf, ... in a folder (the first free number, taken
// when the job starts). A job goes through the one file writer, to a hidden
// temporary beside them that is renamed only once it is whole, so a file
// with a job's name is always a complete PDF; a temporary that a killed
// process left goes with the next job that takes its number.
#pragma once

#include "platform/printer/printsystem.h"

namespace qv::printer {

class QV_EXPORT PdfPrintSystem : public PrintSystem
{
public:
    // The folder is made, if missing, when the first job starts.
    explicit PdfPrintSystem(QString folder);

    static QString deviceName() { return QStringLiteral("PDF"); }
    const QString &folder() const { return m_folder; }

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    PageGeometry geometry(const QString &deviceName, int orientation) const override;
    std::unique_ptr<PrintJob> startJob(const QString &deviceName, const QString &jobName) override;

private:
    QString m_folder;
    int m_nextNumber = 1;
};

} // namespace qv::printer
