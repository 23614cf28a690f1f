// The font map and the cache of resolved fonts. Metrics come from a reference
// device of 1440 dots per inch, so one device unit is one twip and lines are
// as high on the PDF, the printer and the recorder.
#include "platform/printer/printfont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace qv::printer {
namespace {

// Resolves a requested font name to an installed family, builds the Qt font and measures it in
// twips. resolveFont() looks in the cache first and calls build() on a miss, which consults the
// font map. Any change to the map clears the cache and raises the generation number, by which
// holders of a resolved font know to ask again.
struct Substitute
{
    QString windowsName; // canonical spelling, read back while available
    QString family;
    bool condensed = false;
    bool forceBold = false;
};

QList<Substitute> shippedMap()
{
    return {
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Impact"), QStringLiteral("DejaVu Sans"), true, true},
    };
}

QList<Substitute> &fontMap()
{
    static QList<Substitute> map = shippedMap();
    return map;
}

quint64 &generation()
{
    static quint64 value = 1;
    return value;
}

// Ignores case, and returns null for a name without a substitute. The pointer leads into the map's
// own storage, so use it before the map changes.
const Substitute *findSubstitute(const QString &name)
{
    for (const Substitute &s : fontMap())
        if (s.windowsName.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// One pixel here is 1/1440 inch, so metrics need no conversion: a 10 point font has an em of 200
// units, which is 200 twips. The image is never drawn on.
const QImage &twipsDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        // 1440 dpi in dots per metre, rounded so that Qt reads back 1440.
        i.setDotsPerMeterX(56693);
        i.setDotsPerMeterY(56693);
        return i;
    }();
    return image;
}

struct Key
{
    QString name;
    double points;
    bool bold;
    // Names compare with case, unlike in the map, so "arial" and "Arial" get separate entries that
    // resolve to the same family.
    bool operator==(const Key &o) const { return points == o.points && bold == o.bold && name == o.name; }
};

size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.points, k.bold);
}

struct Cache
{
    QHash<Key, std::shared_ptr<const PrinterFont>> fonts;
    quint64 serial = 0;
};

Cache &cache()
{
    static Cache c;
    return c;
}

std::shared_ptr<const PrinterFont> build(const QString &name, double points, bool bold)
{
    auto f = std::make_shared<PrinterFont>();
    const Substitute *s = findSubstitute(name);
    QFont font(s ? s->family : name);
    font.setPointSizeF(points);
    // Impact is drawn bold even when bold was not asked for, while the bold field below records
    // only the request.
    font.setBold(bold || (s && s->forceBold));
    if (s && s->condensed)
        font.setStretch(QFont::Condensed);
    // Exact glyph positions: what is measured is what is drawn.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo info(font);
    f->family = info.family();
    // Qt silently picks another family when the wanted one is missing, so the family really used
    // is compared with the substitute. If they differ, or the name has no substitute, the name
    // read back is the family Qt chose.
    const bool available = s && info.family().compare(s->family, Qt::CaseInsensitive) == 0;
    f->name = available ? s->windowsName : info.family();
    const QFontMetricsF metrics(font, &twipsDevice());
    f->ascent = metrics.ascent();
    f->height = metrics.ascent() + metrics.descent();
    f->font = font;
    f->points = points;
    f->bold = bold;
    // The counter survives clearing the cache, so a font built again never reuses an earlier
    // serial.
    f->serial = ++cache().serial;
    return f;
}

} // namespace

// Measures on the same device as build(), so widths and heights share one unit.
double textWidth(const PrinterFont &font, const QString &text)
{
    return QFontMetricsF(font.font, &twipsDevice()).horizontalAdvance(text);
}

// The caller shares ownership, so a font in use outlives a cleared cache.
std::shared_ptr<const PrinterFont> resolveFont(const QString &name, double points, bool bold)
{
    auto &fonts = cache().fonts;
    const Key key{name, points, bold};
    auto it = fonts.constFind(key);
    if (it != fonts.constEnd())
        return *it;
    auto f = build(name, points, bold);
    fonts.insert(key, f);
    return f;
}

QString substituteFamily(const QString &windowsName)
{
    const Substitute *s = findSubstitute(windowsName);
    return s ? s->family : windowsName;
}

void setFontSubstitute(const QString &windowsName, const QString &family)
{
    auto &map = fontMap();
    for (Substitute &s : map)
        if (s.windowsName.compare(windowsName, Qt::CaseInsensitive) == 0) {
            // Keeps the map's spelling of the name but drops the condensed and bold flags, which
            // were meant for the former family.
            s = {s.windowsName, family};
            cache().fonts.clear();
            ++generation();
            return;
        }
    map.append({windowsName, family});
    cache().fonts.clear();
    ++generation();
}

void resetFontSubstitutes()
{
    fontMap() = shippedMap();
    // Cached fonts were built from the old map and would otherwise still be handed out.
    cache().fonts.clear();
    ++generation();
}

quint64 fontMapGeneration()
{
    return generation();
}

} // namespace qv::printer
