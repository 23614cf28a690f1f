// The compressor class over files: what it writes is the system's form
// (ASCII literals, 4096-byte dictionary) that StormLib reads back, and a
// target is only ever the whole result or what it was before: a stream cut
// short, a bad header, a write error or a kill in the middle leave it absent
// or untouched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <sys/stat.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/clscompresorpkware.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsCompresorPkware;

namespace {

// A view, not a copy: the array must outlive the span and stay unchanged while it is in use.
std::span<const char> span(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

// Builds n lines that repeat except for the number at the end, so they compress well. The numbers
// go up in steps of 37: record(3) ends its lines in 0, 37 and 74. A line is 51 characters, the
// digits and CR LF, so record(1) is 54 bytes.
QByteArray record(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += QByteArray("R01 847 2006 1T 12345678Z ETXEBERRIA AGIRRE BEGONA ") + QByteArray::number(i * 37) + "\r\n";
    return b;
}

} // namespace

TEST(clsCompresorPkware, CompressesInTheSystemsFormAndRestoresEveryByte)
{
    qv::testing::TempFolder dir;
    qv::testing::MessageBoxRecorder boxes;
    clsCompresorPkware c;
    // An empty source, a single byte, repetitive text much longer than the 4096-byte dictionary,
    // and random bytes that offer hardly any repeats to refer back to.
    for (const QByteArray &data : {QByteArray(), QByteArray("x"), record(3000), qv::testing::randomBytes(70000, 5)}) {
        const QString source = dir.write(QStringLiteral("source"), data);
        const QString packed = dir.file(QStringLiteral("packed"));
        const QString restored = dir.file(QStringLiteral("restored"));
        ASSERT_TRUE(c.bPKWCompress(source, packed));
        const QByteArray stream = qv::testing::readFile(packed);
        // Even the empty source must give a stream of this size, so an empty packed file is never
        // a valid one; the test below has extraction refuse it.
        ASSERT_GE(stream.size(), 4);
        // The length is given because the bytes are binary; the comparison covers exactly these
        // two.
        EXPECT_EQ(stream.left(2), QByteArray("\x01\x06", 2)) << "ASCII literals, 4096-byte dictionary";
        // For the empty source only the class's own extraction, below, checks the stream.
        if (!data.isEmpty()) {
            EXPECT_EQ(qv::oracles::stormExplode(span(stream)), data);
        }
        ASSERT_TRUE(c.bPKWExtract(packed, restored));
        EXPECT_EQ(qv::testing::readFile(restored), data);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(clsCompresorPkware, ATargetIsTheWholeResultOrWhatItWas)
{
    qv::testing::TempFolder dir;
    qv::testing::MessageBoxRecorder boxes;
    clsCompresorPkware c;
    const QByteArray data = record(2000);
    const QString source = dir.write(QStringLiteral("source"), data);
    const QString packed = dir.file(QStringLiteral("packed"));
    ASSERT_TRUE(c.bPKWCompress(source, packed));
    const QByteArray stream = qv::testing::readFile(packed);

    struct Case
    {
        const char *name;
        QByteArray stream;
    };
    // Each case spoils the same good stream in one way. The bad header swaps the first two bytes
    // for two others and keeps the rest, so only the header can be the reason for the refusal.
    const Case cases[] = {
        {"cut by one byte", stream.chopped(1)},
        {"cut in the middle", stream.left(stream.size() / 2)},
        {"bad header", QByteArray("\x07\x06") + stream.mid(2)},
        {"empty", {}},
    };
    for (const Case &k : cases) {
        const QString broken = dir.write(QStringLiteral("broken"), k.stream);
        // The same name serves every case, since no case may create the file. The second
        // extraction then starts from an existing target, which must keep its text.
        const QString absent = dir.file(QStringLiteral("absent"));
        EXPECT_FALSE(c.bPKWExtract(broken, absent)) << k.name;
        EXPECT_FALSE(QFileInfo::exists(absent)) << k.name;
        const QString existing = dir.write(QStringLiteral("existing"), "as it was");
        EXPECT_FALSE(c.bPKWExtract(broken, existing)) << k.name;
        EXPECT_EQ(qv::testing::readFile(existing), "as it was") << k.name;
    }
    {
        // A write error part of the way.
        const QString existing = dir.write(QStringLiteral("existing"), "as it was");
        // The limit holds until the end of this block. The restored data is over 100000 bytes, so
        // extraction passes 4000 and fails after part of it has been written. The checks on both
        // targets come after the block, when the limit is gone.
        qv::testing::FileSizeLimit limit(4000);
        EXPECT_FALSE(c.bPKWExtract(packed, existing));
        EXPECT_FALSE(c.bPKWCompress(source, dir.file(QStringLiteral("big")))) << "would need more than the limit";
    }
    EXPECT_EQ(qv::testing::readFile(dir.file(QStringLiteral("existing"))), "as it was");
    EXPECT_TRUE(qv::testing::readFile(dir.file(QStringLiteral("big"))).isEmpty());

    // A source that cannot be opened, a target that cannot be made.
    EXPECT_FALSE(c.bPKWCompress(dir.file(QStringLiteral("missing")), dir.file(QStringLiteral("out"))));
    // A folder given as the source is refused like a missing file.
    EXPECT_FALSE(c.bPKWCompress(dir.path(), dir.file(QStringLiteral("out"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("out"))));
    // The folders above the target are not created for the caller.
    EXPECT_FALSE(c.bPKWCompress(source, dir.file(QStringLiteral("no/such/folder"))));
    EXPECT_FALSE(c.bPKWExtract(dir.file(QStringLiteral("missing")), dir.file(QStringLiteral("out"))));
    EXPECT_EQ(boxes.count(), 0) << "failures are reported by the result alone";
}

// A link at the target (planted in the temporary folder, or in a restore's
// folder) is replaced, never written through; a FIFO or a device as the
// source is refused at once instead of blocking or never ending.
TEST(clsCompresorPkware, NeitherSideGoesThroughWhatIsNotARegularFile)
{
    qv::testing::TempFolder dir;
    qv::testing::MessageBoxRecorder boxes;
    const QByteArray data = record(200);
    const QString source = dir.write(QStringLiteral("source"), data);
    const QString packed = dir.file(QStringLiteral("packed"));
    ASSERT_TRUE(clsCompresorPkware().bPKWCompress(source, packed));
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    // Extraction goes first and compression last, so the target ends up holding a packed stream,
    // which the check after the loop compares with the first one: the same source must give the
    // same bytes.
    for (const bool extract : {true, false}) {
        const QString target = dir.file(QStringLiteral("target"));
        // Clears what the previous turn left, because QFile::link fails when the name is taken. On
        // the first turn there is nothing to remove, so the result is not checked.
        QFile::remove(target);
        ASSERT_TRUE(QFile::link(outside, target));
        clsCompresorPkware c;
        ASSERT_TRUE(extract ? c.bPKWExtract(packed, target) : c.bPKWCompress(source, target));
        EXPECT_FALSE(QFileInfo(target).isSymLink()) << extract;
        EXPECT_EQ(qv::testing::readFile(outside), "untouched") << extract;
    }
    EXPECT_EQ(qv::testing::readFile(dir.file(QStringLiteral("target"))), qv::testing::readFile(packed));

    const QString fifo = dir.file(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &from : {fifo, QStringLiteral("/dev/zero")}) {
        const QString out = dir.file(QStringLiteral("out"));
        // Runs in a child process so that a blocked open or an endless read cannot hang the test
        // program itself. Opening a FIFO for reading waits for a writer, and none ever comes here.
        // The child returns 0 only if both calls refuse the source.
        const int refused = qv::testing::inChild(10, [&] {
            clsCompresorPkware c;
            return !c.bPKWExtract(from, out) && !c.bPKWCompress(from, out) ? 0 : 1;
        });
        EXPECT_EQ(refused, 0) << from.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(clsCompresorPkware, AKillWhileExtractingLeavesTheOldFileOrTheNewOne)
{
    qv::testing::TempFolder dir;
    clsCompresorPkware c;
    QByteArray data;
    // A fixed seed gives the same data on every run; only the moment of the kill varies.
    QRandomGenerator g(11);
    // About 24 MB, so that extraction takes long enough for a kill to land in the middle of it.
    // The random number after each record keeps the text from being one repeated line.
    while (data.size() < 24 * 1024 * 1024)
        data += record(1) + QByteArray::number(g.generate());
    const QString packed = dir.file(QStringLiteral("packed"));
    ASSERT_TRUE(c.bPKWCompress(dir.write(QStringLiteral("source"), data), packed));
    const QString target = dir.file(QStringLiteral("target"));
    for (int round = 0; round < 6; ++round) {
        // The text differs in each round, so a file left from an earlier round cannot pass for
        // this round's old one.
        const QByteArray old = "old file " + QByteArray::number(round);
        dir.write(QStringLiteral("target"), old);
        // Even rounds kill the worker from 0 to 59 ms after its start, odd ones that long after it
        // reports a finished round, when the target may already be the new file.
        ASSERT_NO_FATAL_FAILURE(
            gesdllext_testing::matarTrabajando({QStringLiteral("extract"), packed, target}, round % 2 == 1, 60));
        const QByteArray now = qv::testing::readFile(target);
        // An absent target fails too, as it equals neither: the old file has to stay in place
        // until the new one is complete.
        EXPECT_TRUE(now == old || now == data) << "round " << round << ": " << now.size() << " bytes";
    }
    // What a kill left beside the target goes with the next extraction.
    ASSERT_TRUE(c.bPKWExtract(packed, target));
    // Hidden is asked for because entryList otherwise leaves out names that begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".qvtmp")), QStringList());
}
