// The printer object's state and its rules of jobs, pages and lines. Backends
// only begin pages and draw; what goes on which page is decided here, once.
#include "platform/printer/printer.h"

#include <QCoreApplication>

#include <cmath>

#include "platform/core/trap.h"
#include "platform/printer/cupsprintsystem.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printererrors.h"

namespace qv::printer {

// Turns calls on the printer object into pages and drawing on a PrintJob. Property setters only
// record state, while printLine() and paintPicture() pass through ensurePage(), which starts the
// job and begins any pages still owed, and then draw. newPage() merely counts, so pages come into
// being with the next output. endDoc() and killDoc() close the job and reset the page state. The
// functions at the end keep one printing system and one printer for the whole process, both made
// on first use.
PrintJob::~PrintJob() = default;
PrintSystem::~PrintSystem() = default;

// The system must not be null. The device name may stay empty when nothing is installed, which
// requirePrinter() later turns into 484. resetState() supplies the default font name.
Printer::Printer(std::shared_ptr<PrintSystem> system) : m_system(std::move(system))
{
    m_device = m_system->defaultPrinterName();
    if (m_device.isEmpty()) {
        const QStringList names = m_system->printerNames();
        if (!names.isEmpty())
            m_device = names.first();
    }
    resetState();
}

Printer::~Printer()
{
    if (!m_job)
        return;
    // finish() can fail with 482, and an exception must not leave a destructor, so the call is
    // trapped.
    if (QCoreApplication::instance()) {
        trapSilently([&] { m_job->finish(); });
    } else {
        // Past the application nothing can be drawn or ended: the job is
        // left unfinished (a PDF stays a hidden part file, never a job file).
        (void)m_job.release();
    }
}

void Printer::requirePrinter() const
{
    if (m_device.isEmpty())
        throw errors::noPrinter();
}

// Back to the defaults of a newly designated printer. Both cached geometries go because they
// belong to the old device. The job name is kept.
void Printer::resetState()
{
    m_orientation = vbPRORPortrait;
    m_fontName = QStringLiteral("Arial");
    m_fontSize = 10;
    m_fontBold = false;
    m_fontTransparent = true;
    m_foreColor = 0;
    m_x = 0;
    m_y = 0;
    m_font.reset();
    m_geometry[0].reset();
    m_geometry[1].reset();
}

// Forgets the pages of a job that is over, including newPage() calls not yet turned into pages.
// Orientation, font, colour and job name carry over to the next job.
void Printer::resetJob()
{
    m_pageBegun = false;
    m_pendingPages = 0;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

// Asks the system rather than requirePrinter(), so a printer installed after construction can
// still be designated. The name is checked before the job is ended, so a wrong name leaves an open
// job untouched.
void Printer::setDeviceName(const QString &deviceName)
{
    const QStringList names = m_system->printerNames();
    if (names.isEmpty())
        throw errors::noPrinter();
    if (!names.contains(deviceName))
        throw VbError::invalidCall();
    if (m_job)
        endDoc();
    m_device = deviceName;
    resetState();
}

int Printer::orientation() const
{
    requirePrinter();
    return m_orientation;
}

void Printer::setOrientation(int orientation)
{
    requirePrinter();
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        throw VbError::invalidPropertyValue();
    m_orientation = orientation;
}

QString Printer::fontName() const
{
    requirePrinter();
    return font().name;
}

void Printer::setFontName(const QString &name)
{
    requirePrinter();
    if (name != m_fontName) {
        m_fontName = name;
        m_font.reset();
    }
}

double Printer::fontSize() const
{
    requirePrinter();
    return m_fontSize;
}

void Printer::setFontSize(double points)
{
    requirePrinter();
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    if (!(points > 0 && points <= 2160))
        throw VbError::invalidPropertyValue();
    if (points != m_fontSize) {
        m_fontSize = points;
        m_font.reset();
    }
}

bool Printer::fontBold() const
{
    requirePrinter();
    return m_fontBold;
}

void Printer::setFontBold(bool bold)
{
    requirePrinter();
    if (bold != m_fontBold) {
        m_fontBold = bold;
        m_font.reset();
    }
}

bool Printer::fontTransparent() const
{
    requirePrinter();
    return m_fontTransparent;
}

void Printer::setFontTransparent(bool transparent)
{
    requirePrinter();
    m_fontTransparent = transparent;
}

qint32 Printer::foreColor() const
{
    requirePrinter();
    return m_foreColor;
}

void Printer::setForeColor(qint32 color)
{
    requirePrinter();
    if (color < 0 || color > 0xFFFFFF)
        throw VbError::invalidPropertyValue();
    m_foreColor = color;
}

int Printer::scaleMode() const
{
    requirePrinter();
    return vbTwips;
}

void Printer::setScaleMode(int mode)
{
    requirePrinter();
    if (mode != vbTwips)
        throw VbError::invalidPropertyValue();
}

double Printer::currentX() const
{
    requirePrinter();
    return m_x;
}

void Printer::setCurrentX(double twips)
{
    requirePrinter();
    m_x = twips;
}

double Printer::currentY() const
{
    requirePrinter();
    return m_y;
}

void Printer::setCurrentY(double twips)
{
    requirePrinter();
    m_y = twips;
}

QString Printer::jobName() const
{
    requirePrinter();
    return m_jobName;
}

void Printer::setJobName(const QString &name)
{
    requirePrinter();
    m_jobName = name;
}

// Asks the system once per orientation and keeps the answer until resetState(). The reference
// points into that cache, so it must not be held across a change of device.
const PageGeometry &Printer::geometry() const
{
    // The page in progress keeps the orientation it was begun with.
    const int orientation = m_pageBegun && m_pendingPages == 0 ? m_pageOrientation : m_orientation;
    auto &slot = m_geometry[orientation == vbPRORLandscape ? 1 : 0];
    if (!slot)
        slot = m_system->geometry(m_device, orientation);
    return *slot;
}

double Printer::scaleWidth() const
{
    requirePrinter();
    return geometry().printable.width();
}

double Printer::scaleHeight() const
{
    requirePrinter();
    return geometry().printable.height();
}

double Printer::textHeight() const
{
    requirePrinter();
    return font().height;
}

double Printer::textWidth(const QString &text) const
{
    requirePrinter();
    return qv::printer::textWidth(font(), text);
}

int Printer::page() const
{
    requirePrinter();
    return m_page;
}

// Resolves the font on first need, after a font property changed or after the font map changed.
// Shared ownership keeps the current font alive even when the cache in printfont.cpp is cleared.
const PrinterFont &Printer::font() const
{
    if (!m_font || m_fontGeneration != fontMapGeneration()) {
        m_font = resolveFont(m_fontName, m_fontSize, m_fontBold);
        m_fontGeneration = fontMapGeneration();
    }
    return *m_font;
}

// Every output call comes through here before it touches m_job. The loop begins the current page
// if it does not exist yet, plus one page per pending newPage(). With no page begun and one
// newPage() pending, it begins 2 pages, the first blank; with a page begun and one pending, it
// begins 1. They all take the present orientation.
void Printer::ensurePage()
{
    if (!m_job) {
        const QString name = m_jobName.isEmpty() ? QCoreApplication::applicationName() : m_jobName;
        m_job = m_system->startJob(m_device, name);
        m_pageBegun = false;
    }
    // A newPage() before the first output leaves a blank page, as each
    // newPage() ends one; pages never written to are never begun.
    for (int n = (m_pageBegun ? 0 : 1) + m_pendingPages; n > 0; --n)
        m_job->beginPage(m_orientation);
    m_pageOrientation = m_orientation;
    m_pendingPages = 0;
    m_pageBegun = true;
}

void Printer::printLine(const QString &text)
{
    requirePrinter();
    const PrinterFont &f = font();
    // A line moves on only when the page already has output and the line would pass its bottom
    // edge. With a height of 1000 and lines of 230, a line at 690 ends at 920 and fits, while one
    // at 920 would end at 1150 and goes to a new page. Requiring m_y above 0 lets a line taller
    // than the page print at the top instead of skipping a sheet. newPage() also zeroes m_x, so
    // the moved line starts at the left edge.
    if (m_pageBegun && m_pendingPages == 0 && m_y > 0 && m_y + f.height > scaleHeight())
        newPage();
    ensurePage();
    // An empty line draws nothing, yet it has begun the page and still moves the position down.
    // The colour's low byte is red, so 0x0000FF gives QColor(255, 0, 0).
    if (!text.isEmpty())
        m_job->drawText(QPointF(m_x, m_y), text, f,
                        QColor(m_foreColor & 0xFF, (m_foreColor >> 8) & 0xFF, (m_foreColor >> 16) & 0xFF));
    m_x = 0;
    m_y += f.height;
}

PicturePlacement placePicture(const Picture &picture, double x, double y, std::optional<double> width,
                              std::optional<double> height, qint32 opcode)
{
    if (picture.isNull())
        throw errors::invalidPicture();
    // Each side falls back on the picture's own size separately, so proportions are not kept: a
    // picture of 2000 by 1000 given only a width of 500 becomes 500 by 1000.
    const QSizeF size(width.value_or(picture.size().width()), height.value_or(picture.size().height()));
    const bool finite =
        std::isfinite(x) && std::isfinite(y) && std::isfinite(size.width()) && std::isfinite(size.height());
    if (!finite || size.width() < 0 || size.height() < 0 || (opcode != vbSrcCopy && opcode != vbSrcAnd))
        throw VbError::invalidCall();
    return {QRectF(QPointF(x, y), size), opcode == vbSrcAnd ? RasterOp::And : RasterOp::Copy};
}

void Printer::paintPicture(const Picture &picture, double x, double y, std::optional<double> width,
                           std::optional<double> height, qint32 opcode)
{
    requirePrinter();
    // Placed before ensurePage(), so a refused picture or size starts no job and begins no page.
    const PicturePlacement placed = placePicture(picture, x, y, width, height, opcode);
    ensurePage();
    m_job->drawPicture(placed.target, picture, placed.op);
}

// Counts a page without touching the job, so the page number and position change at once while the
// sheet waits for output.
void Printer::newPage()
{
    requirePrinter();
    ++m_pendingPages;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    requirePrinter();
    // The job is taken out and the state reset before finish() runs, so if it throws, the printer
    // is already free to start a new job.
    std::unique_ptr<PrintJob> job = std::move(m_job);
    resetJob();
    // A job that fails to end is dropped with its part file.
    if (job)
        job->finish();
}

void Printer::killDoc()
{
    requirePrinter();
    std::unique_ptr<PrintJob> job = std::move(m_job);
    resetJob();
    if (job)
        job->abort();
}

namespace {

struct ProcessState
{
    std::shared_ptr<PrintSystem> system;
    std::unique_ptr<Printer> printer;
    bool endsWithApplication = false;
};

ProcessState &processState()
{
    static ProcessState state;
    return state;
}

// Runs while the application object still exists, so an open job can be
// drawn to its end and sent.
void endWithApplication()
{
    processState().printer.reset();
}

} // namespace

// The environment variable is read only when a system has to be made, so changing it later has no
// effect until setPrintSystem() is given null.
std::shared_ptr<PrintSystem> printSystem()
{
    ProcessState &s = processState();
    if (!s.system) {
        const QString folder = qEnvironmentVariable(kPdfFolderVariable);
        if (folder.isEmpty())
            s.system = std::make_shared<CupsPrintSystem>();
        else
            s.system = std::make_shared<PdfPrintSystem>(folder);
    }
    return s.system;
}

void setPrintSystem(std::shared_ptr<PrintSystem> system)
{
    ProcessState &s = processState();
    // The old printer goes first, so its open job is finished on the old system before the new one
    // takes its place.
    s.printer.reset();
    s.system = std::move(system);
}

QStringList installedPrinters()
{
    return printSystem()->printerNames();
}

QString defaultPrinter()
{
    return printSystem()->defaultPrinterName();
}

// The reference is good until setPrintSystem() or the end of the application destroys the printer,
// so fetch it again rather than keep it. The flag registers the exit routine once, however often
// the printer is remade.
Printer &processPrinter()
{
    ProcessState &s = processState();
    if (!s.printer) {
        s.printer = std::make_unique<Printer>(printSystem());
        if (!s.endsWithApplication) {
            qAddPostRoutine(endWithApplication);
            s.endsWithApplication = true;
        }
    }
    return *s.printer;
}

} // namespace qv::printer
