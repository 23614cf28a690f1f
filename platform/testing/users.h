// The users a test runs its other processes as. Tests run as root, whom
// permission bits do not bind, so a process that must meet them drops to one
// of two ordinary users first. Both belong to one group, as the users of a
// shared network folder do (docs/architecture.md). Header only: the helper
// programs use it without linking the test library.
#pragma once

#include <QFile>
#include <QString>

#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::testing {

enum class User { Nobody, Second };

inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kSecondUser = 65533;
// nogroup: the one group both users are in.
inline constexpr gid_t kSharedGroup = 65534;

inline uid_t uidOf(User user)
{
    return user == User::Nobody ? kNobody : kSecondUser;
}

// Whether this process may become either user (it runs as root).
inline bool canBecomeOtherUsers()
{
    return ::geteuid() == 0;
}

// Becomes the user, with the shared group as its only group. Not being root,
// the process keeps its own user (permission bits bind it already).
inline bool becomeUser(User user)
{
    if (!canBecomeOtherUsers())
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kSharedGroup) == 0 && ::setuid(uidOf(user)) == 0;
}

// The option a helper program takes first to run as one of the users
// ("--nobody", "--second-user"): becomes that user and moves `first` past
// it. False when the user could not be taken.
inline bool takeUserOption(int argc, char **argv, int &first)
{
    if (first >= argc)
        return true;
    const char *option = argv[first];
    const bool nobody = std::strcmp(option, "--nobody") == 0;
    if (!nobody && std::strcmp(option, "--second-user") != 0)
        return true;
    ++first;
    return becomeUser(nobody ? User::Nobody : User::Second);
}

// Makes a folder as a shared network folder is set up: the shared group's,
// group-writable, with the set-group-id bit, so what anyone makes in it is
// the group's too. Its parent is opened for passing through.
inline bool makeSharedFolder(const QString &parent, const QString &path)
{
    const QByteArray top = QFile::encodeName(parent), folder = QFile::encodeName(path);
    return ::chmod(top.constData(), 0755) == 0 && ::mkdir(folder.constData(), 0700) == 0 &&
           ::chown(folder.constData(), 0, kSharedGroup) == 0 && ::chmod(folder.constData(), 02775) == 0;
}

// Gives a file to a user and the shared group, with the permission bits given.
inline bool giveTo(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray file = QFile::encodeName(path);
    return ::chown(file.constData(), owner, kSharedGroup) == 0 && ::chmod(file.constData(), mode) == 0;
}

// The usual umask (022: files made are not group-writable) while it lives.
class UsualUmask
{
public:
    UsualUmask() : m_old(::umask(022)) {}
    ~UsualUmask() { ::umask(m_old); }
    UsualUmask(const UsualUmask &) = delete;
    UsualUmask &operator=(const UsualUmask &) = delete;

private:
    mode_t m_old;
};

} // namespace qv::testing
