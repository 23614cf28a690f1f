// The readers of outside files: a FIFO or a device is refused at once, never
// waited on or read without end, and a file is read up to a stated size.
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include "platform/core/regularfile.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"

namespace regularfile = qv::regularfile;

TEST(RegularFile, AFifoOrADeviceIsRefusedAtOnce)
{
    qv::testing::TempFolder dir;
    const QString fifo = dir.file(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.file(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString &path : {fifo, zero, dir.path()}) {
        // In a child with an alarm, so a reader that blocks fails the test.
        const int status = qv::testing::inChild(5, [&] {
            int error = 0;
            QFile file;
            const bool refused = !regularfile::open(file, path, 1 << 20, &error) && error == EINVAL &&
                                 !regularfile::read(path, 1 << 20, &error) && error == EINVAL;
            return refused ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << path.toStdString();
    }
}

TEST(RegularFile, AFileIsReadUpToTheStatedSize)
{
    qv::testing::TempFolder dir;
    const QByteArray bytes = qv::testing::randomBytes(10000, 3);
    const QString path = dir.write(QStringLiteral("data"), bytes);
    EXPECT_EQ(regularfile::read(path, 10000), bytes);
    EXPECT_EQ(regularfile::read(dir.write(QStringLiteral("empty"), {}), 0), QByteArray());
    int error = 0;
    EXPECT_EQ(regularfile::read(path, 9999, &error), std::nullopt);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(regularfile::read(dir.file(QStringLiteral("missing")), 10, &error), std::nullopt);
    EXPECT_EQ(error, ENOENT);

    // A file that grows once it is open is read up to the limit, then refused.
    QFile file;
    ASSERT_TRUE(regularfile::open(file, path, 10000));
    {
        QFile more(path);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write("grown");
    }
    regularfile::Bounded reader(file, 10000);
    QByteArray got(20000, Qt::Uninitialized);
    qint64 total = 0, n = 0;
    while ((n = reader.read(got.data() + total, 4096)) > 0)
        total += n;
    EXPECT_EQ(n, -1);
    EXPECT_LE(total, 10000);
}

TEST(RegularFile, ALinkAtTheNameIsRefusedWhereTheReaderSaysSo)
{
    qv::testing::TempFolder dir;
    const QString target = dir.write(QStringLiteral("real"), "contents");
    const QString link = dir.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(regularfile::read(link, 100), QByteArray("contents"));
    int error = 0;
    EXPECT_EQ(regularfile::read(link, 100, &error, regularfile::Link::Refuse), std::nullopt);
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(regularfile::read(target, 100, &error, regularfile::Link::Refuse), QByteArray("contents"));
}

// The reader in parts makes the same checks at its open, then reads from
// any position inside the size the file had when opened, and tells one file
// from another.
TEST(RegularFile, AReaderInPartsReadsFromAnyPositionInsideTheFileAsOpened)
{
    qv::testing::TempFolder dir;
    const QString ten = dir.write(QStringLiteral("diez.txt"), "0123456789");
    const QString other = dir.write(QStringLiteral("otro.txt"), "x");
    const QString link = dir.file(QStringLiteral("enlace.txt"));
    ASSERT_TRUE(QFile::link(ten, link));
    regularfile::Reader reader;
    EXPECT_FALSE(reader.open(link, 100, regularfile::Link::Refuse));
    EXPECT_EQ(reader.error(), ELOOP);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.open(ten, 9));
    EXPECT_EQ(reader.error(), EFBIG);
    EXPECT_FALSE(reader.open(dir.path(), 100));
    EXPECT_EQ(reader.error(), EINVAL);
    ASSERT_TRUE(reader.open(ten, 10, regularfile::Link::Refuse));
    EXPECT_EQ(reader.size(), 10);
    char buffer[8];
    ASSERT_TRUE(reader.seek(7));
    EXPECT_EQ(reader.read(buffer, 8), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "789");
    EXPECT_EQ(reader.read(buffer, 8), 0);
    EXPECT_TRUE(reader.seek(10));
    EXPECT_FALSE(reader.seek(11));
    EXPECT_FALSE(reader.seek(-1));

    // What is appended after the open is not read.
    {
        QFile more(ten);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write("grown");
    }
    ASSERT_TRUE(reader.seek(8));
    EXPECT_EQ(reader.read(buffer, 8), 2);
    EXPECT_EQ(reader.read(buffer, 8), 0);
    EXPECT_FALSE(reader.seek(12));

    regularfile::Reader same, another;
    ASSERT_TRUE(same.open(link, 100));
    ASSERT_TRUE(another.open(other, 100));
    EXPECT_EQ(same.identity(), reader.identity());
    EXPECT_FALSE(another.identity() == reader.identity());
    reader.close();
    EXPECT_EQ(reader.read(buffer, 8), -1);
    EXPECT_EQ(reader.error(), EBADF);
}

TEST(RegularFile, OnlyARegularFileItselfIsRegularByItsName)
{
    qv::testing::TempFolder dir;
    const QString file = dir.write(QStringLiteral("real"), "x");
    const QString link = dir.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(regularfile::isRegular(file));
    EXPECT_FALSE(regularfile::isRegular(link));
    EXPECT_FALSE(regularfile::isRegular(dir.path()));
    EXPECT_FALSE(regularfile::isRegular(dir.file(QStringLiteral("missing"))));
    EXPECT_FALSE(regularfile::isRegular(QString()));
}
