// The forms in which keys and names are compared: the folded form of a
// collection's keys, and the trimmed, upper-cased form in which the system
// keys and compares its names. Both take one ASCII fast path (most keys are
// ASCII): no Unicode tables, and no copy of a text already in its form.
#pragma once

#include <QString>

#include <utility>

namespace qv {

namespace detail {

// Moves the ASCII letters in [first, first + 26) of text[begin, end) by
// `shift` into `out`, sharing the text when nothing changes. False, leaving
// `out` alone, when a character is beyond ASCII: the caller then takes Qt's
// Unicode mapping, which for some letters changes the length.
inline bool mapAsciiLetters(const QString &text, qsizetype begin, qsizetype end, char16_t first, int shift,
                            QString &out)
{
    const QChar *s = text.constData();
    qsizetype i = begin;
    for (; i < end; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80)
            return false;
        if (char16_t(c - first) < 26)
            break;
    }
    for (qsizetype j = i; j < end; ++j)
        if (s[j].unicode() >= 0x80)
            return false;
    if (i == end) {
        out = begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
        return true;
    }
    QString mapped(s + begin, end - begin);
    char16_t *o = reinterpret_cast<char16_t *>(mapped.data());
    for (qsizetype j = i - begin; j < end - begin; ++j)
        if (char16_t(o[j] - first) < 26)
            o[j] = char16_t(o[j] + shift);
    out = std::move(mapped);
    return true;
}

} // namespace detail

// The comparison form of a key: case-folded (accented letters included).
inline QString foldKey(const QString &key)
{
    QString folded;
    if (detail::mapAsciiLetters(key, 0, key.size(), u'A', u'a' - u'A', folded))
        return folded;
    return key.toCaseFolded();
}

// The text without the blanks (spaces only, as the language's Trim) at its
// ends, as a view: no copy.
inline QStringView withoutBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// A name as the system keys and compares it: blanks removed from both ends
// (withoutBlanks), then upper-cased as QString does ("ß" becomes "SS"), so
// it equals Trim(name).toUpper() for every text.
inline QString trimmedUpper(const QString &name)
{
    const QStringView kept = withoutBlanks(name);
    const qsizetype begin = kept.isEmpty() ? 0 : kept.data() - name.constData();
    const qsizetype end = begin + kept.size();
    QString upper;
    if (detail::mapAsciiLetters(name, begin, end, u'a', u'A' - u'a', upper))
        return upper;
    return name.mid(begin, end - begin).toUpper();
}

} // namespace qv
