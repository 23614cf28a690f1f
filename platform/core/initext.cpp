// One pass over the bytes finds the lines and indexes sections and keys by
// the hash of their case-folded names; names and values are decoded once, so
// a read shares them. Windows-1252 is one byte per character, so blanks, "[",
// "]", ";" and "=" are found on the bytes themselves.
#include "platform/core/initext.h"

#include <QHash>
#include <QHashFunctions>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include "platform/core/codec.h"

namespace qv::ini {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QStringView trimmedView(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return s.sliced(a, b - a);
}

QString decoded(const char *data, qsizetype size)
{
    return codec::fromAnsi(QByteArray::fromRawData(data, size));
}

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Up to four units of a name (n from 1 to 4) as one word, the missing ones
// zero.
Q_ALWAYS_INLINE quint64 unitsWord(const char16_t *s, qsizetype n)
{
    char16_t units[4] = {};
    switch (n) {
    case 4: std::memcpy(units, s, sizeof units); break;
    case 3: units[2] = s[2]; [[fallthrough]];
    case 2: units[1] = s[1]; [[fallthrough]];
    default: units[0] = s[0];
    }
    quint64 word;
    std::memcpy(&word, units, sizeof word);
    return word;
}

// The word with each unit case-folded as folded() folds it. Four ASCII
// units fold at once: each from "A" to "Z" gets 0x20 added, without a carry
// into the next.
Q_ALWAYS_INLINE quint64 foldedWord(quint64 word)
{
    constexpr quint64 kLanes = 0x0001000100010001ull;
    if (!(word & (kLanes * 0xFF80))) {
        const quint64 fromA = word + kLanes * (0x80 - 'A');
        const quint64 pastZ = word + kLanes * (0x80 - 'Z' - 1);
        return word + ((fromA & ~pastZ & (kLanes * 0x80)) >> 2);
    }
    char16_t units[4];
    std::memcpy(units, &word, sizeof units);
    for (char16_t &unit : units)
        unit = folded(unit);
    std::memcpy(&word, units, sizeof word);
    return word;
}

// The hash of a name as names compare (each unit case-folded), four units
// at a time, from a seed of the process so that the table's layout differs
// from run to run.
size_t foldedHash(QStringView name)
{
    static const size_t seed = QHashSeed::globalSeed();
    const char16_t *s = name.utf16();
    const qsizetype n = name.size();
    quint64 h = (seed ^ 0xCBF29CE484222325ull) + quint64(n);
    for (qsizetype i = 0; i < n; i += 4) {
        h = (h ^ foldedWord(unitsWord(s + i, std::min<qsizetype>(n - i, 4)))) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return size_t(h ^ (h >> 32));
}

size_t keyHash(size_t nameHash, qsizetype section)
{
    return nameHash ^ (size_t(section + 1) * 0x9E3779B97F4A7C15ull);
}

// Equal without regard to case, each unit folded as foldedHash folds it.
bool sameName(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype m = std::min<qsizetype>(n - i, 4);
        const quint64 x = unitsWord(a.utf16() + i, m), y = unitsWord(b.utf16() + i, m);
        if (x != y && foldedWord(x) != foldedWord(y))
            return false;
    }
    return true;
}

QList<qint32> emptySlots(qsizetype entries)
{
    qsizetype size = 8;
    while (size < entries * 2)
        size *= 2;
    return QList<qint32>(size, 0);
}

// Probes from the hash to the slot that holds an entry `matches` accepts, or
// to the free slot where it would go.
template <class Matches> qsizetype probe(const QList<qint32> &table, size_t hash, Matches matches)
{
    const size_t mask = size_t(table.size()) - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
        if (table[qsizetype(i)] == 0 || matches(table[qsizetype(i)] - 1))
            return qsizetype(i);
}

bool breaksLines(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool withinCodePage(const QString &text)
{
    return codec::fromAnsi(codec::toAnsi(text)) == text;
}

} // namespace

QString trimmed(QStringView s)
{
    return trimmedView(s).toString();
}

IniText::IniText(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype stop = pos;
        while (stop < size && data[stop] != '\r' && data[stop] != '\n')
            ++stop;
        Line line{pos, stop - pos, 0};
        if (stop < size)
            line.endLength = data[stop] == '\r' && stop + 1 < size && data[stop + 1] == '\n' ? 2 : 1;
        const qsizetype index = m_lines.size();
        m_lines.append(line);
        pos = stop + line.endLength;

        qsizetype a = line.start, b = line.start + line.length;
        while (a < b && isBlank(data[a]))
            ++a;
        while (b > a && isBlank(data[b - 1]))
            --b;
        if (a == b)
            continue;
        if (data[a] == '[') {
            if (current)
                current->end = index;
            qsizetype close = a + 1;
            while (close < b && data[close] != ']')
                ++close;
            Section section;
            section.name = trimmed(decoded(data + a + 1, close - a - 1));
            section.header = index;
            section.lastFilled = index;
            section.firstKey = m_keys.size();
            section.hash = foldedHash(section.name);
            m_sections.append(std::move(section));
            current = &m_sections.last();
            continue;
        }
        if (!current)
            continue; // lines before the first section belong to none
        current->lastFilled = index;
        if (data[a] == ';')
            continue;
        qsizetype eq = a;
        while (eq < b && data[eq] != '=')
            ++eq;
        if (eq == b || eq == a)
            continue; // no "=", or no name before it
        qsizetype nameEnd = eq;
        while (nameEnd > a && isBlank(data[nameEnd - 1]))
            --nameEnd;
        qsizetype valueStart = eq + 1;
        while (valueStart < b && isBlank(data[valueStart]))
            ++valueStart;
        Key key{decoded(data + a, nameEnd - a), m_sections.size() - 1, decoded(data + valueStart, b - valueStart),
                index, 0};
        key.hash = keyHash(foldedHash(key.name), key.section);
        m_keys.append(std::move(key));
        ++current->keyCount;
    }
    if (current)
        current->end = m_lines.size();
    index();
}

void IniText::index()
{
    // Only the first section of a name, and the first key of a name in it,
    // is ever read or written.
    m_sectionSlots = emptySlots(m_sections.size());
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const Section &s = m_sections[i];
        qint32 &slot = m_sectionSlots[probe(m_sectionSlots, s.hash, [&](qint32 other) {
            return m_sections[other].hash == s.hash && sameName(m_sections[other].name, s.name);
        })];
        if (slot == 0)
            slot = qint32(i + 1);
    }
    m_keySlots = emptySlots(m_keys.size());
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const Key &k = m_keys[i];
        qint32 &slot = m_keySlots[probe(m_keySlots, k.hash, [&](qint32 other) {
            const Key &o = m_keys[other];
            return o.hash == k.hash && o.section == k.section && sameName(o.name, k.name);
        })];
        if (slot == 0)
            slot = qint32(i + 1);
    }
}

const Section *IniText::section(QStringView name) const
{
    const QStringView wanted = trimmedView(name);
    const size_t hash = foldedHash(wanted);
    if (m_sectionSlots.isEmpty())
        return nullptr;
    const qint32 found = m_sectionSlots[probe(m_sectionSlots, hash, [&](qint32 i) {
        return m_sections[i].hash == hash && sameName(m_sections[i].name, wanted);
    })];
    return found ? &m_sections[found - 1] : nullptr;
}

const Key *IniText::key(const Section &section, QStringView name) const
{
    const QStringView wanted = trimmedView(name);
    const qsizetype sectionIndex = &section - m_sections.constData();
    const size_t hash = keyHash(foldedHash(wanted), sectionIndex);
    if (m_keySlots.isEmpty())
        return nullptr;
    const qint32 found = m_keySlots[probe(m_keySlots, hash, [&](qint32 i) {
        const Key &k = m_keys[i];
        return k.hash == hash && k.section == sectionIndex && sameName(k.name, wanted);
    })];
    return found ? &m_keys[found - 1] : nullptr;
}

qsizetype IniText::endOf(qsizetype line) const
{
    const Line &l = m_lines[line];
    return l.start + l.length + l.endLength;
}

QByteArray IniText::spliced(qsizetype at, qsizetype removed, const QByteArray &inserted) const
{
    QByteArray out;
    out.reserve(m_bytes.size() - removed + inserted.size());
    out.append(m_bytes.constData(), at);
    out.append(inserted);
    out.append(m_bytes.constData() + at + removed, m_bytes.size() - at - removed);
    return out;
}

QByteArray IniText::withValue(const QString &section, const QString &key, const QString &value) const
{
    const QString sectionName = trimmed(section);
    const QString keyName = trimmed(key);
    const Section *s = this->section(sectionName);
    if (!s) {
        QByteArray added = codec::toAnsi(u'[' + sectionName + QStringLiteral("]\r\n") + keyName + u'=' + value +
                                         QStringLiteral("\r\n"));
        // The line before a new one needs a line end of its own.
        if (!m_lines.isEmpty() && m_lines.last().endLength == 0)
            added.prepend("\r\n");
        return spliced(m_bytes.size(), 0, added);
    }
    if (const Key *k = this->key(*s, keyName)) {
        // The key keeps the spelling it has in the file.
        const Line &line = m_lines[k->line];
        return spliced(line.start, line.length, codec::toAnsi(k->name + u'=' + value));
    }
    QByteArray added = codec::toAnsi(keyName + u'=' + value + QStringLiteral("\r\n"));
    if (m_lines[s->lastFilled].endLength == 0)
        added.prepend("\r\n");
    return spliced(endOf(s->lastFilled), 0, added);
}

QByteArray IniText::withValues(const QList<profile::KeyValue> &values) const
{
    // Each entry becomes a splice of the original bytes: a line replaced, a
    // key added after its section's last filled line, or a new section at
    // the end; applied in order of position, and at one position in the order
    // of the list, they give what one withValue after another gives.
    struct Splice
    {
        qsizetype at, removed;
        QByteArray inserted;
    };
    QList<Splice> splices;
    QHash<qsizetype, qsizetype> replaced; // line to its splice
    // Keys not in the file, by section in the order first given; a key given
    // again takes its last value (found by a scan while a section has few
    // keys, by a hash of folded names beyond).
    struct Added
    {
        QString section;
        QStringList keys, values;
        QHash<QString, qsizetype> index;
        qsizetype at = -1; // for a section in the file: where its new keys go
        bool endsLine = true;
    };
    QList<Added> added;
    QHash<QString, qsizetype> addedIndex;
    // Lists name one section for many keys in a row: it is looked up once.
    const QString *lastSection = nullptr;
    QString sectionName;
    const Section *s = nullptr;
    qsizetype current = -1;
    for (const profile::KeyValue &v : values) {
        if (!lastSection || v.section != *lastSection) {
            lastSection = &v.section;
            sectionName = trimmed(v.section);
            s = section(sectionName);
            current = -1;
        }
        const QString keyName = trimmed(v.key);
        if (s) {
            if (const Key *k = key(*s, keyName)) {
                const Line &line = m_lines[k->line];
                const QByteArray text = codec::toAnsi(k->name + u'=' + v.value);
                if (const auto it = replaced.constFind(k->line); it != replaced.constEnd()) {
                    splices[*it].inserted = text;
                } else {
                    replaced.insert(k->line, splices.size());
                    splices.append({line.start, line.length, text});
                }
                continue;
            }
        }
        if (current < 0) {
            const QString folded = sectionName.toCaseFolded();
            auto found = addedIndex.constFind(folded);
            if (found == addedIndex.constEnd()) {
                Added a;
                a.section = sectionName;
                if (s) {
                    a.at = endOf(s->lastFilled);
                    a.endsLine = m_lines[s->lastFilled].endLength != 0;
                }
                found = addedIndex.insert(folded, added.size());
                added.append(std::move(a));
            }
            current = *found;
        }
        Added &a = added[current];
        qsizetype same = -1;
        constexpr qsizetype kScan = 32;
        if (a.keys.size() <= kScan) {
            for (qsizetype i = 0; i < a.keys.size(); ++i)
                if (a.keys[i].compare(keyName, Qt::CaseInsensitive) == 0) {
                    same = i;
                    break;
                }
        } else {
            if (a.index.isEmpty())
                for (qsizetype i = 0; i < a.keys.size(); ++i)
                    a.index.insert(a.keys[i].toCaseFolded(), i);
            same = a.index.value(keyName.toCaseFolded(), -1);
        }
        if (same >= 0) {
            a.values[same] = v.value;
            continue;
        }
        if (!a.index.isEmpty())
            a.index.insert(keyName.toCaseFolded(), a.keys.size());
        a.keys.append(keyName);
        a.values.append(v.value);
    }
    QString tail;
    bool endEnded = m_lines.isEmpty() || m_lines.last().endLength != 0;
    for (const Added &a : added) {
        QString text;
        QString &into = a.at < 0 ? tail : text;
        if (a.at < 0)
            into += u'[' + a.section + QStringLiteral("]\r\n");
        for (qsizetype i = 0; i < a.keys.size(); ++i) {
            into += a.keys[i];
            into += u'=';
            into += a.values[i];
            into += QStringLiteral("\r\n");
        }
        if (a.at >= 0) {
            QByteArray bytes = codec::toAnsi(text);
            if (!a.endsLine)
                bytes.prepend("\r\n");
            if (a.at == m_bytes.size())
                endEnded = true;
            splices.append({a.at, 0, bytes});
        }
    }
    if (!tail.isEmpty()) {
        QByteArray bytes = codec::toAnsi(tail);
        // The line before a new one needs a line end of its own.
        if (!endEnded)
            bytes.prepend("\r\n");
        splices.append({m_bytes.size(), 0, bytes});
    }
    std::stable_sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.at < b.at; });
    QByteArray out;
    qsizetype size = m_bytes.size();
    for (const Splice &sp : splices)
        size += sp.inserted.size() - sp.removed;
    out.reserve(size);
    qsizetype from = 0;
    for (const Splice &sp : splices) {
        out.append(m_bytes.constData() + from, sp.at - from);
        out.append(sp.inserted);
        from = sp.at + sp.removed;
    }
    out.append(m_bytes.constData() + from, m_bytes.size() - from);
    return out;
}

QByteArray IniText::withoutLines(qsizetype first, qsizetype end) const
{
    const qsizetype start = m_lines[first].start;
    const qsizetype stop = endOf(end - 1);
    // A lone CR left just before an LF would make one line end of the two
    // and swallow the empty line that follows: that CR becomes CR LF.
    const bool joins = start > 0 && m_bytes[start - 1] == '\r' && stop < m_bytes.size() && m_bytes[stop] == '\n';
    return spliced(start, stop - start, joins ? QByteArray("\n") : QByteArray());
}

QByteArray IniText::withoutKey(const QString &section, const QString &key) const
{
    const Section *s = this->section(section);
    const Key *k = s ? this->key(*s, key) : nullptr;
    return k ? withoutLines(k->line, k->line + 1) : m_bytes;
}

QByteArray IniText::withoutSection(const QString &section) const
{
    const Section *s = this->section(section);
    return s ? withoutLines(s->header, s->end) : m_bytes;
}

bool acceptsWrite(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimmed(section);
    const QString keyName = trimmed(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    if (breaksLines(section) || breaksLines(key) || breaksLines(value))
        return false;
    if (sectionName.contains(u']') || keyName.contains(u'=') || keyName.startsWith(u'[') || keyName.startsWith(u';'))
        return false;
    // A name outside the code page would be written as "?" and never match.
    return withinCodePage(sectionName) && withinCodePage(keyName);
}

} // namespace qv::ini
