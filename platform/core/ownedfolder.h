// Folders a process makes for its own use (a print file with its pictures)
// inside a base folder that is its user's alone. The base is made on first
// use and refused unless it is a real folder (no link) owned by the user; no
// other user can then plant or swap anything in it. Each folder is made by
// exclusive creation and holds a reservation (filelock.h) on a lock file in
// it while its maker lives, so a later process removes the folders of
// makers that died and never one of a live process. A folder is emptied and
// removed through the descriptor opened when it was made, never by a name
// that could meanwhile point elsewhere.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/core/export.h"
#include "platform/core/filelock.h"

namespace qv::ownedfolder {

// `parent`/`prefix`-<user id>, made (mode 0700) when missing. None (errno in
// *error) when the name is a link, not a folder, or another user's; a
// folder of the user's that others may read is made 0700.
QV_EXPORT std::optional<QString> privateBase(const QString &parent, const QString &prefix, int *error = nullptr);

class QV_EXPORT OwnedFolder
{
public:
    enum class Outcome {
        Made,
        // The name exists (or a process removing it holds its lock): the
        // caller tries another name.
        Exists,
        Failed,
    };
    OwnedFolder();
    // Ends the reservation and leaves the folder (a later process removes it).
    ~OwnedFolder();
    OwnedFolder(const OwnedFolder &) = delete;
    OwnedFolder &operator=(const OwnedFolder &) = delete;

    // Makes `base`/`name` (mode 0700) and reserves its lock file.
    Outcome make(const QString &base, const QString &name);
    bool isHeld() const { return m_folder >= 0; }
    QString path() const { return m_path; }
    int error() const { return m_error; }
    // Deletes everything in the folder (its folders with what they hold,
    // links as links), then the folder; true when it is gone.
    bool remove();

    // The name of the lock file inside each folder.
    static QString lockFileName();
    // Removes the folders of the base whose lock file nobody holds (their
    // makers ended); the number removed.
    static int removeAbandoned(const QString &base);

private:
    QString m_path;
    QString m_base;
    QString m_name;
    int m_folder = -1;
    filelock::Reservation m_lock;
    int m_error = 0;
};

} // namespace qv::ownedfolder
