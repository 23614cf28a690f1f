// A second process for the INI tests: writes keys as another program would,
// so the tests see writers of several processes at once, a writer killed in
// the middle of a write, and a writer without root's rights. Exits 0 when
// every write it made reported success.
//   qvprofile_writer [USER] keys FILE SECTION PREFIX COUNT
//   qvprofile_writer [USER] write FILE SECTION KEY VALUE
//   qvprofile_writer alternate FILE SECTION KEY VALUE1 VALUE2   (until killed)
//   qvprofile_writer scratch FILE SECTION KEY VALUE1 VALUE2   (the same as a scratch file)
//   qvprofile_writer read FILE SECTION KEY DEFAULT   (prints the value)
// USER (--nobody, --second-user) drops root's rights first (platform/testing/users.h).
#include <QString>

#include <cstdio>
#include <cstring>

#include "platform/core/profile.h"
#include "platform/testing/users.h"

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first))
        return 2;
    if (argc - first != 5 && argc - first != 6)
        return 2;
    const char *command = argv[first];
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[first + i]); };

    if (std::strcmp(command, "keys") == 0) {
        bool ok = true;
        const int count = arg(4).toInt();
        for (int i = 0; i < count; ++i)
            ok = qv::profile::writeString(arg(1), arg(2), arg(3) + u'_' + QString::number(i), QString::number(i)) && ok;
        return ok ? 0 : 1;
    }
    if (std::strcmp(command, "read") == 0) {
        std::printf("%s", qv::profile::readString(arg(1), arg(2), arg(3), arg(4)).toUtf8().constData());
        return 0;
    }
    if (std::strcmp(command, "write") == 0)
        return qv::profile::writeString(arg(1), arg(2), arg(3), arg(4)) ? 0 : 1;
    const bool scratch = std::strcmp(command, "scratch") == 0;
    if ((scratch || std::strcmp(command, "alternate") == 0) && argc - first == 6) {
        for (long n = 0;; ++n) {
            const QString value = arg(4 + int(n % 2));
            if (!(scratch ? qv::profile::writeScratchStrings(arg(1), {{arg(2), arg(3), value}})
                          : qv::profile::writeString(arg(1), arg(2), arg(3), value)))
                return 1;
            if (n == 0) {
                std::printf("writing\n");
                std::fflush(stdout);
            }
        }
    }
    return 2;
}
