// Pictures are told apart by their content, not their name: a document whose
// root element is <svg> is a drawing, anything else goes to Qt's image
// readers. Sizes are checked before anything is drawn, so a picture that
// claims to be a mile wide is refused when it is read, not when it prints.
//
// QtSvg lays its text out and hands the painter glyph runs, which the PDF
// engine can only write as outlines: a page image's labels cost a third of a
// second and over a megabyte a page. A drawing whose text is all plain (a
// <text> of characters only, placed by x and y, outside any transform, with
// a whole font size in user units) is therefore drawn as the drawing without
// its text, then its texts with QPainter::drawText, which every engine
// writes as text: the same page, as text a reader can search, over the
// shapes. Any other drawing goes to QtSvg whole.
#include "platform/printer/picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QSet>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

#include "platform/core/regularfile.h"
#include "platform/core/vberror.h"
#include "platform/printer/printererrors.h"
#include "platform/printer/printfont.h"

namespace qv::printer {

namespace {

struct PlainText
{
    QPointF at; // the baseline's start, in the view box
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment anchor = Qt::AlignLeft;
};

} // namespace

struct Picture::Data
{
    Kind kind = Kind::None;
    QString name;
    QSizeF twips;
    QImage image;                           // a raster picture
    std::unique_ptr<QSvgRenderer> renderer; // a drawing (without its plain texts)
    QRectF viewBox;
    QList<PlainText> texts;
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

QLatin1StringView attribute(const char *name)
{
    return QLatin1StringView(name);
}

// The plain texts of a drawing and the drawing without them; nothing when
// one of its texts is not plain.
struct SplitDrawing
{
    QByteArray shapes;
    QList<PlainText> texts;
};

std::optional<PlainText> plainText(const QXmlStreamAttributes &a, const QString &inheritedFamily)
{
    static const QSet<QString> known = {"x",          "y",           "font-size", "font-weight",
                                        "font-style", "text-anchor", "fill",      "font-family"};
    for (const QXmlStreamAttribute &each : a)
        if (!each.namespaceUri().isEmpty() || !known.contains(each.name().toString()))
            return std::nullopt;
    bool okX = false, okY = false, okSize = false;
    PlainText t;
    t.at = QPointF(a.value(attribute("x")).toDouble(&okX), a.value(attribute("y")).toDouble(&okY));
    const double size = a.value(attribute("font-size")).toDouble(&okSize);
    if (!okX || !okY || !okSize || size < 1 || size > 100000 || size != std::floor(size))
        return std::nullopt;
    const QString family =
        a.hasAttribute(attribute("font-family")) ? a.value(attribute("font-family")).toString() : inheritedFamily;
    t.font = QFont(substituteFamily(family.isEmpty() ? QStringLiteral("Liberation Sans") : family));
    t.font.setPixelSize(int(size));
    t.font.setHintingPreference(QFont::PreferNoHinting);
    const QStringView weight = a.value(attribute("font-weight"));
    if (weight == u"bold" || weight.toInt() >= 600)
        t.font.setBold(true);
    else if (!weight.isEmpty() && weight != u"normal")
        return std::nullopt;
    const QStringView style = a.value(attribute("font-style"));
    if (style == u"italic" || style == u"oblique")
        t.font.setItalic(true);
    else if (!style.isEmpty() && style != u"normal")
        return std::nullopt;
    const QStringView anchor = a.value(attribute("text-anchor"));
    if (anchor == u"middle")
        t.anchor = Qt::AlignHCenter;
    else if (anchor == u"end")
        t.anchor = Qt::AlignRight;
    else if (!anchor.isEmpty() && anchor != u"start")
        return std::nullopt;
    const QStringView fill = a.value(attribute("fill"));
    t.color = fill.isEmpty() ? QColor(Qt::black) : QColor::fromString(fill);
    if (!t.color.isValid())
        return std::nullopt;
    return t;
}

std::optional<SplitDrawing> splitDrawing(const QByteArray &data)
{
    const QString svg = QString::fromUtf8(data);
    QXmlStreamReader xml(svg);
    SplitDrawing out;
    QList<std::pair<qsizetype, qsizetype>> cuts; // the texts' places in the document
    QList<bool> transformed;                     // of each open element: it changes what a text inside it looks like
    QString family;
    std::optional<PlainText> open;
    qsizetype openStart = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open)
                return std::nullopt; // a text with elements in it
            const QXmlStreamAttributes a = xml.attributes();
            const bool inherited = !transformed.isEmpty() && transformed.last();
            if (transformed.isEmpty()) {
                // The root may give the family; anything else it gives (a
                // fill, a font size, a style) would reach the texts.
                static const QSet<QString> root = {"width", "height", "viewBox", "font-family", "version", "id"};
                for (const QXmlStreamAttribute &each : a)
                    if (!each.namespaceUri().isEmpty() || !root.contains(each.name().toString()))
                        return std::nullopt;
                family = a.value(attribute("font-family")).toString();
            }
            // A text is plain only under the root and groups that set
            // nothing on it; other shapes may sit anywhere.
            const bool plainGroup =
                xml.name() == u"g" && (a.isEmpty() || (a.size() == 1 && a.hasAttribute(attribute("id"))));
            transformed.append(inherited || (!transformed.isEmpty() && !plainGroup));
            if (xml.name() == u"text") {
                if (inherited || xml.namespaceUri() != u"http://www.w3.org/2000/svg")
                    return std::nullopt;
                open = plainText(a, family);
                if (!open)
                    return std::nullopt;
                openStart = svg.lastIndexOf(QLatin1StringView("<text"), xml.characterOffset());
                if (openStart < 0)
                    return std::nullopt;
            } else if (xml.name() == u"tspan" || xml.name() == u"textArea" || xml.name() == u"style") {
                return std::nullopt;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (open)
                open->text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!transformed.isEmpty())
                transformed.removeLast();
            if (open) {
                open->text = open->text.simplified();
                out.texts.append(*open);
                cuts.append({openStart, xml.characterOffset()});
                open.reset();
            }
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::DTD: return std::nullopt;
        default: break;
        }
    }
    if (xml.hasError() || out.texts.isEmpty())
        return std::nullopt;
    QString shapes;
    qsizetype from = 0;
    for (const auto &[start, end] : cuts) {
        shapes += QStringView(svg).mid(from, start - from);
        from = end;
    }
    shapes += QStringView(svg).mid(from);
    out.shapes = shapes.toUtf8();
    return out;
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
    int error = 0;
    const std::optional<QByteArray> data = regularfile::read(path, maxBytes, &error, regularfile::Link::Refuse);
    if (!data) {
        switch (error) {
        case ENOENT:
        case ENOTDIR: throw VbError(Failure::FileNotFound, path);
        case ELOOP:
        case EINVAL: throw VbError(Failure::PathFileAccess, path);
        case EFBIG: throw errors::invalidPicture(QStringLiteral("'%1' pasa de %2 bytes").arg(path).arg(maxBytes));
        default: throw VbError::ofFileError(error);
        }
    }
    return fromData(*data, QFileInfo(path).fileName());
}

Picture Picture::fromData(const QByteArray &data, const QString &name)
{
    auto d = std::make_shared<Data>();
    d->name = name;
    if (const std::optional<QXmlStreamAttributes> root = svgRoot(data)) {
        d->twips = sizeOfRoot(*root);
        if (!plausible(d->twips))
            throw errors::invalidPicture(QStringLiteral("'%1' no tiene un tamaño").arg(name));
        std::optional<SplitDrawing> split = splitDrawing(data);
        d->renderer = std::make_unique<QSvgRenderer>(split ? split->shapes : data);
        if (!d->renderer->isValid())
            throw errors::invalidPicture(name);
        d->viewBox = d->renderer->viewBoxF();
        if (split && !d->viewBox.isEmpty())
            d->texts = std::move(split->texts);
        else if (split)
            d->renderer = std::make_unique<QSvgRenderer>(data);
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
    if (d->kind != Kind::Vector) {
        painter.drawImage(target, d->image);
        return;
    }
    d->renderer->render(&painter, target);
    if (d->texts.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    const double sx = target.width() / d->viewBox.width(), sy = target.height() / d->viewBox.height();
    painter.scale(sx, sy);
    painter.translate(-d->viewBox.topLeft());
    // Glyphs are drawn as text only at one scale both ways (a page image at
    // its own size); stretched, Qt's glyph cache can be handed glyphs of no
    // height, so the texts are filled as outlines then.
    const bool uniform = std::abs(sx - sy) <= 0.01 * std::max(std::abs(sx), std::abs(sy));
    for (const PlainText &t : d->texts) {
        QPointF at = t.at;
        if (t.anchor != Qt::AlignLeft) {
            const double width = QFontMetricsF(t.font).horizontalAdvance(t.text);
            at.rx() -= t.anchor == Qt::AlignHCenter ? width / 2 : width;
        }
        if (uniform) {
            painter.setFont(t.font);
            painter.setPen(t.color);
            painter.drawText(at, t.text);
        } else {
            QPainterPath outline;
            outline.addText(at, t.font, t.text);
            painter.fillPath(outline, t.color);
        }
    }
    painter.restore();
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
