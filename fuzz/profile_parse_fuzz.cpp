// Any bytes parse as an INI file: the lines cover the bytes exactly, and the
// sections and keys found (names, values, first occurrences) are those of a
// plain line-by-line reading of the decoded text.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "fuzz/check.h"
#include "platform/core/codec.h"
#include "platform/core/initext.h"

namespace {

struct Expected
{
    QString section;
    QList<std::pair<QString, QString>> keys;
};

// The reading the parser must agree with, written the slow, obvious way.
QList<Expected> plainReading(const QByteArray &bytes)
{
    const QString text = qv::codec::fromAnsi(bytes);
    QList<Expected> out;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype stop = start;
        while (stop < text.size() && text[stop] != u'\r' && text[stop] != u'\n')
            ++stop;
        const QString line = qv::ini::trimmed(QStringView(text).sliced(start, stop - start));
        start = stop + (stop + 1 < text.size() && text[stop] == u'\r' && text[stop + 1] == u'\n' ? 2 : 1);
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            out.append({qv::ini::trimmed(QStringView(line).sliced(1, (close < 0 ? line.size() : close) - 1)), {}});
        } else if (!out.isEmpty() && !line.startsWith(u';')) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                out.last().keys.append(
                    {qv::ini::trimmed(QStringView(line).left(eq)), qv::ini::trimmed(QStringView(line).mid(eq + 1))});
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qv::ini::IniText text(bytes);

    qsizetype at = 0;
    for (const qv::ini::Line &line : text.lines()) {
        check(line.start == at);
        const QByteArray content = bytes.mid(line.start, line.length);
        check(!content.contains('\r') && !content.contains('\n'));
        const QByteArray end = bytes.mid(line.start + line.length, line.endLength);
        check(end == "\r\n" || end == "\n" || (end == "\r" && bytes.mid(line.start + line.length + 1, 1) != "\n") ||
              (end.isEmpty() && line.start + line.length == bytes.size()));
        at = line.start + line.length + line.endLength;
    }
    check(at == bytes.size());

    const QList<Expected> expected = plainReading(bytes);
    check(expected.size() == text.sections().size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const qv::ini::Section &section = text.sections()[i];
        check(section.name == expected[i].section);
        check(section.keyCount == expected[i].keys.size());
        for (qsizetype k = 0; k < section.keyCount; ++k) {
            const qv::ini::Key &key = text.keys()[section.firstKey + k];
            check(key.name == expected[i].keys[k].first && key.value == expected[i].keys[k].second);
        }
        // A lookup finds the first section of the name, and in it the
        // first key of each name.
        const qv::ini::Section *first = text.section(section.name);
        check(first && first->header <= section.header && first->name.compare(section.name, Qt::CaseInsensitive) == 0);
        for (qsizetype k = 0; k < section.keyCount; ++k) {
            const qv::ini::Key &key = text.keys()[section.firstKey + k];
            const qv::ini::Key *found = text.key(section, key.name);
            check(found && found->section == key.section && found->line <= key.line);
        }
    }
    return 0;
}
