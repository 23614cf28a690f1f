// Operating-system services. Temporary names come from exclusive creation
// with random names, never from a predictable pattern; programs start from
// an argument vector, never through a shell.
#include "platform/core/system.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <limits>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/core/writeall.h"
#include "qv/qvversion.h"

extern char **environ;

namespace qv::sys {

namespace {

QString made(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

QString randomPart(TempName form)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static const char hexadecimal[] = "0123456789ABCDEF";
    const char *alphabet = form == TempName::Hexadecimal ? hexadecimal : letters;
    const int size = form == TempName::Hexadecimal ? 16 : int(sizeof letters) - 1;
    QString out;
    for (int i = 0; i < 10; ++i)
        out += QChar(alphabet[QRandomGenerator::system()->bounded(size)]);
    return out;
}

// Tries fresh random names until `create` makes one that did not exist.
template <class Create>
QString createUnique(const QString &prefix, const QString &folder, Create create,
                     TempName form = TempName::Alphanumeric)
{
    if (prefix.contains(u'/') || prefix.contains(u'\\') || prefix.contains(QChar(0)))
        return {};
    const QString dir = folder.isEmpty() ? tempFolder() : folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(dir).filePath(prefix + randomPart(form) + QStringLiteral(".TMP"));
        const QByteArray native = QFile::encodeName(path);
        if (create(native.constData()))
            return path;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

void initializeProcess()
{
    // A write past a file-size limit fails with EFBIG, so the writer takes
    // off what went on, instead of the signal killing the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Setting the trim threshold ends glibc's own sliding thresholds, which
    // stop at 64 MiB kept and 32 MiB served from the heap: both are fixed here.
    constexpr int kMiB = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
#endif
}

QString windowsFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QV_WINDOWS_DIR");
    if (!fromEnvironment.isEmpty())
        return made(fromEnvironment);
    return made(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/programas-de-ayuda"));
}

QString systemFolder()
{
    return made(windowsFolder() + QStringLiteral("/system"));
}

QString tempFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TMPDIR");
    if (!fromEnvironment.isEmpty() && QFileInfo(fromEnvironment).isDir())
        return fromEnvironment;
    return QStringLiteral("/tmp");
}

QString createTempFile(const QString &prefix, const QString &folder, TempName form)
{
    return createUnique(
        prefix, folder,
        [](const char *path) {
            int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            ::close(fd);
            return true;
        },
        form);
}

QString createTempFileWith(const QString &prefix, const QByteArray &bytes, const QString &folder, TempName form)
{
    return createUnique(
        prefix, folder,
        [&](const char *path) {
            const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            int error =
                detail::writeAll(fd, std::span<const char>(bytes.constData(), std::size_t(bytes.size()))) ? 0 : errno;
            if (::close(fd) != 0 && error == 0)
                error = errno;
            if (error == 0)
                return true;
            ::unlink(path);
            // EEXIST would tell the caller to try another name.
            errno = error == EEXIST ? EIO : error;
            return false;
        },
        form);
}

QString createTempFolder(const QString &prefix, const QString &folder)
{
    return createUnique(prefix, folder, [](const char *path) { return ::mkdir(path, 0700) == 0; });
}

bool makeFolderLikeParent(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat parent;
    if (path.isEmpty() || ::stat(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), &parent) != 0)
        return false;
    const mode_t bits = parent.st_mode & 07777;
    if (::mkdir(path.constData(), bits & 0777) != 0)
        return false;
    // The umask took bits away, and mkdir never gives set-group-id itself.
    (void)::chmod(path.constData(), bits);
    return true;
}

bool shareFolderWithGroup(const QString &folder, GroupAccess access)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool shared = false;
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) {
        const mode_t owner = st.st_mode & (access == GroupAccess::Full ? S_IRWXU : S_IRUSR | S_IXUSR);
        const mode_t bits = (st.st_mode & 07777) | (owner >> 3);
        shared = bits == (st.st_mode & 07777) || ::fchmod(fd, bits) == 0;
    }
    ::close(fd);
    return shared;
}

int runAndWait(const QString &program, const QStringList &arguments, QString *error, bool *started, int timeLimitMs)
{
    if (started)
        *started = false;
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return -1;
    };
    if (program.isEmpty())
        return fail(QStringLiteral("No program was named"));
    // Spawned rather than forked: the caller may be a large process, whose
    // pages a fork would have to map again before the program even starts.
    // The program's standard channels are the caller's; a name without a
    // slash is looked up in PATH.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = program.contains(u'/')
                            ? ::posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ)
                            : ::posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return fail(QStringLiteral("The program could not be started: ") +
                    QString::fromLocal8Bit(std::strerror(spawned)));
    if (started)
        *started = true;
    auto reap = [&](int options) {
        int status = 0;
        pid_t done;
        do
            done = ::waitpid(pid, &status, options);
        while (done < 0 && errno == EINTR);
        return std::pair{done, status};
    };
    if (timeLimitMs > 0) {
        // Its end is waited for on a descriptor of the process, up to the limit.
        const QDeadlineTimer deadline(timeLimitMs);
        const int handle = int(::syscall(SYS_pidfd_open, pid, 0));
        bool ended = false;
        bool watching = handle >= 0;
        if (watching) {
            pollfd watched{handle, POLLIN, 0};
            for (;;) {
                const int ready = ::poll(&watched, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
                if (ready > 0) {
                    ended = true;
                    break;
                }
                if (ready < 0 && errno != EINTR) {
                    watching = false;
                    break;
                }
                if (ready == 0 && deadline.hasExpired())
                    break;
            }
            ::close(handle);
        }
        // Without a descriptor of the process, its end is looked for every few
        // milliseconds, left to be reaped below, so the limit still holds.
        while (!watching && !ended && !deadline.hasExpired()) {
            siginfo_t info{};
            if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) {
                ended = true; // not a child to wait for: the reap below says so
                break;
            }
            if (info.si_pid == pid)
                ended = true;
            else
                ::usleep(2000);
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            reap(0);
            return fail(QStringLiteral("The program did not end within %1 ms and was stopped").arg(timeLimitMs));
        }
    }
    const auto [done, status] = reap(0);
    if (done != pid)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!WIFEXITED(status))
        return fail(WIFSIGNALED(status) ? QStringLiteral("The program was stopped by signal %1").arg(WTERMSIG(status))
                                        : QStringLiteral("The program did not end normally"));
    if (error)
        error->clear();
    return WEXITSTATUS(status);
}

bool startProgram(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached()) {
        if (error)
            error->clear();
        return true;
    }
    if (error)
        *error = process.errorString();
    return false;
}

bool openInAssociatedProgram(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty())
        return false;
    QString target = fileOrAddress;
    // An existing file goes as an absolute path, so that a name beginning
    // with "-" cannot read as an option.
    if (QFileInfo::exists(target))
        target = QFileInfo(target).absoluteFilePath();
    else if (target.startsWith(u'-'))
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

bool isProcessRunning(qint64 processId)
{
    if (processId <= 0 || processId > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(processId), 0) != 0 && errno != EPERM)
        return false;
    // The state follows the name, which is in parentheses and may hold any
    // character: read after the last ")".
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

QStringList drives()
{
    static const QSet<QByteArray> kPseudo{
        "proc",        "sysfs",      "devtmpfs", "devpts",    "cgroup",    "cgroup2",         "securityfs", "pstore",
        "debugfs",     "tracefs",    "mqueue",   "hugetlbfs", "configfs",  "fusectl",         "bpf",        "autofs",
        "binfmt_misc", "rpc_pipefs", "nsfs",     "efivarfs",  "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    const auto systemOwn = [](const QString &root) {
        for (const char *folder : {"/proc", "/sys", "/dev", "/run"}) {
            const QString c = QString::fromLatin1(folder);
            if (root == c || root.startsWith(c + u'/'))
                return true;
        }
        return false;
    };
    QStringList others;
    bool rootFound = false;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString r = volume.rootPath();
        if (!volume.isValid() || kPseudo.contains(volume.fileSystemType()) || systemOwn(r))
            continue;
        if (r == u"/")
            rootFound = true;
        else if (!others.contains(r))
            others << r;
    }
    others.sort();
    if (rootFound || others.isEmpty())
        others.prepend(QStringLiteral("/"));
    const QString home = QDir::homePath();
    others.removeAll(home);
    others.prepend(home);
    return others;
}

QString computerName()
{
    QString host = QSysInfo::machineHostName();
    qsizetype point = host.indexOf(u'.');
    if (point >= 0)
        host.truncate(point);
    return host.toUpper().left(15);
}

BuildVersion buildVersion()
{
    return {QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_REVISION};
}

namespace {

// The full path of the binary that holds the address.
QString modulePath(const void *address)
{
    Dl_info info{};
    link_map *map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) || !info.dli_fname)
        return {};
    // The main program has no name in the loader's list: take it from the
    // process itself rather than from a possibly relative argv[0].
    if (map && (!map->l_name || !*map->l_name))
        return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace

QString moduleFolder(const void *addressInModule)
{
    const QString path = modulePath(addressInModule);
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString moduleFileName(const void *addressInModule)
{
    const QString path = modulePath(addressInModule);
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

} // namespace qv::sys
