// Zips a file into an archive again and again, saying "round" after each,
// until it is killed.
#include <QCoreApplication>

#include <cstdio>

#include "printmodule/gesdllext/clscompresorzip.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    gesdllext::clsCompresorZip zip;
    for (;;) {
        zip.AddFile(QString::fromLocal8Bit(argv[1]));
        if (!zip.booComprimir(QString::fromLocal8Bit(argv[2])))
            return 1;
        std::printf("round\n");
        std::fflush(stdout);
    }
}
