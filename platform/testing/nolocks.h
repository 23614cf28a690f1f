// A process that meets a file system keeping no locks: from the call on,
// every open-file-description lock request of the process fails with
// ENOLCK, as on a network folder mounted without locks, while everything
// else (the engine's own locks included) works. Header only, for the helper
// programs of the lock tests; it cannot be undone in the process.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace qv::testing {

inline bool refuseFileLocks()
{
    constexpr unsigned kRefuse = SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA);
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fcntl, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLKW, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_GETLK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kRefuse),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The option "--no-locks" a helper program may take next: refuses its locks
// from then on and moves `first` past it. False when that cannot be done.
inline bool takeNoLocksOption(int argc, char **argv, int &first)
{
    if (first >= argc || std::strcmp(argv[first], "--no-locks") != 0)
        return true;
    ++first;
    return refuseFileLocks();
}

} // namespace qv::testing
