// Temporary files: new, empty, of their owner alone, named "KWE" and a part
// nobody can guess; nothing when the folder cannot be written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/users.h"
#include "printmodule/gesdllext/clsfictemporal.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsFicTemporal;
using gesdllext_testing::modeOf;

TEST(clsFicTemporal, NewEmptyFilesOfTheirOwnerAlone)
{
    gesdllext_testing::Carpetas c;
    clsFicTemporal t;
    EXPECT_EQ(t.strGetTempPath(), c.tmp() + u'/');
    const QString a = t.strCrear(), b = t.strCrear();
    EXPECT_NE(a, b);
    for (const QString &f : {a, b}) {
        EXPECT_TRUE(QFileInfo(f).fileName().startsWith(u"KWE"));
        EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(c.tmp()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(f).isFile());
        EXPECT_EQ(QFileInfo(f).size(), 0);
        EXPECT_EQ(modeOf(f), 0600u);
    }
}

TEST(clsFicTemporal, NothingInAFolderThatCannotBeWritten)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "needs root to become a user the folder refuses";
    gesdllext_testing::Carpetas c;
    // The user may reach the folder, and not write in it.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(c.tmp()).absolutePath()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(c.tmp()).constData(), 0755), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!qv::testing::becomeUser(qv::testing::User::Nobody))
            ::_exit(3);
        ::_exit(clsFicTemporal().strCrear().isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(c.inTmp(), QStringList());
}
