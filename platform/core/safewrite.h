// The one writer of whole files. It writes the whole new content of a file so
// that a failure or a kill never leaves it torn: the bytes go to a temporary
// beside the target, are synced and renamed over it, so every reader sees the
// old file or the new one. A target that exists in a folder that cannot be
// written, or that is not a regular file, is written in place instead, as the
// Windows calls do. A new file (a data base made, a print job) is made the
// same way and never replaces one that exists. In a folder that others can
// write to, the name itself is written (NoFollow): nothing at it is followed.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <fcntl.h>
#include <span>
#include <sys/types.h>

#include "platform/core/export.h"

namespace qv::safewrite {

// The one temporary of a target: hidden, beside it. Its writer holds an
// exclusive lock on it while it writes, so a temporary that can be locked was
// left by a writer that died; the next writer of the target takes it over
// and renames it away, so a stray temporary never outlives the next write.
QV_EXPORT QString temporaryFor(const QString &target);

// Puts a finished file in the place of the target in one step (a rename in
// one folder), so readers see the old target or the new one and a kill
// never leaves the target torn or missing. A link at the target is replaced,
// never followed. False, with the errno in *error, when it cannot be done
// (another file system, no rights); the finished file then stays where it
// was.
QV_EXPORT bool moveInPlace(const QString &finished, const QString &target, int *error = nullptr);

class QV_EXPORT FileWriter
{
public:
    enum class Mode {
        // The target is replaced whole, or made when missing.
        Replace,
        // The target is made and never replaces a file: open() fails with
        // EEXIST where it exists or another writer is making it (without
        // waiting for it), commit() where someone made it meanwhile.
        Create,
        // Whatever regular file is at the name itself is replaced, keeping
        // its permission bits, or made when missing: a symbolic link at the
        // name is replaced as a name, never followed, and a folder or other
        // non-regular file there fails open() (EISDIR, EINVAL). Never written
        // in place; a failed write leaves the name as it was. For names in a
        // folder that others can write to (the temporary folder, an
        // extraction target).
        NoFollow,
        // A scratch file, which nothing needs after a crash (a run's
        // private folder, removed with all it holds when the run ends; a
        // temporary a load made): written at its name over what it held
        // and cut to its length at commit(), without a temporary, a rename
        // or a sync (never emptied at open: ext4 flushes a file emptied and
        // written again when it is closed, and a name written again keeps
        // its inode). Never written through a link, nor into another
        // user's file or one with a second name. In a folder only its owner
        // can write to, it is made when missing, and anything else at the
        // name fails open() (ELOOP for a symbolic link, EINVAL for what is
        // not a regular file, EPERM for another user's file or a hard
        // link). In a sticky folder of its owner's or root's (the temporary
        // folder), where nobody else can take a name of ours away, a file
        // of ours at the name is written so as well; a name with nothing or
        // a symbolic link at it is made as NoFollow makes it, and another
        // user's file or a hard link there fails open() (EPERM), never
        // replaced by a file that would take its bits. In any other folder
        // it is written as NoFollow. A failed write leaves a file written at
        // its name torn, for its maker to delete.
        Scratch,
        // A file rewritten again and again in a folder only its owner can
        // write to, which nothing needs after a crash (a print job's file in
        // its job's folder, which the run's next job writes again): the
        // regular file of this user at the name is renamed to the temporary,
        // written over there, cut to its length and renamed back, without a
        // sync. A kill or a failed write leaves the name missing (the old
        // file was taken to write over), never torn, and the file keeps its
        // inode and blocks: freeing them costs a wait for the disk on a file
        // system that discards freed blocks at once. A symbolic link at the
        // name is replaced as a name, never followed; a folder or another
        // non-regular file there fails open() (EISDIR, EINVAL), another
        // user's file or one with a second name EPERM. In any other folder
        // it is written as NoFollow. A recycled name has one writer at a
        // time (a print job's file, written by its run alone).
        Recycle,
    };
    // The path is used as given (resolve it first); to replace (Replace), a
    // symbolic link is followed, so the file it names is what gets replaced.
    explicit FileWriter(const QString &path, Mode mode = Mode::Replace);
    // The name (one component) in a folder the caller holds open, written
    // NoFollow relative to it, so a folder of the path renamed or swapped
    // for a link meanwhile changes nothing; the folder stays open while the
    // writer lives.
    FileWriter(int folder, const QString &name);
    // An uncommitted write is abandoned: the temporary goes, the target stays.
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    // The permission bits a file made anew takes, whatever the umask (set
    // before open): a file that must stay its owner's, such as one written
    // over a temporary name, is never readable by others, not even while it
    // is being written. Without it, 0666 less the umask; a file replaced
    // keeps its own bits either way.
    void setNewFileMode(unsigned mode) { m_newFileMode = mode & 0777; }

    // Whether commit() syncs the bytes first (the default). A file nothing
    // needs after a crash, such as one in a folder removed with all it holds
    // when its run ends, still goes in place whole, only without the wait.
    void setSync(bool sync) { m_sync = sync; }

    // For a file written again and again at its name (a run's scratch file,
    // rewritten for each of its items): a Scratch file written at its name
    // stays open after commit(), and the next open() writes through that
    // descriptor while the name still holds that same file of ours alone
    // (one name, same device and inode); otherwise it opens the name anew,
    // as the first time. Saves an open and a close each time; a late write
    // error that only a close reports is not seen.
    void setKeepOpen(bool keep) { m_keepOpen = keep; }

    bool open();
    bool write(std::span<const char> bytes);
    // Writes what is left to read of the device, in blocks, so a large file
    // is never held in memory whole; false on a read or a write failure.
    bool writeRest(QIODevice &source);
    // Syncs the bytes and puts them in place (a Scratch file written at its
    // name is only cut to its length and closed); false (nothing replaced)
    // on failure.
    bool commit();

    bool inPlace() const { return m_inPlace; }
    // The errno of the first failure, 0 without one.
    int error() const { return m_error; }

private:
    bool fail();
    bool openTemporary(bool targetExists, unsigned mode);
    void abandon();

    bool putInPlace();
    bool openNoFollow(bool ownOnly);
    bool openScratch();
    bool openRecycled();
    bool cutTail();
    bool reopenKept();

    QByteArray m_target;
    QByteArray m_temporary;
    Mode m_mode;
    unsigned m_newFileMode = 0;
    int m_folder = AT_FDCWD;
    int m_fd = -1;
    bool m_inPlace = false;
    bool m_regular = true;
    bool m_scratch = false;
    bool m_recycled = false;
    bool m_sync = true;
    bool m_keepOpen = false;
    bool m_kept = false; // m_fd is a committed Scratch file held for the next open()
    // A file written over (Scratch, Recycle): its size when opened; a Scratch
    // file's device and inode, for a kept descriptor.
    off_t m_oldSize = 0;
    dev_t m_keptDevice = 0;
    ino_t m_keptInode = 0;
    qint64 m_written = 0;
    int m_error = 0;
};

} // namespace qv::safewrite
