// A folder held open by its descriptor, for work in a folder that others can
// write to (an extraction target, a folder being emptied): once it is open,
// every check and every use goes through the descriptor (openat, unlinkat,
// the file writer's folder form), so a name on the way renamed, or swapped
// for a link or for another folder, between a check and its use changes
// nothing.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "platform/core/export.h"

namespace qv::folder {

class QV_EXPORT Folder
{
public:
    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // The folder the path names, the path taken as given (the caller chose
    // it, with any link in it); not open (errno set) when it is no folder.
    static Folder open(const QString &path);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // A folder inside this one by a relative path ("a/b"), never through a
    // link nor out of it: openat2 with RESOLVE_NO_SYMLINKS and
    // RESOLVE_BENEATH where the kernel has it, otherwise one component at a
    // time with O_NOFOLLOW. With make, a missing folder on the way is made
    // (one made meanwhile by another program is as good). Not open, with
    // errno set (ELOOP, ENOTDIR, ...), otherwise.
    Folder openBeneath(const QString &relative, bool make = false) const;

    // The system's root folder, however it was reached.
    bool isRoot() const;

    struct Entry
    {
        QString name;
        bool regular = false;    // a regular file itself, not a link to one
        bool folder = false;     // a folder itself, not a link to one
        bool linkToFile = false; // a link whose file is a regular file
        bool link = false;       // a symbolic link, whatever it names
    };
    // Its entries but "." and "..", in the order the folder gives them;
    // nothing when it cannot be read.
    std::optional<QList<Entry>> entries() const;

    // Removes a name of the folder (a link itself, never what it names).
    bool remove(const QString &name) const;
    // Removes an empty sub-folder of the folder by its name; a link there is
    // no folder (ENOTDIR) and stays.
    bool removeFolder(const QString &name) const;
    // Whether the folder has an entry of that name, whatever it is (a link
    // counts as itself, never followed).
    bool has(const QString &name) const;

private:
    explicit Folder(int fd) : m_fd(fd) {}
    Folder openOne(const QByteArray &name, bool make) const;
    int m_fd = -1;
};

} // namespace qv::folder
