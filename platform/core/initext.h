// The text of an INI file as the profile functions see it: lines end with
// CR LF, LF or a lone CR; "[name]" opens a section, "name=value" is a key,
// a line beginning with ";" is a comment. Edits splice the file's bytes, so
// every line an edit does not touch keeps its exact bytes, line end included.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "platform/core/profile.h"

namespace qv::ini {

// Blanks and tabs trimmed from both ends.
QString trimmed(QStringView text);

struct Line
{
    qsizetype start = 0;  // offset of its first byte
    qsizetype length = 0; // without its line end
    qint8 endLength = 0;  // 2 for CR LF, 1 for LF or CR, 0 for a last line without one
};

struct Key
{
    QString name; // as written, trimmed
    qsizetype section = 0;
    QString value; // trimmed, decoded once so that a read only shares it
    qsizetype line = 0;
    size_t hash = 0;
};

struct Section
{
    QString name; // as written, trimmed
    qsizetype header = 0;
    qsizetype end = 0;        // the first line after its body
    qsizetype lastFilled = 0; // its last line that is not blank (the header when none)
    qsizetype firstKey = 0;   // its keys, in file order, in IniText::keys()
    qsizetype keyCount = 0;
    size_t hash = 0;
};

class IniText
{
public:
    IniText() = default;
    explicit IniText(QByteArray bytes);

    const QByteArray &bytes() const { return m_bytes; }
    const QList<Line> &lines() const { return m_lines; }
    const QList<Section> &sections() const { return m_sections; }
    const QList<Key> &keys() const { return m_keys; }

    // The first section of that name and its first key of that name (names
    // trimmed, compared without regard to case); null when missing. A lookup
    // allocates nothing.
    const Section *section(QStringView name) const;
    const Key *key(const Section &section, QStringView name) const;
    // The file's bytes after the edit. A new key goes after the last line of
    // its section that is not blank; a new section goes at the end. Lines
    // written end with CR LF. The names must pass acceptsWrite.
    QByteArray withValue(const QString &section, const QString &key, const QString &value) const;
    // The bytes after every edit of the list, in one pass: the same bytes as
    // withValue applied once per entry in order (a key given twice takes its
    // last value). The names must pass acceptsWrite.
    QByteArray withValues(const QList<profile::KeyValue> &values) const;
    // The bytes unchanged when there is nothing to remove.
    QByteArray withoutKey(const QString &section, const QString &key) const;
    QByteArray withoutSection(const QString &section) const;

private:
    QByteArray spliced(qsizetype at, qsizetype removed, const QByteArray &inserted) const;
    qsizetype endOf(qsizetype line) const;
    QByteArray withoutLines(qsizetype first, qsizetype end) const;
    void index();

    QByteArray m_bytes;
    QList<Line> m_lines;
    QList<Section> m_sections;
    QList<Key> m_keys;
    // Open addressing over the first section (and the first key of each
    // section) of every name: index + 1, 0 for a free slot.
    QList<qint32> m_sectionSlots;
    QList<qint32> m_keySlots;
};

// Whether a write of this section, key and value can be read back: names not
// empty after trimming and within Windows-1252, no line break anywhere, no
// "]" in the section, no "=" in the key and a key that does not begin with
// "[" or ";" (it would read as a section or a comment).
bool acceptsWrite(const QString &section, const QString &key, const QString &value);

} // namespace qv::ini
