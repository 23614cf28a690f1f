// INI files with the semantics of the Windows profile functions: sections and
// keys compare without regard to case, names and values are trimmed of
// blanks, a missing key gives the default, values are cut to the caller's
// buffer, a write creates what is missing and keeps every other line, and the
// file is Windows-1252 text (lines written end with CR LF). A file name
// without a folder lives in the Windows folder (system.h). Every call sees the
// file as it is on disk, whoever wrote it (a folder above it renamed or
// replaced shows once the file itself changes); writes from several processes
// are serialised, never lose one another, whichever name (a link, another
// case) they reach the file by, and report failure. Only regular files are
// read: a FIFO or a device gives the defaults, and a write to it fails, at
// once.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/export.h"

namespace qv::profile {

// GetPrivateProfileString: the value of the key, or the default when the file,
// section or key is missing; trimmed; at most bufferSize - 1 characters. One
// pair of matching quotes around the value is removed.
QV_EXPORT QString readString(const QString &file, const QString &section, const QString &key,
                             const QString &defaultValue, int bufferSize = 256);

// One key to write, or to find as given.
struct KeyValue
{
    QString section;
    QString key;
    QString value;
};

// readString of many keys of one file (each KeyValue's value its default),
// from one look at the file: the values of one version of it, in order.
QV_EXPORT QStringList readStrings(const QString &file, const QList<KeyValue> &keys, int bufferSize = 256);

// GetPrivateProfileInt: the leading number of the value, or the default.
QV_EXPORT int readInt(const QString &file, const QString &section, const QString &key, int defaultValue);

// The keys of a section and the sections of a file, in file order.
QV_EXPORT QStringList keys(const QString &file, const QString &section);
QV_EXPORT QStringList sections(const QString &file);

// WritePrivateProfileString: sets the key (creating the file and the
// section when missing). False, with the file unchanged, when it cannot be
// read or written, or when a name would not read back (initext.h).
QV_EXPORT bool writeString(const QString &file, const QString &section, const QString &key, const QString &value);
// Writes every key of the list in one read-modify-write under the lock that
// writeString takes, so the file on disk is the old one or the new one whole,
// never a part of the list, and no other writer slips in between. With
// `required`, it writes only where each of those keys is there and reads
// (as readString reads it, without regard to case) the value given: a file
// changed by someone else since it was read is not written over. False, with
// the file unchanged, when that does not hold, when one name would not read
// back, or when the file cannot be read or written.
QV_EXPORT bool writeStrings(const QString &file, const QList<KeyValue> &values, const QList<KeyValue> &required = {});
// writeStrings for a scratch file of the caller's that nothing needs after a
// crash (a run's temporary, handed to another program): written at its name
// as safewrite::FileWriter's Scratch mode writes it, without a temporary or a
// disk sync, so a crash may leave it torn.
QV_EXPORT bool writeScratchStrings(const QString &file, const QList<KeyValue> &values);
// Removes a key or a whole section; removing what is not there succeeds.
QV_EXPORT bool deleteKey(const QString &file, const QString &section, const QString &key);
QV_EXPORT bool deleteSection(const QString &file, const QString &section);

// The file that a profile call with this name reads or writes.
QV_EXPORT QString resolveFile(const QString &file);

// Forgets every parsed file, so the next call reads from disk (for
// measurements; a change on disk is always seen without it).
QV_EXPORT void clearCache();

} // namespace qv::profile
