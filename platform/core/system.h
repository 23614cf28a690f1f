// The operating-system services the system relies on: its folders, unique
// temporary files, starting programs, opening documents in their associated
// program, the computer's name and the build's version.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/export.h"

namespace qv::sys {

// What every program of the system (and every benchmark) does first in its
// main: the allocator keeps up to 128 MiB of freed memory for the process's
// next use instead of handing it back to the kernel at once, and serves
// blocks up to 32 MiB from that memory. A program that reads a large row
// list again and again (100,000 rows hold about 94 MB) then reuses the
// memory of the last one instead of page-faulting it in anew on every read.
// Costs at most 128 MiB of memory kept while the program is idle after its
// largest read; larger lists still hand theirs back. SIGXFSZ is ignored,
// so a write past a file-size limit fails (EFBIG) and its writer takes off
// what went on, instead of the program dying with half a block written.
QV_EXPORT void initializeProcess();

// The "Windows folder", home of the options file shared by the help programs:
// $QV_WINDOWS_DIR, or "programas-de-ayuda" under the user's XDG config
// folder. Made when missing.
QV_EXPORT QString windowsFolder();
// The "system folder": "system" inside the Windows folder. Made when missing.
QV_EXPORT QString systemFolder();
// $TMPDIR when set and a folder, otherwise /tmp.
QV_EXPORT QString tempFolder();

// The random part of a temporary name: ten capitals and digits, or ten
// upper-case hexadecimal digits where the name is "a hexadecimal number".
enum class TempName { Alphanumeric, Hexadecimal };

// A new empty file (mode 0600) in the temporary folder (or the given folder)
// whose name begins with the prefix and ends with ".TMP", made by exclusive
// creation so that its name cannot be predicted or taken. Empty on failure.
QV_EXPORT QString createTempFile(const QString &prefix, const QString &folder = QString(),
                                 TempName form = TempName::Alphanumeric);
// The same, holding the bytes, written through the descriptor that made it:
// never emptied and written again (which a file system may flush to disk at
// the close). Empty, and nothing left, when a write fails.
QV_EXPORT QString createTempFileWith(const QString &prefix, const QByteArray &bytes, const QString &folder = QString(),
                                     TempName form = TempName::Alphanumeric);
// A new folder made the same way. Empty on failure.
QV_EXPORT QString createTempFolder(const QString &prefix, const QString &folder = QString());

// Makes one folder (its parent must exist) with the permission bits of the
// folder it is made in, set-group-id included, whatever the umask, so that
// the users of a shared folder can all use what one of them made. False when
// it exists or cannot be made.
QV_EXPORT bool makeFolderLikeParent(const QString &folder);

// What the group of a shared folder is given of it: to read it and pass
// through it, or also to make and delete files in it.
enum class GroupAccess { PassThrough, Full };
// Gives the group of a folder this user owns the owner's rights to it that
// the access names, whatever the umask took away; every other bit stays
// (set-group-id included). A link is never followed. False when the path
// names no folder of this user's or its bits cannot be changed.
QV_EXPORT bool shareFolderWithGroup(const QString &folder, GroupAccess access);

// Starts the program with the arguments (no shell) and waits for it without
// processing events. The exit code, or -1 when it could not be started or
// did not end normally (the reason in *error; *started tells the two apart).
// With a time limit (milliseconds, above 0) a program still running then is
// killed, and that is -1 too.
QV_EXPORT int runAndWait(const QString &program, const QStringList &arguments, QString *error = nullptr,
                         bool *started = nullptr, int timeLimitMs = -1);
// Starts the program with the arguments (no shell) and lets it run on its
// own; false, with the reason in *error, when it could not be started.
QV_EXPORT bool startProgram(const QString &program, const QStringList &arguments, QString *error = nullptr);

// Opens a file or an address in the program associated with it (xdg-open).
QV_EXPORT bool openInAssociatedProgram(const QString &fileOrAddress);

// Whether a process with that identifier runs (an ended child not yet
// reaped does not).
QV_EXPORT bool isProcessRunning(qint64 processId);

// The computer's name: the host name up to its first point, in capitals, at
// most 15 characters.
QV_EXPORT QString computerName();

// The drives a drive list offers: the user's home folder first, then the
// roots of the mounted volumes that hold files, "/" first and the others in
// name order, each once. The kernel's own file systems (proc, sysfs,
// cgroup, ...) and whatever is mounted under /proc, /sys, /dev and /run are
// left out.
QV_EXPORT QStringList drives();

struct BuildVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};
QV_EXPORT BuildVersion buildVersion();

// The folder and the file name of the binary (program or shared library)
// that holds the given address, as the loader knows it.
QV_EXPORT QString moduleFolder(const void *addressInModule);
QV_EXPORT QString moduleFileName(const void *addressInModule);

} // namespace qv::sys
