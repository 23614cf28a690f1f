// Holds a data base from a second process, so the tests can see how the
// store behaves between processes: opens the file given ("shared",
// "exclusive", "readonly", or "writing": shared with a write under way that
// holds the file's write lock), prints "ready" (or the failure number) and
// keeps it so until its standard input closes. Opened "shared" or
// "readonly", it says "ready unlocked" when it holds no lock, and then
// answers each line it reads: "x" turns the handle exclusive, "s" shared
// again ("exclusive", "shared", or "failed N" with the handle as it was).
//   qvstore_holder [USER] [--no-locks] FILE MODE
// USER (--nobody, --second-user) drops root's rights first (platform/testing/users.h);
// --no-locks makes every lock request fail, as a file system without locks does.
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/nolocks.h"
#include "platform/testing/users.h"

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first) || !qv::testing::takeNoLocksOption(argc, argv, first))
        return 2;
    if (argc - first != 2)
        return 2;
    const char *file = argv[first], *mode = argv[first + 1];
    using qv::store::OpenFlag;
    const bool exclusive = std::strcmp(mode, "exclusive") == 0;
    const bool writing = std::strcmp(mode, "writing") == 0;
    const bool readOnly = std::strcmp(mode, "readonly") == 0;
    qv::store::OpenMode openMode;
    openMode.setFlag(OpenFlag::Exclusive, exclusive);
    openMode.setFlag(OpenFlag::ReadOnly, readOnly);
    qv::store::DatabaseRef database;
    std::optional<qv::store::Transaction> write;
    try {
        database = qv::store::Database::open(QString::fromLocal8Bit(file), openMode);
        if (writing) {
            write.emplace(*database);
            database->execute(QStringLiteral("CREATE TABLE qv_holder_write (X INTEGER)"));
        }
    } catch (const qv::VbError &e) {
        std::printf("failed %d\n", e.number());
        return 1;
    }
    std::printf(database->isLocked() ? "ready\n" : "ready unlocked\n");
    std::fflush(stdout);
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        if (c != 'x' && c != 's')
            continue;
        try {
            database->setExclusive(c == 'x');
            std::printf(database->isExclusive() ? "exclusive\n" : "shared\n");
        } catch (const qv::VbError &e) {
            std::printf("failed %d\n", e.number());
        }
        std::fflush(stdout);
    }
    return 0;
}
