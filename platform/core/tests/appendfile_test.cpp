// Appending to a file the caller made: never made here, never through a
// link, every failure reported with the file failure it stands for.
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/appendfile.h"
#include "platform/core/vberror.h"
#include "platform/testing/fixtures.h"

using qv::appendfile::FileAppender;

TEST(FileAppender, AppendsToTheFileItWasGivenAndMakesNone)
{
    qv::testing::TempFolder folder;
    const QString file = folder.write("DATOS.TXT", "R01\r\n");
    {
        FileAppender a(file);
        ASSERT_TRUE(a.open());
        EXPECT_TRUE(a.write(QByteArray("R02\r\n")));
        EXPECT_TRUE(a.write(QByteArray()));
        EXPECT_TRUE(a.close());
    }
    EXPECT_EQ(qv::testing::readFile(file), "R01\r\nR02\r\n");

    FileAppender missing(folder.file("OTRO.TXT"));
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.error(), ENOENT);
    EXPECT_FALSE(QFile::exists(folder.file("OTRO.TXT")));
    EXPECT_EQ(qv::VbError::ofFileError(missing.error()).number(), 76);
}

TEST(FileAppender, RefusesALinkAndReportsAFullDisk)
{
    qv::testing::TempFolder folder;
    const QString target = folder.write("ELSEWHERE.TXT", "");
    const QString link = folder.file("DATOS.TXT");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    FileAppender through(link);
    EXPECT_FALSE(through.open());
    EXPECT_EQ(through.error(), ELOOP);
    EXPECT_FALSE(through.write(QByteArray("R01\r\n")));
    EXPECT_EQ(qv::testing::readFile(target), "");

    FileAppender full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open());
    EXPECT_FALSE(full.write(QByteArray("R01\r\n")));
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.error(), ENOSPC);
    const qv::VbError failure = qv::VbError::ofFileError(full.error());
    EXPECT_EQ(failure.number(), 61);
    EXPECT_EQ(failure.description(), QStringLiteral("Disco lleno"));
}

// A write that goes on only in part (the file may grow by a few bytes more)
// takes that part off again: the file is as it was, never with half a line.
TEST(FileAppender, AWriteThatDoesNotGoOnWholeLeavesTheFileAsItWas)
{
    qv::testing::TempFolder folder;
    const QString file = folder.write("DATOS.TXT", "R01\r\n");
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 8;
    FileAppender a(file);
    ASSERT_TRUE(a.open());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = a.write(QByteArray("R02 0123456789\r\n"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(a.error(), EFBIG);
    EXPECT_FALSE(a.close());
    EXPECT_EQ(qv::testing::readFile(file), "R01\r\n");
}
