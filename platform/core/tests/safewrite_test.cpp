// The one file writer in a folder others can write to: a file made anew with
// its owner's bits alone is never readable by others, not even while it is
// being written, and a file of another user under the writer's temporary name
// is never written into.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/safewrite.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/users.h"

using qv::safewrite::FileWriter;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

TEST(SafeWrite, AFileMadeAnewTakesTheGivenBitsFromTheStart)
{
    const Umask open(0);
    qv::testing::TempFolder dir;
    for (const auto mode : {FileWriter::Mode::Create, FileWriter::Mode::Replace}) {
        const QString target =
            dir.file(mode == FileWriter::Mode::Create ? QStringLiteral("made") : QStringLiteral("replaced"));
        FileWriter writer(target, mode);
        writer.setNewFileMode(0600);
        ASSERT_TRUE(writer.open());
        EXPECT_EQ(modeOf(qv::safewrite::temporaryFor(target)), 0600u);
        ASSERT_TRUE(writer.write(std::span<const char>("secret", 6)));
        ASSERT_TRUE(writer.commit());
        EXPECT_EQ(modeOf(target), 0600u);
        EXPECT_EQ(qv::testing::readFile(target), "secret");
    }
}

TEST(SafeWrite, AReplacedFileKeepsItsOwnBits)
{
    qv::testing::TempFolder dir;
    const QString target = dir.write(QStringLiteral("kept"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    FileWriter writer(target);
    writer.setNewFileMode(0600);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write(std::span<const char>("new", 3)));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST(SafeWrite, AnotherUsersFileUnderTheTemporaryNameIsNeverWrittenInto)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "needs root to give a file to another user";
    qv::testing::TempFolder dir;
    // A sticky folder everybody writes to, as the temporary folder is.
    const QString shared = dir.file(QStringLiteral("tmp"));
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString target = shared + QStringLiteral("/KWEX.TMP");
    const QString planted = qv::safewrite::temporaryFor(target);
    QFile plant(planted);
    ASSERT_TRUE(plant.open(QIODevice::WriteOnly));
    plant.close();
    ASSERT_TRUE(qv::testing::giveTo(planted, qv::testing::kNobody, 0666));
    // Its owner keeps a second name to read the planted file by.
    const QString kept = dir.file(QStringLiteral("kept"));
    ASSERT_EQ(::link(QFile::encodeName(planted).constData(), QFile::encodeName(kept).constData()), 0);

    FileWriter writer(target, FileWriter::Mode::Create);
    writer.setNewFileMode(0600);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write(std::span<const char>("secret", 6)));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(qv::testing::readFile(target), "secret");
    EXPECT_EQ(qv::testing::readFile(kept), QByteArray());
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

namespace {

bool write(FileWriter &writer, const char *text)
{
    return writer.open() && writer.write(std::span<const char>(text, std::strlen(text))) && writer.commit();
}

bool isLink(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A folder with the given bits (another user's, when given), beside a file
// that no write in it may change.
struct ScratchFolder
{
    explicit ScratchFolder(mode_t mode, uid_t owner = ::geteuid())
    {
        const QByteArray path = QFile::encodeName(folder);
        ok = ::mkdir(path.constData(), 0700) == 0 &&
             (owner == ::geteuid() || qv::testing::giveTo(folder, owner, mode)) && ::chmod(path.constData(), mode) == 0;
    }
    qv::testing::TempFolder dir;
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    const QString folder = dir.file(QStringLiteral("folder"));
    const QString target = folder + QStringLiteral("/KWE1.TMP");
    bool ok = false;
};

} // namespace

TEST(SafeWrite, NoFollowReplacesALinkAtTheNameAndNeverWhatItNames)
{
    const Umask mask(022);
    qv::testing::TempFolder dir;
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0644), 0);
    const QString target = dir.file(QStringLiteral("name"));
    for (const QString &linked : {outside, dir.file(QStringLiteral("dangling"))}) {
        QFile::remove(target);
        ASSERT_TRUE(QFile::link(linked, target));
        FileWriter writer(target, FileWriter::Mode::NoFollow);
        writer.setNewFileMode(0600);
        ASSERT_TRUE(write(writer, "new")) << writer.error();
        EXPECT_FALSE(isLink(target));
        EXPECT_EQ(qv::testing::readFile(target), "new");
        // A link has no bits of its own to keep: the new file's are taken.
        EXPECT_EQ(modeOf(target), 0600u);
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dangling"))));
    }
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    EXPECT_EQ(modeOf(outside), 0644u);

    // A link planted between open and commit is replaced as well.
    QFile::remove(target);
    FileWriter writer(target, FileWriter::Mode::NoFollow);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write(std::span<const char>("late", 4)));
    ASSERT_TRUE(QFile::link(outside, target));
    ASSERT_TRUE(writer.commit());
    EXPECT_FALSE(isLink(target));
    EXPECT_EQ(qv::testing::readFile(target), "late");
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(target)));
}

TEST(SafeWrite, NoFollowKeepsARegularFilesBitsAndRefusesAnyOtherKind)
{
    const Umask mask(022);
    qv::testing::TempFolder dir;
    // Made anew before, now replaced: a read-only file and one of its owner alone.
    for (const mode_t bits : {0400u, 0600u, 0664u}) {
        const QString target = dir.write(QStringLiteral("kept"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), bits), 0);
        FileWriter writer(target, FileWriter::Mode::NoFollow);
        writer.setNewFileMode(0644);
        ASSERT_TRUE(writer.open());
        // Never more open than its final bits, not even while written.
        EXPECT_EQ(modeOf(qv::safewrite::temporaryFor(target)), bits);
        ASSERT_TRUE(writer.write(std::span<const char>("new", 3)));
        ASSERT_TRUE(writer.commit());
        EXPECT_EQ(modeOf(target), bits);
        EXPECT_EQ(qv::testing::readFile(target), "new");
        QFile::remove(target);
    }

    // A failed write leaves the file as it was.
    const QString target = dir.write(QStringLiteral("target"), "old");
    {
        FileWriter writer(target, FileWriter::Mode::NoFollow);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(std::span<const char>("abandoned", 9)));
    }
    EXPECT_EQ(qv::testing::readFile(target), "old");
    EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(target)));

    // A folder or a FIFO at the name fails at once (a FIFO never blocks it).
    const QString folder = dir.file(QStringLiteral("folder"));
    const QString fifo = dir.file(QStringLiteral("fifo"));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const auto &[path, error] : {std::pair{folder, EISDIR}, std::pair{fifo, EINVAL}}) {
        FileWriter writer(path, FileWriter::Mode::NoFollow);
        EXPECT_FALSE(writer.open());
        EXPECT_EQ(writer.error(), error);
        EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(path)));
    }

    // A link at the temporary's name is never followed either.
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    ASSERT_TRUE(QFile::link(outside, qv::safewrite::temporaryFor(target)));
    FileWriter writer(target, FileWriter::Mode::NoFollow);
    EXPECT_FALSE(write(writer, "new"));
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    EXPECT_EQ(qv::testing::readFile(target), "old");
}

TEST(SafeWrite, NoFollowTakesOverADeadWritersTemporary)
{
    qv::testing::TempFolder dir;
    const QString target = dir.write(QStringLiteral("target"), "old");
    const QString left = dir.write(QStringLiteral(".target.qvtmp"), "a dead writer's longer bytes");
    ASSERT_EQ(left, qv::safewrite::temporaryFor(target));
    FileWriter writer(target, FileWriter::Mode::NoFollow);
    ASSERT_TRUE(write(writer, "new"));
    EXPECT_EQ(qv::testing::readFile(target), "new");
    EXPECT_FALSE(QFile::exists(left));
}

// A finished file takes the target's place in one step: a link there is
// replaced, never written through; a failed move leaves both as they were.
TEST(SafeWrite, MoveInPlaceReplacesTheTargetOrLeavesBoth)
{
    qv::testing::TempFolder folder;
    const QString finished = folder.write("NUEVO.ZIP", "nuevo");
    const QString target = folder.write("FICHERO.847", "anterior");
    ASSERT_TRUE(qv::safewrite::moveInPlace(finished, target));
    EXPECT_EQ(qv::testing::readFile(target), "nuevo");
    EXPECT_FALSE(QFile::exists(finished));

    const QString elsewhere = folder.write("OTRO.TXT", "intacto");
    const QString link = folder.file("ENLACE.847");
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(qv::safewrite::moveInPlace(folder.write("SEGUNDO.ZIP", "segundo"), link));
    EXPECT_EQ(qv::testing::readFile(link), "segundo");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(qv::testing::readFile(elsewhere), "intacto");

    int error = 0;
    const QString kept = folder.write("TERCERO.ZIP", "tercero");
    EXPECT_FALSE(qv::safewrite::moveInPlace(kept, folder.file("NO/EXISTE.847"), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(qv::testing::readFile(kept), "tercero");
}

// Scratch files of a folder of the owner's alone are written once at the
// name, no temporary, and never through a link or into a FIFO; in a folder
// others may write to, the name is replaced as NoFollow replaces it.
TEST(SafeWrite, AScratchFileIsWrittenOnceInAPrivateFolderAndNeverThroughALink)
{
    qv::testing::TempFolder dir;
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    const QString privada = dir.file(QStringLiteral("private"));
    ASSERT_EQ(::mkdir(QFile::encodeName(privada).constData(), 0700), 0);
    const QString target = privada + QStringLiteral("/scratch");
    {
        FileWriter writer(target, FileWriter::Mode::Scratch);
        writer.setNewFileMode(0600);
        ASSERT_TRUE(writer.open()) << writer.error();
        EXPECT_TRUE(writer.inPlace()) << "no temporary beside it";
        EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(target)));
        ASSERT_TRUE(writer.write(std::span<const char>("first, longer", 13)));
        ASSERT_TRUE(writer.commit());
    }
    EXPECT_EQ(modeOf(target), 0600u);
    struct stat before, after;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &before), 0);
    FileWriter again(target, FileWriter::Mode::Scratch);
    ASSERT_TRUE(write(again, "new"));
    EXPECT_EQ(qv::testing::readFile(target), "new") << "no tail of the longer file it held";
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written over, not made anew";
    FileWriter longer(target, FileWriter::Mode::Scratch);
    ASSERT_TRUE(write(longer, "longer again"));
    EXPECT_EQ(qv::testing::readFile(target), "longer again");

    QFile::remove(target);
    ASSERT_TRUE(QFile::link(outside, target));
    FileWriter linked(target, FileWriter::Mode::Scratch);
    EXPECT_FALSE(linked.open());
    EXPECT_EQ(linked.error(), ELOOP);
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");

    QFile::remove(target);
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    FileWriter fifo(target, FileWriter::Mode::Scratch);
    EXPECT_FALSE(fifo.open()) << "refused at once, never waited on";

    // A folder others may write to: the link is replaced, never followed.
    ASSERT_EQ(::chmod(QFile::encodeName(privada).constData(), 0777), 0);
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(outside, target));
    FileWriter shared(target, FileWriter::Mode::Scratch);
    ASSERT_TRUE(shared.open());
    EXPECT_FALSE(shared.inPlace());
    ASSERT_TRUE(shared.write(std::span<const char>("shared", 6)));
    ASSERT_TRUE(shared.commit());
    EXPECT_FALSE(isLink(target));
    EXPECT_EQ(qv::testing::readFile(target), "shared");
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
}

// In a folder of the owner's alone, a scratch file is never written into a
// file with a second name nor into another user's: open() refuses either
// and leaves it as it was.
TEST(SafeWrite, AScratchFileInAPrivateFolderRefusesAHardLinkOrAnotherUsersFile)
{
    const ScratchFolder privada(0700);
    ASSERT_TRUE(privada.ok);
    const QString &target = privada.target, &outside = privada.outside;
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(target).constData()), 0);
    FileWriter linked(target, FileWriter::Mode::Scratch);
    EXPECT_FALSE(write(linked, "new"));
    EXPECT_EQ(linked.error(), EPERM);
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");

    if (qv::testing::canBecomeOtherUsers()) { // root gives a file to another user
        QFile::remove(target);
        const QString theirs = privada.dir.write(QStringLiteral("folder/KWE1.TMP"), "theirs");
        ASSERT_TRUE(qv::testing::giveTo(theirs, qv::testing::kNobody, 0666));
        FileWriter other(target, FileWriter::Mode::Scratch);
        EXPECT_FALSE(write(other, "new"));
        EXPECT_EQ(other.error(), EPERM);
        EXPECT_EQ(qv::testing::readFile(target), "theirs");
    }
}

// A folder others may write to: in a sticky one of ours or root's (as the
// temporary folder is) a scratch file of ours is written at its name, in any
// other it is replaced whole. Wherever others write, a link planted at the
// name is replaced as a name; a hard link or another user's file is refused
// in the sticky folder (the file that replaced it would take its bits) and
// replaced elsewhere, never written into.
TEST(SafeWrite, WhereOthersWriteAScratchFileIsKeptOnlyInAStickyFolderAndNothingPlantedIsWrittenInto)
{
    struct Folder
    {
        const char *name;
        mode_t mode;
        bool othersFolder;
        bool ours; // written at its name, and refusing what has bits to lend
    };
    const Folder folders[] = {
        {"sticky", 01777, false, true},
        {"open", 0777, false, false},
        {"another user's sticky", 01777, true, false},
    };
    enum class Plant { Link, HardLink, OtherUsersFile };
    const bool root = qv::testing::canBecomeOtherUsers();
    for (const Folder &f : folders) {
        if (f.othersFolder && !root)
            continue;
        const ScratchFolder shared(f.mode, f.othersFolder ? qv::testing::kNobody : ::geteuid());
        ASSERT_TRUE(shared.ok) << f.name;
        const QString &target = shared.target, &outside = shared.outside;

        // Made anew as a name; then ours, written over and cut to length.
        FileWriter made(target, FileWriter::Mode::Scratch);
        made.setNewFileMode(0600);
        ASSERT_TRUE(write(made, "first, longer")) << f.name;
        EXPECT_EQ(modeOf(target), 0600u) << f.name;
        struct stat before, after;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &before), 0);
        FileWriter again(target, FileWriter::Mode::Scratch);
        ASSERT_TRUE(again.open()) << f.name;
        EXPECT_EQ(again.inPlace(), f.ours) << f.name;
        ASSERT_TRUE(again.write(std::span<const char>("second", 6)));
        ASSERT_TRUE(again.commit());
        EXPECT_EQ(qv::testing::readFile(target), "second") << f.name;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, f.ours) << f.name;
        EXPECT_EQ(modeOf(target), 0600u) << f.name;

        for (const Plant plant : {Plant::Link, Plant::HardLink, Plant::OtherUsersFile}) {
            if (plant == Plant::OtherUsersFile && !root)
                continue;
            const std::string what = std::string(f.name) + ", plant " + std::to_string(int(plant));
            ASSERT_TRUE(QFile::remove(target));
            const QByteArray name = QFile::encodeName(target), other = QFile::encodeName(outside);
            int planted = -1; // the other user's file, read again after the write
            if (plant == Plant::Link) {
                ASSERT_EQ(::symlink(other.constData(), name.constData()), 0);
            } else if (plant == Plant::HardLink) {
                ASSERT_EQ(::link(other.constData(), name.constData()), 0);
            } else {
                shared.dir.write(QStringLiteral("folder/KWE1.TMP"), "theirs");
                ASSERT_TRUE(qv::testing::giveTo(target, qv::testing::kNobody, 0666));
                planted = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(planted, 0);
            }
            FileWriter writer(target, FileWriter::Mode::Scratch);
            writer.setNewFileMode(0600);
            if (f.ours && plant != Plant::Link) {
                EXPECT_FALSE(writer.open()) << what;
                EXPECT_EQ(writer.error(), EPERM) << what;
                EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(target))) << what;
            } else {
                ASSERT_TRUE(writer.open()) << what << ' ' << writer.error();
                EXPECT_FALSE(writer.inPlace()) << what;
                ASSERT_TRUE(writer.write(std::span<const char>("new", 3)));
                ASSERT_TRUE(writer.commit()) << what << ' ' << writer.error();
                struct stat st;
                ASSERT_EQ(::lstat(name.constData(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()) << what;
                EXPECT_EQ(qv::testing::readFile(target), "new") << what;
                if (plant == Plant::Link) { // no bits of its own to lend
                    EXPECT_EQ(st.st_mode & 07777, 0600u) << what;
                }
            }
            EXPECT_EQ(qv::testing::readFile(outside), "untouched") << what;
            if (planted >= 0) {
                char bytes[16] = {};
                EXPECT_EQ(::pread(planted, bytes, sizeof bytes, 0), 6) << what;
                EXPECT_STREQ(bytes, "theirs") << what;
                ::close(planted);
            }
        }
    }
}

// Without the sync a file still goes in place whole: the name holds what it
// held until commit(), and a write that fails leaves it so, with no temporary.
TEST(SafeWrite, AFileWrittenWithoutASyncStillGoesInPlaceWholeOrNotAtAll)
{
    qv::testing::TempFolder dir;
    for (const auto mode : {FileWriter::Mode::Create, FileWriter::Mode::Replace}) {
        const QString target = dir.file(mode == FileWriter::Mode::Create ? QStringLiteral("c") : QStringLiteral("r"));
        if (mode == FileWriter::Mode::Replace)
            dir.write(QStringLiteral("r"), "old");
        {
            FileWriter writer(target, mode);
            writer.setSync(false);
            ASSERT_TRUE(writer.open());
            const qv::testing::FileSizeLimit limit(4096);
            const std::string big(8192, 'x');
            EXPECT_FALSE(writer.write(std::span<const char>(big.data(), big.size())));
            EXPECT_FALSE(writer.commit());
        }
        EXPECT_EQ(QFileInfo::exists(target), mode == FileWriter::Mode::Replace);
        if (mode == FileWriter::Mode::Replace) {
            EXPECT_EQ(qv::testing::readFile(target), "old");
        }
        EXPECT_FALSE(QFileInfo::exists(qv::safewrite::temporaryFor(target)));

        FileWriter writer(target, mode);
        writer.setSync(false);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(std::span<const char>("new", 3)));
        EXPECT_EQ(QFileInfo::exists(target), mode == FileWriter::Mode::Replace);
        ASSERT_TRUE(writer.commit());
        EXPECT_EQ(qv::testing::readFile(target), "new");
    }
}

// A recycled file in a folder of its owner's alone is written over under the
// temporary's name and renamed back: the inode stays, a shorter content is
// cut, a failed or abandoned write leaves the name missing, never torn, and
// nothing at the name but a regular file of ours with one name is written
// into. Wherever others write, it is NoFollow's.
TEST(SafeWrite, ARecycledFileKeepsItsInodeAndNothingAtItsNameIsWrittenThrough)
{
    const ScratchFolder privada(0700);
    ASSERT_TRUE(privada.ok);
    const QString &target = privada.target, &outside = privada.outside;
    const QString temporary = qv::safewrite::temporaryFor(target);
    const auto inode = [](const QString &path) {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto recycle = [&](const char *text) {
        FileWriter writer(target, FileWriter::Mode::Recycle);
        writer.setNewFileMode(0600);
        return write(writer, text) ? 0 : writer.error();
    };
    ASSERT_EQ(recycle("first, longer"), 0) << "made where missing";
    EXPECT_EQ(modeOf(target), 0600u);
    const ino_t first = inode(target);
    ASSERT_EQ(recycle("new"), 0);
    EXPECT_EQ(qv::testing::readFile(target), "new") << "no tail of the longer file";
    EXPECT_EQ(inode(target), first);
    EXPECT_FALSE(QFileInfo::exists(temporary));
    {
        FileWriter writer(target, FileWriter::Mode::Recycle);
        ASSERT_TRUE(writer.open());
        EXPECT_FALSE(QFileInfo::exists(target)) << "never torn under the name while written";
        ASSERT_TRUE(writer.write(std::span<const char>("abandoned", 9)));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    ASSERT_EQ(recycle("again"), 0);
    {
        FileWriter writer(target, FileWriter::Mode::Recycle);
        ASSERT_TRUE(writer.open());
        const qv::testing::FileSizeLimit limit(4096);
        const std::string big(8192, 'x');
        EXPECT_FALSE(writer.write(std::span<const char>(big.data(), big.size())));
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_FALSE(QFileInfo::exists(target)) << "a failed write leaves no file";
    EXPECT_FALSE(QFileInfo::exists(temporary));

    // A link is replaced as a name; anything else is refused and left as it is.
    ASSERT_TRUE(QFile::link(outside, target));
    ASSERT_EQ(recycle("over the link"), 0);
    EXPECT_FALSE(isLink(target));
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    struct Case
    {
        const char *what;
        std::function<bool()> plant;
        int error;
    };
    const QByteArray name = QFile::encodeName(target);
    const Case cases[] = {
        {"a hard link", [&] { return ::link(QFile::encodeName(outside).constData(), name.constData()) == 0; }, EPERM},
        {"a folder", [&] { return ::mkdir(name.constData(), 0700) == 0; }, EISDIR},
        {"a fifo", [&] { return ::mkfifo(name.constData(), 0600) == 0; }, EINVAL},
    };
    for (const Case &c : cases) {
        ::unlink(name.constData());
        ::rmdir(name.constData());
        ASSERT_TRUE(c.plant()) << c.what;
        EXPECT_EQ(recycle("refused"), c.error) << c.what;
        EXPECT_FALSE(QFileInfo::exists(temporary)) << c.what;
        EXPECT_EQ(qv::testing::readFile(outside), "untouched") << c.what;
    }
    ::rmdir(name.constData());
    ::unlink(name.constData());

    // A link planted at the temporary's name is not written through either.
    ASSERT_TRUE(QFile::link(outside, temporary));
    ASSERT_EQ(recycle("made anew"), 0);
    EXPECT_EQ(qv::testing::readFile(target), "made anew");
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");

    // A folder others may write to: replaced whole as NoFollow replaces it.
    ASSERT_EQ(::chmod(QFile::encodeName(privada.folder).constData(), 0777), 0);
    const ino_t before = inode(target);
    ASSERT_EQ(recycle("shared"), 0);
    EXPECT_NE(inode(target), before);
    EXPECT_EQ(qv::testing::readFile(target), "shared");
}

// A process killed while it writes a recycled file again and again leaves the
// name missing or holding one whole content, and the next write makes it
// whole with no temporary left beside it.
TEST(SafeWrite, AKilledRecycledWriteLeavesTheNameMissingOrWhole)
{
    const ScratchFolder privada(0700);
    ASSERT_TRUE(privada.ok);
    const QString &target = privada.target;
    const std::string longer(300000, 'L'), shorter(1000, 's');
    int missing = 0;
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned n = 0;; ++n) {
                const std::string &text = n % 2 ? shorter : longer;
                FileWriter writer(target, FileWriter::Mode::Recycle);
                if (!writer.open() || !writer.write(std::span<const char>(text.data(), text.size())) ||
                    !writer.commit())
                    ::_exit(1);
            }
        }
        ::usleep(20000 + 15000 * round);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before the kill";
        if (!QFileInfo::exists(target))
            ++missing;
        else {
            const QByteArray held = qv::testing::readFile(target);
            EXPECT_TRUE(held == QByteArray::fromStdString(longer) || held == QByteArray::fromStdString(shorter))
                << "round " << round << ": " << held.size() << " bytes";
        }
        FileWriter next(target, FileWriter::Mode::Recycle);
        ASSERT_TRUE(write(next, "whole"));
        EXPECT_EQ(qv::testing::readFile(target), "whole");
        EXPECT_FALSE(QFileInfo::exists(qv::safewrite::temporaryFor(target)));
    }
    RecordProperty("rounds_killed_with_the_name_missing", missing);
}

// A scratch writer kept open writes each time through its descriptor, cut to
// each length, while the name holds its file alone; whatever took the name
// meanwhile (nothing, another file, a link, a second name) is met as the
// first open meets it, and the file it held is never written again.
TEST(SafeWrite, AScratchFileKeptOpenIsWrittenAgainOnlyWhileTheNameHoldsIt)
{
    const ScratchFolder privada(0700);
    ASSERT_TRUE(privada.ok);
    const QString &target = privada.target, &outside = privada.outside;
    const QByteArray name = QFile::encodeName(target);
    enum class Meanwhile { Nothing, Removed, OtherFile, Link, HardLink };
    struct Case
    {
        const char *what;
        Meanwhile meanwhile;
        bool written; // the second write succeeds
    };
    const Case cases[] = {
        {"kept", Meanwhile::Nothing, true},
        {"name removed", Meanwhile::Removed, true},
        {"another file put at the name", Meanwhile::OtherFile, true},
        {"a link put at the name", Meanwhile::Link, false},
        {"a second name made", Meanwhile::HardLink, false},
    };
    for (const Case &c : cases) {
        ::unlink(name.constData());
        FileWriter writer(target, FileWriter::Mode::Scratch);
        writer.setKeepOpen(true);
        ASSERT_TRUE(write(writer, "first, longer")) << c.what;
        struct stat first;
        ASSERT_EQ(::stat(name.constData(), &first), 0);
        // The kept file, opened for reading before anything changes.
        const int held = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        const QString other = privada.dir.write(QStringLiteral("other"), "other file");
        switch (c.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::Removed: ASSERT_EQ(::unlink(name.constData()), 0); break;
        case Meanwhile::OtherFile:
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), name.constData()), 0);
            break;
        case Meanwhile::Link:
            ASSERT_EQ(::unlink(name.constData()), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), name.constData()), 0);
            break;
        case Meanwhile::HardLink:
            ASSERT_EQ(::link(name.constData(), QFile::encodeName(other + QStringLiteral("2")).constData()), 0);
            break;
        }
        EXPECT_EQ(write(writer, "second"), c.written) << c.what;
        char bytes[32] = {};
        const ssize_t n = ::pread(held, bytes, sizeof bytes - 1, 0);
        ::close(held);
        struct stat now;
        const bool named = ::lstat(name.constData(), &now) == 0;
        if (c.meanwhile == Meanwhile::Nothing) {
            EXPECT_EQ(std::string(bytes, std::size_t(std::max<ssize_t>(n, 0))), "second") << "cut to its length";
            EXPECT_EQ(now.st_ino, first.st_ino) << "the same file, written again";
        } else {
            EXPECT_STREQ(bytes, "first, longer") << c.what << ": the file that left the name is not written";
        }
        if (c.written) {
            EXPECT_TRUE(named && S_ISREG(now.st_mode)) << c.what;
            EXPECT_EQ(qv::testing::readFile(target), "second") << c.what;
            // Kept again: a third write goes through the new descriptor.
            EXPECT_TRUE(write(writer, "3rd")) << c.what;
            EXPECT_EQ(qv::testing::readFile(target), "3rd") << c.what;
        } else {
            EXPECT_EQ(writer.error(), c.meanwhile == Meanwhile::Link ? ELOOP : EPERM) << c.what;
        }
        EXPECT_EQ(qv::testing::readFile(outside), "untouched") << c.what;
        QFile::remove(other + QStringLiteral("2"));
    }
}
