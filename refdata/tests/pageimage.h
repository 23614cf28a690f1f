// The page images as the print definitions' tests read them: an SVG drawn
// in twips, its size in points (its view box over 20), and the boxes by id
// where the values print.
#pragma once

#include <QFile>
#include <QMap>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QXmlStreamReader>

namespace refdata_tests {

struct PageImage
{
    QSizeF size; // twips
    QMap<QString, QRectF> boxes;
    bool read = false;
};

inline double twipsOf(QStringView length)
{
    static const QRegularExpression pt(QStringLiteral("^([0-9.]+)pt$"));
    const QRegularExpressionMatch m = pt.match(length);
    return m.hasMatch() ? m.captured(1).toDouble() * 20 : -1;
}

// The boxes of a page image by id, in the twips of its view box, which are
// the page's: its width and height in points are its view box over 20.
inline PageImage readImage(const QString &path)
{
    PageImage image;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return image;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            image.size =
                QSizeF(twipsOf(a.value(QLatin1StringView("width"))), twipsOf(a.value(QLatin1StringView("height"))));
            const QStringList box = a.value(QLatin1StringView("viewBox")).toString().split(u' ');
            if (box !=
                QStringList({"0", "0", QString::number(image.size.width()), QString::number(image.size.height())}))
                return image;
        } else if (xml.name() == u"rect" && a.hasAttribute(QLatin1StringView("id"))) {
            image.boxes.insert(a.value(QLatin1StringView("id")).toString(),
                               QRectF(a.value(QLatin1StringView("x")).toDouble(),
                                      a.value(QLatin1StringView("y")).toDouble(),
                                      a.value(QLatin1StringView("width")).toDouble(),
                                      a.value(QLatin1StringView("height")).toDouble()));
        }
    }
    image.read = !xml.hasError();
    return image;
}

} // namespace refdata_tests
