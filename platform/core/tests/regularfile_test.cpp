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
