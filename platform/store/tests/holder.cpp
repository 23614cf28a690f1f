// Holds a data base open from a second process, so the tests can see how the
// lock between processes behaves: opens the file given, prints "ready" (or
// the failure number) and keeps it open until its standard input closes.
#include <cstdio>
#include <cstring>

#include "platform/store/database.h"

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    qv::store::DatabaseRef database;
    try {
        database = qv::store::Database::open(QString::fromLocal8Bit(argv[1]), exclusive, false);
    } catch (const qv::VbError &e) {
        std::printf("failed %d\n", e.number());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
