// Extracts a compressed file over a target again and again, saying "round"
// after each, until it is killed.
#include <QCoreApplication>

#include <cstdio>

#include "printmodule/gesdllext/clscompresorpkware.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    gesdllext::clsCompresorPkware compresor;
    for (;;) {
        if (!compresor.bPKWExtract(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])))
            return 1;
        std::printf("round\n");
        std::fflush(stdout);
    }
}
