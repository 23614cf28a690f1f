// Appending to a file the caller made: never made here, never through a
// link, every failure reported with the file failure it stands for.
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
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

// The error file of a run: made when missing, emptied through the
// descriptor its lines then go to, never a link, a FIFO or a folder.
TEST(FileAppender, OpenCreatingTakesRegularFilesOnlyAndEmptiesThroughItsDescriptor)
{
    qv::testing::TempFolder folder;
    const QString made = folder.file("NUEVO.TXT");
    {
        FileAppender a(made);
        ASSERT_TRUE(a.openCreating(true));
        EXPECT_TRUE(a.write(QByteArray("094\r\n")));
        EXPECT_TRUE(a.close());
    }
    EXPECT_EQ(qv::testing::readFile(made), "094\r\n");

    const QString earlier = folder.write("ERRORES.TXT", "una ejecución anterior\r\n");
    {
        FileAppender kept(earlier);
        ASSERT_TRUE(kept.openCreating(false));
        EXPECT_TRUE(kept.write(QByteArray("101\r\n")));
    }
    EXPECT_EQ(qv::testing::readFile(earlier), "una ejecución anterior\r\n101\r\n");
    {
        FileAppender emptied(earlier);
        ASSERT_TRUE(emptied.openCreating(true));
        EXPECT_EQ(qv::testing::readFile(earlier), "");
        // The name swapped for another file meanwhile: the lines still go to
        // the file that was emptied.
        ASSERT_TRUE(QFile::rename(earlier, folder.file("APARTADO.TXT")));
        folder.write("ERRORES.TXT", "otro\r\n");
        EXPECT_TRUE(emptied.write(QByteArray("094\r\n")));
    }
    EXPECT_EQ(qv::testing::readFile(folder.file("APARTADO.TXT")), "094\r\n");
    EXPECT_EQ(qv::testing::readFile(earlier), "otro\r\n");

    const QString target = folder.write("ELSEWHERE.TXT", "intacto");
    const QString link = folder.file("ENLACE.TXT");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    FileAppender through(link);
    EXPECT_FALSE(through.openCreating(true));
    EXPECT_EQ(through.error(), ELOOP);
    EXPECT_EQ(qv::testing::readFile(target), "intacto");

    const QString fifo = folder.file("FIFO.TXT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FileAppender noReader(fifo);
    EXPECT_FALSE(noReader.openCreating(true));
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FileAppender withReader(fifo);
    EXPECT_FALSE(withReader.openCreating(true));
    EXPECT_EQ(withReader.error(), EINVAL);
    ::close(reader);

    FileAppender folderItself(folder.path());
    EXPECT_FALSE(folderItself.openCreating(false));
}
