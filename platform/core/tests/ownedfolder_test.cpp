// Folders a process makes for its own use in a base that is its user's
// alone: the base is refused when it is a link or another user's, a folder
// is made only under a free name, and emptying one never reaches past a
// link planted in it; folders whose maker ended are removed, held ones kept.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ownedfolder.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/users.h"

namespace {

using qv::ownedfolder::OwnedFolder;

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(OwnedFolder, TheBaseIsTheUsersAloneOrRefused)
{
    qv::testing::TempFolder folder;
    const QString own = QStringLiteral("KWE-") + QString::number(::geteuid());
    const std::optional<QString> base = qv::ownedfolder::privateBase(folder.path(), QStringLiteral("KWE"));
    ASSERT_TRUE(base);
    EXPECT_EQ(*base, folder.file(own));
    EXPECT_EQ(modeOf(*base), 0700u);
    // A base of the user's that others may read is made private again.
    ::chmod(QFile::encodeName(*base).constData(), 0755);
    EXPECT_TRUE(qv::ownedfolder::privateBase(folder.path(), QStringLiteral("KWE")));
    EXPECT_EQ(modeOf(*base), 0700u);

    // A link in its place, whatever it points at, is refused and left.
    QDir(folder.path()).mkdir(QStringLiteral("elsewhere"));
    QFile::link(folder.file(QStringLiteral("elsewhere")),
                folder.file(QStringLiteral("LNK-") + QString::number(::geteuid())));
    int error = 0;
    EXPECT_FALSE(qv::ownedfolder::privateBase(folder.path(), QStringLiteral("LNK"), &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("LNK-") + QString::number(::geteuid()))).isSymLink());

    // A file in its place is no base either.
    folder.write(QStringLiteral("FIL-") + QString::number(::geteuid()), "x");
    EXPECT_FALSE(qv::ownedfolder::privateBase(folder.path(), QStringLiteral("FIL")));

    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "a base made by another user needs root";
    const QString theirs = folder.file(QStringLiteral("OTR-") + QString::number(::geteuid()));
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_TRUE(qv::testing::giveTo(theirs, qv::testing::kNobody, 0777));
    EXPECT_FALSE(qv::ownedfolder::privateBase(folder.path(), QStringLiteral("OTR"), &error));
    EXPECT_EQ(error, EPERM);
    EXPECT_EQ(modeOf(theirs), 0777u);
}

TEST(OwnedFolder, AFolderIsMadeOnlyUnderAFreeNameAndRemovedWithoutFollowingLinks)
{
    qv::testing::TempFolder folder;
    const QString base = *qv::ownedfolder::privateBase(folder.path(), QStringLiteral("KWE"));
    OwnedFolder first;
    ASSERT_EQ(first.make(base, QStringLiteral("P001000")), OwnedFolder::Outcome::Made);
    EXPECT_EQ(modeOf(first.path()), 0700u);
    OwnedFolder second;
    EXPECT_EQ(second.make(base, QStringLiteral("P001000")), OwnedFolder::Outcome::Exists);
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(OwnedFolder().make(folder.file("missing"), QStringLiteral("P001000")), OwnedFolder::Outcome::Failed);

    // What the folder holds goes with it, the folders in it too (a library
    // makes its own there, with a lock file of its own); what a link in it
    // points at stays, a folder too.
    const QString outside = folder.write("keep.txt", "keep");
    QDir().mkpath(folder.file("keepdir"));
    const QString insideKept = QFileInfo(folder.file("keepdir")).filePath() + QStringLiteral("/kept.txt");
    QFile(insideKept).open(QIODevice::WriteOnly);
    QFile::link(outside, first.path() + QStringLiteral("/link.txt"));
    QFile::link(folder.file("keepdir"), first.path() + QStringLiteral("/linkdir"));
    QFile f(first.path() + QStringLiteral("/PRINT.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QDir().mkpath(first.path() + QStringLiteral("/KWE-1/P001000")));
    QFile(first.path() + QStringLiteral("/KWE-1/P001000/.reserva")).open(QIODevice::WriteOnly);
    QFile(first.path() + QStringLiteral("/KWE-1/P001000/T0000001")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(first.remove());
    EXPECT_FALSE(QFileInfo::exists(first.path()));
    EXPECT_EQ(qv::testing::readFile(outside), "keep");
    EXPECT_TRUE(QFileInfo::exists(insideKept));
    EXPECT_FALSE(first.isHeld());
}

TEST(OwnedFolder, TheFoldersOfEndedMakersAreRemovedAndHeldOnesKept)
{
    qv::testing::TempFolder folder;
    const QString base = *qv::ownedfolder::privateBase(folder.path(), QStringLiteral("KWE"));
    OwnedFolder held;
    ASSERT_EQ(held.make(base, QStringLiteral("P001000")), OwnedFolder::Outcome::Made);
    QString ended;
    {
        OwnedFolder gone;
        ASSERT_EQ(gone.make(base, QStringLiteral("P002000")), OwnedFolder::Outcome::Made);
        QFile f(gone.path() + QStringLiteral("/PRINT.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ended = gone.path();
    }
    // A folder whose maker died before it took its lock file.
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("P003000")));
    EXPECT_EQ(OwnedFolder::removeAbandoned(base), 2);
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/P003000")));
    EXPECT_TRUE(QFileInfo(held.path()).isDir());
    EXPECT_TRUE(held.remove());
}

} // namespace
