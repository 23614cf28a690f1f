// Holds a data base from a second process, so the tests can see how the
// store behaves between processes: opens the file given ("shared",
// "exclusive", or "writing": shared with a write under way that holds the
// file's write lock), prints "ready" (or the failure number) and keeps it so
// until its standard input closes.
//   qvstore_holder [USER] FILE MODE
// USER (--nobody, --second-user) drops root's rights first (platform/testing/users.h).
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/users.h"

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first))
        return 2;
    if (argc - first != 2)
        return 2;
    const char *file = argv[first], *mode = argv[first + 1];
    using qv::store::OpenFlag;
    const bool exclusive = std::strcmp(mode, "exclusive") == 0;
    const bool writing = std::strcmp(mode, "writing") == 0;
    qv::store::DatabaseRef database;
    std::optional<qv::store::Transaction> write;
    try {
        database = qv::store::Database::open(
            QString::fromLocal8Bit(file), exclusive ? qv::store::OpenMode(OpenFlag::Exclusive) : qv::store::OpenMode());
        if (writing) {
            write.emplace(*database);
            database->execute(QStringLiteral("CREATE TABLE qv_holder_write (X INTEGER)"));
        }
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
