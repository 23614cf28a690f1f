// An edit of any INI file keeps it readable as intended: a write reads back
// what was written (trimmed, in Windows-1252), a removal takes away only its
// lines, every other key keeps its value and every other line its bytes, in
// order. Input: one byte choosing write, key removal or section removal, then
// the section, the key and the value (UTF-8, so names outside the code page
// come too), each ended by a NUL, then the file's bytes.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz/check.h"
#include "platform/core/codec.h"
#include "platform/core/initext.h"

namespace {

std::optional<QString> firstValue(const qv::ini::IniText &text, const QString &section, const QString &key)
{
    const qv::ini::Section *s = text.section(section);
    const qv::ini::Key *k = s ? text.key(*s, key) : nullptr;
    return k ? std::optional<QString>(k->value) : std::nullopt;
}

QByteArray contentOf(const qv::ini::IniText &text, const qv::ini::Line &line)
{
    return text.bytes().mid(line.start, line.length);
}

// `after` is `before` with `removed` lines from `from` on replaced by
// `added` others; every other line keeps its bytes and its end, except the
// line before the change: a last line without an end gets one when lines are
// added after it, and a lone CR becomes CR LF when what follows the removed
// lines would otherwise join it.
void keepsOtherLines(const qv::ini::IniText &before, const qv::ini::IniText &after, qsizetype from, qsizetype removed,
                     qsizetype added)
{
    check(after.lines().size() == before.lines().size() - removed + added);
    for (qsizetype i = 0; i < before.lines().size(); ++i) {
        if (i >= from && i < from + removed)
            continue;
        const qv::ini::Line &old = before.lines()[i];
        const qv::ini::Line &now = after.lines()[i < from ? i : i - removed + added];
        check(contentOf(before, old) == contentOf(after, now));
        const bool endAdded = old.endLength == 0 && added > 0;
        const bool crJoined = old.endLength == 1 && now.endLength == 2 && removed > 0 && added == 0 &&
                              before.bytes()[old.start + old.length] == '\r';
        check(now.endLength == old.endLength || (i == from - 1 && (endAdded || crJoined)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (input.isEmpty())
        return 0;
    const int operation = uchar(input[0]) % 3;
    QList<QString> names;
    qsizetype at = 1;
    for (int i = 0; i < 3; ++i) {
        const qsizetype nul = input.indexOf('\0', at);
        if (nul < 0)
            return 0;
        names.append(QString::fromUtf8(input.mid(at, nul - at)));
        at = nul + 1;
    }
    const QString &section = names[0], &key = names[1], &value = names[2];
    const qv::ini::IniText before(input.mid(at));

    // Every key that can be read, but the one edited, reads the same after.
    auto othersUnchanged = [&](const qv::ini::IniText &after, bool sectionGone) {
        for (const qv::ini::Key &k : before.keys()) {
            const QString &s = before.sections()[k.section].name;
            const bool edited = before.section(s) == before.section(section) && before.section(section) &&
                                (sectionGone || k.name.compare(qv::ini::trimmed(key), Qt::CaseInsensitive) == 0);
            if (!edited && firstValue(before, s, k.name) == k.value)
                check(firstValue(after, s, k.name) == k.value);
        }
    };

    if (operation == 0) {
        if (!qv::ini::acceptsWrite(section, key, value))
            return 0;
        const qv::ini::IniText after(before.withValue(section, key, value));
        const QString written = qv::ini::trimmed(qv::codec::fromAnsi(qv::codec::toAnsi(value)));
        check(firstValue(after, section, key) == written);
        othersUnchanged(after, false);
        const qv::ini::Section *s = before.section(section);
        const qv::ini::Key *k = s ? before.key(*s, key) : nullptr;
        // A new key goes after the last line of its section that is not
        // blank, a new section at the end.
        if (k)
            keepsOtherLines(before, after, k->line, 1, 1);
        else if (s)
            keepsOtherLines(before, after, s->lastFilled + 1, 0, 1);
        else
            keepsOtherLines(before, after, before.lines().size(), 0, 2);
        check(after.sections().size() == before.sections().size() + (s ? 0 : 1));
    } else if (operation == 1) {
        const qv::ini::Section *s = before.section(section);
        const qv::ini::Key *k = s ? before.key(*s, key) : nullptr;
        const qv::ini::IniText after(before.withoutKey(section, key));
        if (!k) {
            check(after.bytes() == before.bytes());
            return 0;
        }
        othersUnchanged(after, false);
        keepsOtherLines(before, after, k->line, 1, 0);
    } else {
        const qv::ini::Section *s = before.section(section);
        const qv::ini::IniText after(before.withoutSection(section));
        if (!s) {
            check(after.bytes() == before.bytes());
            return 0;
        }
        othersUnchanged(after, true);
        keepsOtherLines(before, after, s->header, s->end - s->header, 0);
    }
    return 0;
}
