// Paths from data split at both separators and are joined with "/". Lookup
// without regard to case happens only for components that do not exist as
// written, so a path that exists is never rewritten (no upper-casing).
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace qv::paths {

namespace {

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

// The entry of the folder whose name matches without regard to case; the
// first in name order when several do, so that the choice is stable.
QString findInFolder(const QString &folder, const QString &name)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (sameName(entry, name))
            return entry;
    return {};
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
