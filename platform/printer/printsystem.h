// The printing system behind the printer object: which printers are
// installed (by device name, in the system's order), which is the default,
// the page each one gives, and print jobs on them. One implementation per
// backend (CUPS, a PDF folder, a recorder for tests); the printer object
// (printer.h) keeps all state and the rules of lines and pages, so every
// backend only draws what it is told on the page it is told.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/export.h"
#include "platform/printer/picture.h"
#include "platform/printer/printfont.h"

namespace qv::printer {

enum Orientation : int {
    vbPRORPortrait = 1,
    vbPRORLandscape = 2,
};

// How a picture meets the page under it: it covers it, or it darkens it by
// the AND of the two (its white leaves the page unchanged), as the marks of
// copies not valid for filing are drawn.
enum class RasterOp {
    Copy,
    And,
};

// A page in twips: the sheet, and the printable area on it. Positions on the
// printer start at the printable area's top-left corner.
struct PageGeometry
{
    QSizeF paper;
    QRectF printable;
};

// A4 with margins of a quarter of an inch: the page of the PDF and
// recording backends.
QV_EXPORT PageGeometry a4Page(int orientation);

// One print job, open from its first output until finish() or abort(). The
// first beginPage() starts the first page; each further one ends the page in
// progress and starts the next.
class QV_EXPORT PrintJob
{
public:
    virtual ~PrintJob();
    virtual void beginPage(int orientation) = 0;
    // Draws one line of text whose top-left corner is `topLeft` (twips from
    // the printable area's corner), without a background.
    virtual void drawText(QPointF topLeft, const QString &text, const PrinterFont &font, const QColor &color) = 0;
    // Draws the whole picture scaled to `target` (twips from the printable
    // area's corner); a page image is drawn at its own size at (0, 0).
    virtual void drawPicture(const QRectF &target, const Picture &picture, RasterOp op) = 0;
    // Ends the job and hands it over (sends it, closes the file). Fails with
    // 482 when the system refuses it.
    virtual void finish() = 0;
    // Drops the job: nothing of it is printed or kept.
    virtual void abort() = 0;
};

class QV_EXPORT PrintSystem
{
public:
    virtual ~PrintSystem();
    virtual QStringList printerNames() const = 0;
    // The system's default printer; empty when it has none (then the
    // printer object designates the first installed printer).
    virtual QString defaultPrinterName() const = 0;
    virtual PageGeometry geometry(const QString &deviceName, int orientation) const = 0;
    // A job on an installed printer, named `jobName` in the queue or the file.
    virtual std::unique_ptr<PrintJob> startJob(const QString &deviceName, const QString &jobName) = 0;
};

// The variable that makes the process print into PDF files: the folder that
// receives one file per job. Its printer is then the only one installed.
inline constexpr char kPdfFolderVariable[] = "QV_PRINTER_PDF";

// The process's printing system: a PDF folder when $QV_PRINTER_PDF names
// one, otherwise CUPS. Made on first use.
QV_EXPORT std::shared_ptr<PrintSystem> printSystem();
// Replaces it (tests install a recorder); the process printer then
// designates the new system's default printer, its open job ended first.
QV_EXPORT void setPrintSystem(std::shared_ptr<PrintSystem> system);

// The installed printers and the default one of the process's system.
QV_EXPORT QStringList installedPrinters();
QV_EXPORT QString defaultPrinter();

} // namespace qv::printer
