// The opened folder: a path beneath it never goes through a link, with
// openat2 and with the walk that stands in for it on older kernels, and
// what is done in it stays in the folder opened however its name changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/core/folder.h"
#include "platform/core/folder_testhooks.h"
#include "platform/core/safewrite.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

using qv::folder::Folder;

namespace {

// Chooses for one scope whether openat2 is used. The destructor switches it back on whatever was
// set before, so a failed ASSERT that leaves the test early cannot carry the setting into later
// tests.
class WithoutOpenat2
{
public:
    explicit WithoutOpenat2(bool without) { qv::folder::testhooks::setOpenat2(!without); }
    ~WithoutOpenat2() { qv::folder::testhooks::setOpenat2(true); }
};

} // namespace

TEST(Folder, APathBeneathNeverGoesThroughALink)
{
    qv::testing::TempFolder dir;
    const QString outside = dir.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/in")));
    const QString root = dir.file(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/b")));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/a/link")));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/top")));
    // An empty file, closed again when the temporary goes; it stands for a path component that
    // exists but is no folder.
    QFile(root + QStringLiteral("/a/file")).open(QIODevice::WriteOnly);
    for (const bool without : {false, true}) {
        // Declared before the folder, so the setting outlasts every call made on it in this round.
        const WithoutOpenat2 mode(without);
        const Folder folder = Folder::open(root);
        ASSERT_TRUE(folder.isOpen());
        EXPECT_TRUE(folder.openBeneath(QStringLiteral("a/b")).isOpen());
        EXPECT_TRUE(folder.openBeneath(QStringLiteral("./a//b/")).isOpen());
        // An empty path means the opened folder itself.
        EXPECT_TRUE(folder.openBeneath(QString()).isOpen());
        // Links are refused both as the last component and on the way. "a/../a" is refused
        // although it would end inside the root: any step up fails, wherever it leads. Asking for
        // missing folders to be made changes none of this.
        for (const char *refused : {"top", "top/in", "a/link", "a/link/in", "a/file", "a/../a", ".."})
            for (const bool make : {false, true}) {
                EXPECT_FALSE(folder.openBeneath(QString::fromLatin1(refused), make).isOpen())
                    << refused << " " << make << " " << without;
            }
        // Missing folders are made on the way, only when asked; none through the link.
        EXPECT_FALSE(folder.openBeneath(QStringLiteral("a/new%1/deeper").arg(without)).isOpen());
        // The flag becomes 0 or 1 in the name, so each round makes a/new0 or a/new1. With one
        // shared name the second round would find the folder already there and the check without
        // making would fail.
        EXPECT_TRUE(folder.openBeneath(QStringLiteral("a/new%1/deeper").arg(without), true).isOpen());
        EXPECT_TRUE(QDir(root + QStringLiteral("/a/new%1/deeper").arg(without)).exists());
        // The links' target still holds just the folder it began with.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"in"});
    }
}

TEST(Folder, WhatIsDoneInItStaysInTheFolderOpened)
{
    qv::testing::TempFolder dir;
    // Here the link's target is a file beside the root, so a write that followed the link would
    // show in its text.
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    const QString root = dir.file(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub")));
    dir.write(QStringLiteral("root/plain"), "x");
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/link")));
    const Folder folder = Folder::open(root);
    ASSERT_TRUE(folder.isOpen());
    EXPECT_FALSE(folder.isRoot());
    EXPECT_TRUE(Folder::open(QStringLiteral("/")).isRoot());
    EXPECT_FALSE(Folder::open(root + QStringLiteral("/plain")).isOpen());

    auto entries = folder.entries();
    ASSERT_TRUE(entries);
    QStringList seen;
    // A link counts as neither file nor folder, even though this one points at a regular file:
    // entries describe the name itself, not its target.
    for (const Folder::Entry &e : *entries)
        seen << e.name + QLatin1String(e.regular ? "=file" : e.folder ? "=folder" : "=other");
    // Directory listings come in no fixed order.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"link=other", "plain=file", "sub=folder"}));

    // Renamed away: the folder held is still the one written in.
    ASSERT_EQ(::rename(QFile::encodeName(root).constData(), QFile::encodeName(root + u'2').constData()), 0);
    // The writer gets the descriptor and a bare name, so the old path, which no longer exists,
    // plays no part. Committing onto the name of a link replaces the link and leaves its target
    // alone.
    qv::safewrite::FileWriter writer(folder.fd(), QStringLiteral("link"));
    ASSERT_TRUE(writer.open());
    // The length is given so that the literal's closing null byte is not written.
    ASSERT_TRUE(writer.write(std::span<const char>("new", 3)));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(qv::testing::readFile(root + QStringLiteral("2/link")), "new");
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    EXPECT_TRUE(folder.remove(QStringLiteral("plain")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("2/plain")));
    // The renamed root still has the outside file as its neighbour, so this name would resolve. It
    // fails because names that lead out are refused, not because nothing is there.
    EXPECT_FALSE(folder.remove(QStringLiteral("../outside")));
    // The writer refuses such a name already on opening, before anything is written.
    EXPECT_FALSE(qv::safewrite::FileWriter(folder.fd(), QStringLiteral("../outside")).open());
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
}

TEST(Folder, ASubFolderGoesOnlyEmptyAndALinkIsNeverTakenForOne)
{
    qv::testing::TempFolder dir;
    const QString outside = dir.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString root = dir.file(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/empty")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/full")));
    dir.write(QStringLiteral("root/full/x"), "x");
    dir.write(QStringLiteral("root/plain"), "x");
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/link")));
    const Folder folder = Folder::open(root);
    // Files, links and folders, empty or full, all count as present; only the absent name does
    // not.
    for (const char *name : {"empty", "full", "plain", "link", "missing"})
        EXPECT_EQ(folder.has(QString::fromLatin1(name)), std::string(name) != "missing") << name;
    // The target exists, so the answer is about what lies in this folder, not about what the path
    // could reach.
    EXPECT_FALSE(folder.has(QStringLiteral("../outside")));

    // The link points at an empty folder, which could be removed if it were followed. ENOTDIR
    // shows the link itself was judged; errno is read at once, before another call can change it.
    EXPECT_FALSE(folder.removeFolder(QStringLiteral("link")));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(folder.removeFolder(QStringLiteral("plain")));
    // A folder with something in it is refused, not emptied first.
    EXPECT_FALSE(folder.removeFolder(QStringLiteral("full")));
    EXPECT_FALSE(folder.removeFolder(QStringLiteral("..")));
    EXPECT_TRUE(folder.removeFolder(QStringLiteral("empty")));
    EXPECT_FALSE(folder.has(QStringLiteral("empty")));
    // The refused removal left both the target folder and the link in place.
    EXPECT_TRUE(QDir(outside).exists());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/link")).isSymLink());
}
