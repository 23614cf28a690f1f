// A picture as the language loads it: a raster image (BMP, PNG, GIF, JPEG)
// or an SVG drawing, which stands in for a Windows metafile (the page
// images). Its own size is in twips: a raster image's pixels at the
// resolution its file gives (96 dots per inch when it gives none), an SVG
// drawing's width and height in their units (px at 96 per inch). Copies
// share one loaded picture; a picture never changes once made.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

#include "platform/core/export.h"

class QPainter;

namespace qv::printer {

class QV_EXPORT Picture
{
public:
    enum class Kind {
        None, // no picture: the language's Nothing
        Raster,
        Vector,
    };

    // Picture files of the system (page images, barcode bitmaps, marks) are
    // far smaller; a larger file is refused rather than read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // The largest side in twips (a hundred inches): no page needs more.
    static constexpr double kMaxSideTwips = 144000;

    Picture() = default;

    // Reads a picture file, opened without following a link at its name,
    // only when it is a regular file of at most maxBytes. Fails with 53 for a
    // file that does not exist, 75 for a name that is no regular file (a
    // link, a folder, a FIFO), 481 for what is no picture or is too large.
    static Picture load(const QString &path, qint64 maxBytes = kMaxFileBytes);
    // The same from the bytes of a file; `name` is kept for the records.
    static Picture fromData(const QByteArray &data, const QString &name = {});
    // A raster picture of an image (its own resolution as above); a null
    // image gives no picture.
    static Picture fromImage(const QImage &image, const QString &name = {});

    bool isNull() const { return !d; }
    Kind kind() const;
    // Twips; empty for no picture.
    QSizeF size() const;
    // The file name it was read from, without the folder.
    QString name() const;
    // A raster picture's image; a null image for the other kinds.
    QImage image() const;

    // Draws the whole picture into `target` (the painter's units), scaled
    // to it.
    void draw(QPainter &painter, const QRectF &target) const;
    // The picture as an image of that many pixels (a raster image scaled,
    // an SVG drawing rendered on white).
    QImage toImage(QSize pixels) const;
    // The picture drawn with the AND of its colours and the page's, as an
    // image that darkens what lies under it when drawn over it: its white
    // leaves the page as it is, a grey g multiplies the page by g. Exact for
    // grey pictures (the marks); a coloured one is exact over white.
    QImage darkening(QSize pixels) const;
    // The darkening to draw over `drawn` device pixels: a raster picture at
    // its own pixels (the painter stretches them, as on paper), a drawing
    // rendered at the pixels it takes.
    QImage darkeningToDraw(QSizeF drawn) const;

    // Both refer to the same loaded picture.
    bool operator==(const Picture &other) const { return d == other.d; }

private:
    struct Data;
    std::shared_ptr<const Data> d;
};

// The physical size in twips of an SVG document's root element (its width
// and height, or its view box in px when they are missing or relative);
// empty when it has none or is no SVG document.
QV_EXPORT QSizeF svgPhysicalSize(const QByteArray &svg);

} // namespace qv::printer
