// INI files read and written line by line. A write changes only the line of
// its key (or adds lines); every other line keeps its exact bytes, line end
// included. Names compare without regard to case after trimming blanks.
#include "platform/core/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include "platform/core/codec.h"
#include "platform/core/paths.h"
#include "platform/core/system.h"

namespace qv::profile {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmed(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isSpace(s[a]))
        ++a;
    while (b > a && isSpace(s[b - 1]))
        --b;
    return s.sliced(a, b - a).toString();
}

bool same(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

struct Line
{
    QByteArray raw; // without its line end
    QByteArray end; // "\r\n", "\n" or "" for a last line without one
};

// What a line means.
struct Entry
{
    enum Kind { Other, Section, Key } kind = Other;
    QString name;
    QString value;
};

Entry parse(const Line &line)
{
    const QString text = trimmed(codec::fromAnsi(line.raw));
    Entry e;
    if (text.startsWith(u'[')) {
        qsizetype close = text.indexOf(u']');
        e.kind = Entry::Section;
        e.name = trimmed(QStringView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
    } else if (!text.startsWith(u';')) {
        qsizetype eq = text.indexOf(u'=');
        if (eq > 0) {
            e.kind = Entry::Key;
            e.name = trimmed(QStringView(text).left(eq));
            e.value = trimmed(QStringView(text).mid(eq + 1));
        }
    }
    return e;
}

struct IniFile
{
    QString path;
    bool exists = false;
    QList<Line> lines;

    static IniFile load(const QString &file)
    {
        IniFile ini;
        ini.path = resolveFile(file);
        QFile f(ini.path);
        if (ini.path.isEmpty() || !f.open(QIODevice::ReadOnly))
            return ini;
        ini.exists = true;
        const QByteArray bytes = f.readAll();
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype nl = bytes.indexOf('\n', start);
            Line line;
            if (nl < 0) {
                line.raw = bytes.mid(start);
                start = bytes.size();
            } else {
                line.raw = bytes.mid(start, nl - start);
                line.end = "\n";
                if (line.raw.endsWith('\r')) {
                    line.raw.chop(1);
                    line.end = "\r\n";
                }
                start = nl + 1;
            }
            ini.lines.append(line);
        }
        return ini;
    }

    // The line range [first, end) of a section's body, the header at first - 1.
    std::optional<std::pair<qsizetype, qsizetype>> section(const QString &name) const
    {
        const QString wanted = trimmed(name);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Entry e = parse(lines[i]);
            if (e.kind != Entry::Section || !same(e.name, wanted))
                continue;
            qsizetype end = i + 1;
            while (end < lines.size() && parse(lines[end]).kind != Entry::Section)
                ++end;
            return std::pair{i + 1, end};
        }
        return std::nullopt;
    }

    qsizetype key(qsizetype first, qsizetype end, const QString &name) const
    {
        const QString wanted = trimmed(name);
        for (qsizetype i = first; i < end; ++i) {
            Entry e = parse(lines[i]);
            if (e.kind == Entry::Key && same(e.name, wanted))
                return i;
        }
        return -1;
    }

    void insert(qsizetype at, const QString &text)
    {
        // The line before a new one needs a line end of its own.
        if (at > 0 && lines[at - 1].end.isEmpty())
            lines[at - 1].end = "\r\n";
        lines.insert(at, Line{codec::toAnsi(text), "\r\n"});
    }

    bool save() const
    {
        if (path.isEmpty())
            return false;
        // A read-only file refuses the write even for a user whom the
        // system would let through.
        QFileInfo info(path);
        if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
            return false;
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        for (const Line &line : lines) {
            out.write(line.raw);
            out.write(line.end);
        }
        return out.commit();
    }
};

// A name or value that would break the line structure of the file.
bool breaksLines(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString resolveFile(const QString &file)
{
    if (file.isEmpty())
        return {};
    QString path = paths::folderOf(file).isEmpty() ? paths::join(sys::windowsFolder(), file) : file;
    return paths::resolve(path);
}

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferSize)
{
    QString value = trimmed(defaultValue);
    const IniFile ini = IniFile::load(file);
    if (auto range = ini.section(section)) {
        qsizetype at = ini.key(range->first, range->second, key);
        if (at >= 0)
            value = unquoted(parse(ini.lines[at]).value);
    }
    return value.left(std::max(bufferSize - 1, 0));
}

int readInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    const IniFile ini = IniFile::load(file);
    auto range = ini.section(section);
    qsizetype at = range ? ini.key(range->first, range->second, key) : -1;
    if (at < 0)
        return defaultValue;
    const QString value = unquoted(parse(ini.lines[at]).value);
    if (value.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (value[0] == u'-' || value[0] == u'+')
        negative = value[i++] == u'-';
    qint64 n = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        n = std::min<qint64>(n * 10 + (value[i].unicode() - '0'), qint64(1) << 32);
    return int(negative ? -n : n);
}

QStringList keys(const QString &file, const QString &section)
{
    const IniFile ini = IniFile::load(file);
    QStringList out;
    if (auto range = ini.section(section))
        for (qsizetype i = range->first; i < range->second; ++i)
            if (Entry e = parse(ini.lines[i]); e.kind == Entry::Key)
                out.append(e.name);
    return out;
}

QStringList sections(const QString &file)
{
    const IniFile ini = IniFile::load(file);
    QStringList out;
    for (const Line &line : ini.lines)
        if (Entry e = parse(line); e.kind == Entry::Section)
            out.append(e.name);
    return out;
}

bool writeString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimmed(section);
    const QString keyName = trimmed(key);
    if (sectionName.isEmpty() || keyName.isEmpty() || breaksLines(section) || breaksLines(key) || breaksLines(value) ||
        keyName.contains(u'=') || sectionName.contains(u']'))
        return false;

    IniFile ini = IniFile::load(file);
    auto range = ini.section(sectionName);
    if (!range) {
        ini.insert(ini.lines.size(), u'[' + sectionName + u']');
        ini.insert(ini.lines.size(), keyName + u'=' + value);
        return ini.save();
    }
    qsizetype at = ini.key(range->first, range->second, keyName);
    if (at >= 0) {
        // The key keeps the spelling it has in the file.
        ini.lines[at].raw = codec::toAnsi(parse(ini.lines[at]).name + u'=' + value);
        return ini.save();
    }
    // After the last line of the section that is not blank.
    qsizetype insertAt = range->second;
    while (insertAt > range->first && trimmed(codec::fromAnsi(ini.lines[insertAt - 1].raw)).isEmpty())
        --insertAt;
    ini.insert(insertAt, keyName + u'=' + value);
    return ini.save();
}

bool deleteKey(const QString &file, const QString &section, const QString &key)
{
    IniFile ini = IniFile::load(file);
    auto range = ini.section(section);
    qsizetype at = range ? ini.key(range->first, range->second, key) : -1;
    if (at < 0)
        return true;
    ini.lines.removeAt(at);
    return ini.save();
}

bool deleteSection(const QString &file, const QString &section)
{
    IniFile ini = IniFile::load(file);
    auto range = ini.section(section);
    if (!range)
        return true;
    ini.lines.remove(range->first - 1, range->second - range->first + 1);
    return ini.save();
}

} // namespace qv::profile
