// A second process for the file-helper tests: copies files as another program
// would, so the tests see a copy killed in the middle of a write and a copy
// made without root's rights. Exits 0 when every copy reported success.
//   qlm_fic_copier [USER] copy SOURCE TARGET
//   qlm_fic_copier alternate SOURCE1 SOURCE2 TARGET   (until killed)
//   qlm_fic_copier new SOURCE TARGET   (removes and makes it anew, until killed)
// USER (--nobody, --second-user) drops root's rights first (platform/testing/users.h).
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

#include "common/qlm_fic.h"
#include "platform/testing/users.h"

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first))
        return 2;
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[first + i]); };
    const int count = argc - first;
    if (count == 3 && std::strcmp(argv[first], "copy") == 0)
        return QLM_FIC::booCopiarFichero(arg(1), arg(2)) ? 0 : 1;
    if (count == 4 && std::strcmp(argv[first], "alternate") == 0) {
        for (long n = 0;; ++n) {
            if (!QLM_FIC::booCopiarFichero(arg(1 + int(n % 2)), arg(3)))
                return 1;
            if (n == 0) {
                std::printf("copying\n");
                std::fflush(stdout);
            }
        }
    }
    if (count == 3 && std::strcmp(argv[first], "new") == 0) {
        for (long n = 0;; ++n) {
            QFile::remove(arg(2));
            if (QLM_FIC::CopiarFicheroNuevo(arg(1), arg(2)))
                return 1;
            if (n == 0) {
                std::printf("copying\n");
                std::fflush(stdout);
            }
        }
    }
    return 2;
}
