// Paths from data split at both separators and are joined with "/". Lookup
// without regard to case happens only for components that do not exist as
// written, so a path that exists is never rewritten (no upper-casing).
#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <algorithm>

namespace qv::paths {

namespace {

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

bool isAscii(const char *text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// Two ASCII names compared as sameName compares them.
bool sameAsciiName(const char *entry, const QByteArray &name)
{
    const auto lower = [](unsigned c) { return c - 'A' < 26u ? c + 32 : c; };
    for (const char c : name) {
        if (!*entry || lower(static_cast<unsigned char>(*entry++)) != lower(static_cast<unsigned char>(c)))
            return false;
    }
    return !*entry;
}

// The entry of the folder whose name matches without regard to case; the
// first in name order when several do, so that the choice is stable. One
// pass over the folder without sorting it or reading any entry's details: a
// folder of many files (a temporary folder, a network folder) costs a name
// each, and only a name that is not plain ASCII is decoded to compare.
QString findInFolder(const QString &folder, const QString &name)
{
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return {};
    const bool nameIsAscii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray asciiName = nameIsAscii ? name.toLatin1() : QByteArray();
    QString found;
    while (const dirent *entry = ::readdir(dir)) {
        const char *n = entry->d_name;
        if (n[0] == '.' && (!n[1] || (n[1] == '.' && !n[2])))
            continue;
        QString candidate;
        if (nameIsAscii && isAscii(n)) {
            if (!sameAsciiName(n, asciiName))
                continue;
            candidate = QString::fromLatin1(n);
        } else {
            candidate = QFile::decodeName(n);
            if (!sameName(candidate, name))
                continue;
        }
        if (found.isNull() || candidate < found)
            found = candidate;
    }
    ::closedir(dir);
    return found;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path.isEmpty() ? QStringLiteral(".") : path);
}

} // namespace

QString normalized(const QString &path)
{
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

QString join(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    qsizetype end = folder.size();
    while (end > 1 && isSeparator(folder[end - 1]))
        --end;
    QString head = folder.left(end);
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    if (head.size() == 1 && isSeparator(head[0]))
        return u'/' + name.mid(start);
    return head + u'/' + name.mid(start);
}

QString fileName(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString folderOf(const QString &path)
{
    qsizetype i = lastSeparator(path);
    if (i < 0)
        return {};
    // The root keeps its separator, or "/x" would turn into a relative "x".
    return i == 0 ? QStringLiteral("/") : path.left(i);
}

QString resolve(const QString &path)
{
    const QString written = normalized(path);
    if (written.isEmpty() || exists(written))
        return written;

    const bool absolute = written.startsWith(u'/');
    const QStringList parts = written.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString candidate = join(current, parts[i]);
        if (!exists(candidate)) {
            QString found = parts[i] == u"." || parts[i] == u".." ? QString() : findInFolder(current, parts[i]);
            if (found.isEmpty()) {
                // The rest as written under the part that exists, so that a
                // new file lands in the existing folder.
                for (qsizetype j = i; j < parts.size(); ++j)
                    current = join(current, parts[j]);
                return current;
            }
            candidate = join(current, found);
        }
        current = candidate;
    }
    return current;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || isSeparator(name[0]) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return false;
    const QStringList parts = normalized(name).split(u'/');
    bool anyName = false;
    for (const QString &part : parts) {
        if (part == u"..")
            return false;
        anyName = anyName || (!part.isEmpty() && part != u".");
    }
    return anyName;
}

namespace {

bool wildcard(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        // A "*" is a wildcard first, even against a "*" of the name.
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesWildcard(const QString &name, const QString &pattern)
{
    const QString n = name.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    if (wildcard(n, p))
        return true;
    // "x.*" also matches "x": a name without a point has an empty extension.
    return p.endsWith(u".*") && !n.contains(u'.') && wildcard(n, QStringView(p).chopped(2));
}

} // namespace qv::paths
