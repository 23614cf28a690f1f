// Whole-file reads of names that outside input gives: a link, a FIFO or a
// folder planted at the name is refused without being followed or waited
// on, and a file above the stated size is not read.
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "platform/core/readfile.h"
#include "platform/testing/fixtures.h"

namespace {

using qv::ReadFileResult;

TEST(ReadRegularFile, ReadsOnlyRegularFilesUpToTheStatedSize)
{
    qv::testing::TempFolder folder;
    folder.write("diez.txt", "0123456789");
    folder.write("vacio.txt", "");
    QFile::link(folder.file("diez.txt"), folder.file("enlace.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("fifo")).constData(), 0600), 0);
    struct Case
    {
        const char *name;
        qint64 limit;
        ReadFileResult result;
        QByteArray data;
    };
    const Case cases[] = {
        {"diez.txt", 10, ReadFileResult::Read, "0123456789"},
        {"diez.txt", 9, ReadFileResult::TooLarge, ""},
        {"vacio.txt", 0, ReadFileResult::Read, ""},
        {"falta.txt", 10, ReadFileResult::Missing, ""},
        {"falta/dentro.txt", 10, ReadFileResult::Missing, ""},
        {"enlace.txt", 10, ReadFileResult::NotRegular, ""},
        {"fifo", 10, ReadFileResult::NotRegular, ""},
        {".", 10, ReadFileResult::NotRegular, ""},
    };
    for (const Case &c : cases) {
        QByteArray data = "antes";
        int error = -1;
        EXPECT_EQ(qv::readRegularFile(folder.file(c.name), c.limit, &data, &error), c.result) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
        EXPECT_EQ(error == 0, c.result == ReadFileResult::Read) << c.name;
    }
    int error = 0;
    QByteArray data;
    qv::readRegularFile(folder.file("diez.txt"), 9, &data, &error);
    EXPECT_EQ(error, EFBIG);
}

// The reader in parts makes the same checks at its open, then reads from
// any position inside the file only, and tells one file from another.
TEST(RegularFileReader, ReadsAnOpenedRegularFileFromAnyPositionInside)
{
    qv::testing::TempFolder folder;
    folder.write("diez.txt", "0123456789");
    folder.write("otro.txt", "x");
    QFile::link(folder.file("diez.txt"), folder.file("enlace.txt"));
    qv::RegularFileReader reader;
    EXPECT_EQ(reader.open(folder.file("enlace.txt"), 100), ReadFileResult::NotRegular);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.open(folder.file("diez.txt"), 9), ReadFileResult::TooLarge);
    ASSERT_EQ(reader.open(folder.file("diez.txt"), 10), ReadFileResult::Read);
    EXPECT_EQ(reader.size(), 10);
    char buffer[4];
    ASSERT_TRUE(reader.seek(7));
    EXPECT_EQ(reader.read(buffer, 4), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "789");
    EXPECT_EQ(reader.read(buffer, 4), 0);
    EXPECT_TRUE(reader.seek(10));
    EXPECT_FALSE(reader.seek(11));
    EXPECT_FALSE(reader.seek(-1));
    qv::RegularFileReader same, other;
    ASSERT_EQ(same.open(folder.file("diez.txt"), 10), ReadFileResult::Read);
    ASSERT_EQ(other.open(folder.file("otro.txt"), 10), ReadFileResult::Read);
    EXPECT_EQ(same.identity(), reader.identity());
    EXPECT_FALSE(other.identity() == reader.identity());
    EXPECT_TRUE(qv::isRegularFile(folder.file("diez.txt")));
    EXPECT_FALSE(qv::isRegularFile(folder.file("enlace.txt")));
    EXPECT_FALSE(qv::isRegularFile(folder.path()));
}

} // namespace
