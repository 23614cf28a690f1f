// Pictures are told apart by their content, not their name: a document whose
// root element is <svg> is a drawing, anything else goes to Qt's image
// readers. Sizes are checked before anything is drawn, so a picture that
// claims to be a mile wide is refused when it is read, not when it prints.
#include "platform/printer/picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

#include "platform/core/readfile.h"
#include "platform/core/vberror.h"
#include "platform/printer/printererrors.h"

namespace qv::printer {

struct Picture::Data
{
    Kind kind = Kind::None;
    QString name;
    QSizeF twips;
    QImage image;                           // a raster picture
    std::unique_ptr<QSvgRenderer> renderer; // a drawing
    // The last darkening made: the marks are drawn several times a page.
    mutable QImage dark;
};

namespace {

constexpr double kTwipsPerPx = 15; // 96 px to the inch
// A raster picture is at most this many pixels (a full page at 600 dpi is
// 35 million).
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

std::optional<double> lengthInTwips(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)\s*(px|pt|pc|mm|cm|in)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    double perUnit = kTwipsPerPx;
    if (unit == u"in")
        perUnit = 1440;
    else if (unit == u"cm")
        perUnit = 1440 / 2.54;
    else if (unit == u"mm")
        perUnit = 1440 / 25.4;
    else if (unit == u"pt")
        perUnit = 20;
    else if (unit == u"pc")
        perUnit = 240;
    return value * perUnit;
}

bool plausible(const QSizeF &twips)
{
    return std::isfinite(twips.width()) && std::isfinite(twips.height()) && twips.width() > 0 && twips.height() > 0 &&
           twips.width() <= Picture::kMaxSideTwips && twips.height() <= Picture::kMaxSideTwips;
}

// The root element's attributes, or nothing when the root is no <svg>.
std::optional<QXmlStreamAttributes> svgRoot(const QByteArray &data)
{
    // Cheap refusal of what cannot be XML, so raster files never meet the
    // XML reader.
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && QChar::isSpace(uchar(data[i])))
        ++i;
    if (i >= data.size() || data[i] != '<')
        return std::nullopt;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() != u"svg")
                return std::nullopt;
            return xml.attributes();
        }
    }
    return std::nullopt;
}

QSizeF sizeOfRoot(const QXmlStreamAttributes &root)
{
    const std::optional<double> width = lengthInTwips(root.value(QLatin1StringView("width")));
    const std::optional<double> height = lengthInTwips(root.value(QLatin1StringView("height")));
    if (width && height)
        return {*width, *height};
    const QStringList box = root.value(QLatin1StringView("viewBox"))
                                .toString()
                                .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (box.size() != 4)
        return {};
    bool okW = false, okH = false;
    const double w = box[2].toDouble(&okW), h = box[3].toDouble(&okH);
    if (!okW || !okH)
        return {};
    // One side given, the other from the view box's proportions.
    if (width && w > 0)
        return {*width, *width * h / w};
    if (height && h > 0)
        return {*height * w / h, *height};
    return {w * kTwipsPerPx, h * kTwipsPerPx};
}

double dotsPerInch(const QImage &image)
{
    // Files give whole dots per inch (72, 96, 200, 300); their metres round.
    const double dpi = std::round(image.dotsPerMeterX() * 0.0254);
    return dpi >= 1 ? dpi : 96;
}

QSizeF rasterTwips(const QImage &image)
{
    const double dpi = dotsPerInch(image);
    return {image.width() * 1440.0 / dpi, image.height() * 1440.0 / dpi};
}

} // namespace

QSizeF svgPhysicalSize(const QByteArray &svg)
{
    const std::optional<QXmlStreamAttributes> root = svgRoot(svg);
    return root ? sizeOfRoot(*root) : QSizeF();
}

Picture Picture::load(const QString &path, qint64 maxBytes)
{
    QByteArray data;
    int error = 0;
    switch (readRegularFile(path, maxBytes, &data, &error)) {
    case ReadFileResult::Read: break;
    case ReadFileResult::Missing: throw VbError(Failure::FileNotFound, path);
    case ReadFileResult::NotRegular: throw VbError(Failure::PathFileAccess, path);
    case ReadFileResult::TooLarge:
        throw errors::invalidPicture(QStringLiteral("'%1' pasa de %2 bytes").arg(path).arg(maxBytes));
    case ReadFileResult::Failed: throw VbError::ofFileError(error);
    }
    return fromData(data, QFileInfo(path).fileName());
}

Picture Picture::fromData(const QByteArray &data, const QString &name)
{
    auto d = std::make_shared<Data>();
    d->name = name;
    if (const std::optional<QXmlStreamAttributes> root = svgRoot(data)) {
        d->twips = sizeOfRoot(*root);
        if (!plausible(d->twips))
            throw errors::invalidPicture(QStringLiteral("'%1' no tiene un tamaño").arg(name));
        d->renderer = std::make_unique<QSvgRenderer>(data);
        if (!d->renderer->isValid())
            throw errors::invalidPicture(name);
        d->kind = Kind::Vector;
    } else {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize announced = reader.size();
        if (announced.isValid() && qint64(announced.width()) * announced.height() > kMaxPixels)
            throw errors::invalidPicture(QStringLiteral("'%1' es demasiado grande").arg(name));
        d->image = reader.read();
        if (d->image.isNull())
            throw errors::invalidPicture(name);
        d->twips = rasterTwips(d->image);
        if (qint64(d->image.width()) * d->image.height() > kMaxPixels || !plausible(d->twips))
            throw errors::invalidPicture(QStringLiteral("'%1' es demasiado grande").arg(name));
        d->kind = Kind::Raster;
    }
    Picture p;
    p.d = std::move(d);
    return p;
}

Picture Picture::fromImage(const QImage &image, const QString &name)
{
    Picture p;
    if (image.isNull())
        return p;
    auto d = std::make_shared<Data>();
    d->kind = Kind::Raster;
    d->name = name;
    d->image = image;
    d->twips = rasterTwips(image);
    p.d = std::move(d);
    return p;
}

Picture::Kind Picture::kind() const
{
    return d ? d->kind : Kind::None;
}

QSizeF Picture::size() const
{
    return d ? d->twips : QSizeF();
}

QString Picture::name() const
{
    return d ? d->name : QString();
}

QImage Picture::image() const
{
    return d ? d->image : QImage();
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (!d)
        return;
    if (d->kind == Kind::Vector)
        d->renderer->render(&painter, target);
    else
        painter.drawImage(target, d->image);
}

QImage Picture::toImage(QSize pixels) const
{
    if (!d || pixels.isEmpty())
        return {};
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pixels != d->image.size());
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return out;
}

QImage Picture::darkeningToDraw(QSizeF drawn) const
{
    if (kind() == Kind::Raster)
        return darkening(d->image.size());
    return darkening(QSize(qMax(1, qRound(drawn.width())), qMax(1, qRound(drawn.height()))));
}

QImage Picture::darkening(QSize pixels) const
{
    if (!d || pixels.isEmpty())
        return {};
    if (d->dark.size() == pixels)
        return d->dark;
    const QImage source = toImage(pixels).convertToFormat(QImage::Format_RGB32);
    QImage dark(pixels, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(dark.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Over white the result must be the picture; over anything a grey
            // g must multiply by g: black at 1 - g, tinted by what is above
            // the darkest channel.
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            const int low = std::min({r, g, b});
            const int alpha = 255 - low;
            if (alpha == 0) {
                out[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto tint = [&](int c) { return (c - low) * 255 / alpha; };
            out[x] = qRgba(tint(r), tint(g), tint(b), alpha);
        }
    }
    d->dark = dark;
    return dark;
}

} // namespace qv::printer
