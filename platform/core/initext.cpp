// One pass over the bytes finds the lines and indexes sections and keys by
// their case-folded names; only names are decoded while parsing, values when
// they are read. Windows-1252 is one byte per character, so blanks, "[",
// "]", ";" and "=" are found on the bytes themselves.
#include "platform/core/initext.h"

#include "platform/core/codec.h"

namespace qv::ini {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QString decoded(const char *data, qsizetype size)
{
    return codec::fromAnsi(QByteArray::fromRawData(data, size));
}

QString folded(const QString &name)
{
    return trimmed(name).toCaseFolded();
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
    qsizetype a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return s.sliced(a, b - a).toString();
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
            // Only the first section of a name is ever read or written.
            const QString name = section.name.toCaseFolded();
            if (!m_firstSection.contains(name))
                m_firstSection.insert(name, m_sections.size());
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
        Key key{decoded(data + a, nameEnd - a), index, valueStart, b - valueStart};
        const QString name = key.name.toCaseFolded();
        if (!current->firstKey.contains(name))
            current->firstKey.insert(name, current->keys.size());
        current->keys.append(std::move(key));
    }
    if (current)
        current->end = m_lines.size();
}

const Section *IniText::section(const QString &name) const
{
    auto it = m_firstSection.constFind(folded(name));
    return it == m_firstSection.constEnd() ? nullptr : &m_sections[*it];
}

const Key *IniText::key(const Section &section, const QString &name) const
{
    auto it = section.firstKey.constFind(folded(name));
    return it == section.firstKey.constEnd() ? nullptr : &section.keys[*it];
}

QString IniText::value(const Key &key) const
{
    return decoded(m_bytes.constData() + key.valueStart, key.valueLength);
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

QByteArray IniText::withoutKey(const QString &section, const QString &key) const
{
    const Section *s = this->section(section);
    const Key *k = s ? this->key(*s, key) : nullptr;
    if (!k)
        return m_bytes;
    const qsizetype start = m_lines[k->line].start;
    return spliced(start, endOf(k->line) - start, {});
}

QByteArray IniText::withoutSection(const QString &section) const
{
    const Section *s = this->section(section);
    if (!s)
        return m_bytes;
    const qsizetype start = m_lines[s->header].start;
    return spliced(start, endOf(s->end - 1) - start, {});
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
