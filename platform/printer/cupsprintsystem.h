// The printers of the workstation, through Qt's print support (CUPS): their
// device names in the system's order, the default one, their pages, and jobs
// sent to them when they end.
#pragma once

#include <QHash>

#include "platform/printer/printsystem.h"

namespace qv::printer {

class QV_EXPORT CupsPrintSystem : public PrintSystem
{
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    PageGeometry geometry(const QString &deviceName, int orientation) const override;
    std::unique_ptr<PrintJob> startJob(const QString &deviceName, const QString &jobName) override;

private:
    // Asking a driver for its page is slow: once per printer and orientation.
    mutable QHash<QString, PageGeometry> m_geometries;
};

} // namespace qv::printer
