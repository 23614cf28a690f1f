// Zip archives over libzip. An archive is made whole in memory and written
// through the one file writer, so a failure or a kill leaves the old archive
// or none; its entries keep the order and the names given, the same name
// twice being two entries. Extraction writes regular files only, each within
// the target folder: an archive with an absolute name, a "..", a drive
// letter, a link or a special file among its entries is refused before
// anything is written, and a link already in the folder is never followed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/core/export.h"

namespace qv::archive {

struct QV_EXPORT Entry
{
    QString file; // read by this path, as given
    QString name; // stored under this name
};

// Makes the archive at `path` from the entries (deflated; with a password,
// each one encrypted with AES-256). False, with nothing made or replaced,
// for an empty list, a file that cannot be read or a failure of libzip; the
// reason in *error.
QV_EXPORT bool create(const QString &path, const QList<Entry> &entries, const QString &password = QString(),
                      QString *error = nullptr);

// The names of the entries in archive order; nothing when it cannot be read.
QV_EXPORT std::optional<QStringList> names(const QString &path, QString *error = nullptr);

// Extracts every entry into the folder (which must exist), making the
// folders that entry names hold; an existing file is replaced. The names in
// archive order, or nothing when the archive is refused or a file could not
// be written (files written before stay whole).
QV_EXPORT std::optional<QStringList> extract(const QString &path, const QString &folder,
                                             const QString &password = QString(), QString *error = nullptr);

} // namespace qv::archive
