// Paths as the system handles them: a path that comes from data, INI files or
// records may use "\" or "/" and both split it; the code joins with "/". A
// path that will be opened keeps its case; a name that does not exist as
// written is looked up without regard to case in its folder.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/export.h"

namespace qv::paths {

inline bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// The path with every "\" turned into "/".
QV_EXPORT QString normalized(const QString &path);

// Folder and name joined by one "/": an empty folder gives the name.
QV_EXPORT QString join(const QString &folder, const QString &name);

// The part after the last separator (the whole path without one).
QV_EXPORT QString fileName(const QString &path);
// The part before the last separator, without it ("" without one).
QV_EXPORT QString folderOf(const QString &path);

// The existing file or folder that the path names, looking up every
// component that does not exist as written without regard to case. When none
// matches, the path is returned as written (normalized), so that a file can be
// created under the name the caller gave.
QV_EXPORT QString resolve(const QString &path);

// Whether two names are the same name (without regard to case).
QV_EXPORT bool sameName(const QString &a, const QString &b);

// A name that is safe to join onto a folder: relative, no drive letter, no
// ".." component and not empty.
QV_EXPORT bool isSafeRelativeName(const QString &name);

// Windows wildcard match of a file name ("*" and "?", without regard to case;
// "*.*" also matches names without a point).
QV_EXPORT bool matchesWildcard(const QString &name, const QString &pattern);

} // namespace qv::paths
