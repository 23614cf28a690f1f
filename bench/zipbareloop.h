// The yardstick for the zip class over long lists: libzip alone, zipping
// files under their names into a buffer and writing it, and reading every
// entry of an archive into files, with none of our checks.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::archive {

// (path, name) pairs into the archive at `path`; false on any failure.
bool bareZip(const QString &path, const QList<QPair<QString, QString>> &files);
// Every entry of the archive into the folder, under its name; the number of
// entries, or -1.
long long bareUnzip(const QString &path, const QString &folder);

} // namespace qv::archive
