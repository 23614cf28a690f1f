// The printer object: one designated printer of a printing system and the
// state the language's printer keeps (orientation, font, colour, position in
// twips, scale, job name), used as a line printer and to place text and
// pictures on pages. A job starts with the first
// output and ends with endDoc(); pages are begun lazily, so newPage() then
// endDoc() leaves no blank sheet, and each page takes the orientation in
// force when its first output comes. With no printer installed every member
// but deviceName() fails with 484.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/core/export.h"
#include "platform/printer/printfont.h"
#include "platform/printer/printsystem.h"

namespace qv::printer {

inline constexpr int vbTwips = 1;

// PaintPicture's raster operations: the picture covers the page, or darkens
// it by the AND of the two (what the marks of invalid copies are drawn with).
inline constexpr qint32 vbSrcCopy = 0x00CC0020;
inline constexpr qint32 vbSrcAnd = 0x008800C6;

// Where PaintPicture puts a picture, on the printer and in a picture box:
// (x, y) and its own size, or the width or the height given (each on its
// own), with its raster operation. Fails with 481 for no picture, and with
// 5 for a negative or endless size or position or an operation other than
// vbSrcCopy and vbSrcAnd.
struct PicturePlacement
{
    QRectF target;
    RasterOp op = RasterOp::Copy;
};
QV_EXPORT PicturePlacement placePicture(const Picture &picture, double x, double y, std::optional<double> width,
                                        std::optional<double> height, qint32 opcode);

class QV_EXPORT Printer
{
public:
    // Designates the system's default printer, or its first one.
    explicit Printer(std::shared_ptr<PrintSystem> system);
    // A job still open is sent while the application runs, as the language
    // sends it when the program ends; later it can only be dropped.
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    const std::shared_ptr<PrintSystem> &system() const { return m_system; }

    // Empty when no printer is installed.
    QString deviceName() const { return m_device; }
    // Designates the installed printer of that exact device name (callers
    // compare names by their own rules first); 5 for a name not installed.
    // An open job is ended first; the state goes back to its defaults.
    void setDeviceName(const QString &deviceName);

    // 1 portrait, 2 landscape; anything else fails with 380. A change
    // applies from the next page begun (the current one when it has no
    // output yet).
    int orientation() const;
    void setOrientation(int orientation);

    // The name asked for while its font is available, otherwise the font
    // used in its place.
    QString fontName() const;
    void setFontName(const QString &name);
    // Points, above 0 and at most 2160 (380 otherwise).
    double fontSize() const;
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool bold);
    // Text is always drawn without a background box; kept for callers that
    // read it back.
    bool fontTransparent() const;
    void setFontTransparent(bool transparent);
    // The colour of text as the language writes colours, &HBBGGRR (0 is
    // black, &H808080 grey); outside 0 to &HFFFFFF fails with 380.
    qint32 foreColor() const;
    void setForeColor(qint32 color);
    // Only twips (1); any other scale fails with 380.
    int scaleMode() const;
    void setScaleMode(int mode);

    // The print position, twips from the printable area's top-left corner.
    double currentX() const;
    void setCurrentX(double twips);
    double currentY() const;
    void setCurrentY(double twips);

    // The name of the next job in the queue or the file (the application's
    // name when empty); read when a job starts.
    QString jobName() const;
    void setJobName(const QString &name);

    // The printable area of the page being printed, in twips.
    double scaleWidth() const;
    double scaleHeight() const;
    // The height of one line in the current font, in twips.
    double textHeight() const;
    // The width of the text as one line in the current font, in twips.
    double textWidth(const QString &text) const;
    // The number of the page being printed, from 1 in each job.
    int page() const;

    // Prints the text as one line at the print position and moves to the
    // start of the next line. A line that does not fit below the output
    // already on the page goes to the top of a new page.
    void printLine(const QString &text);
    // Draws the picture as placePicture() places it, twips from the
    // printable area's corner; a page image is painted at (0, 0) at its own
    // size. The print position stays.
    void paintPicture(const Picture &picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, qint32 opcode = vbSrcCopy);
    // Ends the page: the next output goes on a new one.
    void newPage();
    // Ends the job and hands it to the system; nothing happens when nothing
    // was printed since the last end.
    void endDoc();
    // Drops the open job: nothing of it is printed.
    void killDoc();

private:
    void requirePrinter() const;
    const PrinterFont &font() const;
    const PageGeometry &geometry() const;
    void ensurePage();
    void resetJob();
    void resetState();

    std::shared_ptr<PrintSystem> m_system;
    QString m_device;

    int m_orientation = vbPRORPortrait;
    QString m_fontName;
    double m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontTransparent = true;
    qint32 m_foreColor = 0;
    double m_x = 0;
    double m_y = 0;
    QString m_jobName;

    mutable std::shared_ptr<const PrinterFont> m_font; // null when the font changed
    mutable quint64 m_fontGeneration = 0;
    mutable std::optional<PageGeometry> m_geometry[2]; // portrait, landscape

    std::unique_ptr<PrintJob> m_job; // from the first output to the end
    bool m_pageBegun = false;        // the current page exists in the job
    int m_pageOrientation = vbPRORPortrait;
    int m_pendingPages = 0; // newPage() calls not yet turned into pages
    int m_page = 1;
};

// The process's printer (the language's Printer object) over printSystem().
// A job still open when the application ends is sent.
QV_EXPORT Printer &processPrinter();

} // namespace qv::printer
