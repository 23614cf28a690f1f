// Zip archives checked by other readers and writers: unzip -t and Python's
// zipfile read what we make (names in order, a repeated name twice, the
// bytes of every entry), what Info-ZIP zip makes lists and extracts, and
// hostile archives (names leaving the folder, links, a link waiting in the
// folder) are refused before anything is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/archive/testhooks.h"
#include "platform/archive/ziparchive.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

namespace archive = qv::archive;

namespace {

// What Python's zipfile reads in the archive: each entry's name, a tab and
// its bytes in hexadecimal, a line each.
QString pythonListing(const QString &zip)
{
    // Reads by the entry object and not by its name, since a name that occurs twice would give the
    // same entry both times. Hexadecimal keeps bytes such as CR LF from breaking the one line per
    // entry.
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "z = zipfile.ZipFile(sys.argv[1])\n"
                                          "for i in z.infolist():\n"
                                          "    print(i.filename + '\\t' + z.read(i).hex())\n");
    return qv::testing::outputOf(QStringLiteral("python3"), {QStringLiteral("-c"), script, zip});
}

// Makes an archive with Python's zipfile from (name, bytes, unix mode)
// triples, so its entries can be anything a hostile archive holds.
void pythonZip(const QString &zip, const QList<std::tuple<QString, QByteArray, int>> &entries)
{
    // The whole archive is written as one script. Names go between single quotes with their
    // backslashes doubled, so a name must hold no single quote.
    QString script = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
    // The Unix mode belongs in the high 16 bits of external_attr. It is printed in base 8, so
    // 0100644 becomes 0o100644 << 16 in the script, and the file type bits travel with the
    // permissions.
    for (const auto &[name, bytes, mode] : entries)
        script += QStringLiteral("i = zipfile.ZipInfo(%1)\ni.external_attr = 0o%2 << 16\n"
                                 "z.writestr(i, bytes.fromhex('%3'))\n")
                      .arg(QStringLiteral("'") + QString(name).replace(u'\\', QStringLiteral("\\\\")) + u'\'')
                      .arg(mode, 0, 8)
                      .arg(QString::fromLatin1(bytes.toHex()));
    script += QStringLiteral("z.close()\n");
    // A fatal failure here leaves only this function. A caller that must stop as well wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(qv::testing::runToEnd(QStringLiteral("python3"), {QStringLiteral("-c"), script, zip}), 0);
}

// Every entry below the folder, each folder followed by its contents with their relative path:
// "sub", then "sub/b.txt". Hidden and System are asked for so that dot files, broken links and
// pipes are seen too; without them a stray entry could pass for an empty folder.
QStringList everything(const QString &folder)
{
    QStringList out;
    QDir dir(folder);
    for (const QFileInfo &fi :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        out << fi.fileName();
        // isDir() is also true for a link to a folder, so the second test keeps the walk from
        // leaving through a link.
        if (fi.isDir() && !fi.isSymLink())
            for (const QString &inner : everything(fi.filePath()))
                out << fi.fileName() + u'/' + inner;
    }
    return out;
}

} // namespace

TEST(ZipArchive, OtherReadersReadWhatWeMake)
{
    qv::testing::TempFolder dir;
    const QString a = dir.write(QStringLiteral("envio.txt"), "<ENVIO>\r\n</ENVIO>\r\n");
    const QString b = dir.write(QStringLiteral("datos.bin"), QByteArray(70000, '\x07'));
    const QString zip = dir.file(QStringLiteral("OUT.ZIP"));
    // The same file goes in three times, twice under one name, so the checks below fail if entries
    // are merged by name or by source. The last name has a letter outside ASCII, to check how
    // names are encoded.
    const QList<archive::Entry> entries = {{a, QStringLiteral("ENVIO.TXT")},
                                           {b, QStringLiteral("DATOS.BIN")},
                                           {a, QStringLiteral("ENVIO.TXT")},
                                           {a, QStringLiteral("AÑO.TXT")}};
    QString error;
    ASSERT_TRUE(archive::create(zip, entries, QString(), &error)) << error.toStdString();

    // unzip -t unpacks each entry and compares its CRC without writing files.
    const QString test = qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    EXPECT_TRUE(test.contains(QStringLiteral("No errors detected"))) << test.toStdString();
    const QString envio = QString::fromLatin1(QByteArray("<ENVIO>\r\n</ENVIO>\r\n").toHex());
    EXPECT_EQ(pythonListing(zip), QStringLiteral("ENVIO.TXT\t") + envio + QStringLiteral("\nDATOS.BIN\t") +
                                      QString::fromLatin1(QByteArray(70000, '\x07').toHex()) +
                                      QStringLiteral("\nENVIO.TXT\t") + envio + QStringLiteral("\nAÑO.TXT\t") + envio +
                                      u'\n');
    EXPECT_EQ(archive::names(zip), QStringList({"ENVIO.TXT", "DATOS.BIN", "ENVIO.TXT", "AÑO.TXT"}));

    const QString out = dir.file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The result has a name for each entry, so the repeated one comes twice although the folder
    // ends with a single ENVIO.TXT.
    EXPECT_EQ(archive::extract(zip, out), QStringList({"ENVIO.TXT", "DATOS.BIN", "ENVIO.TXT", "AÑO.TXT"}));
    EXPECT_EQ(qv::testing::readFile(out + QStringLiteral("/DATOS.BIN")), QByteArray(70000, '\x07'));
    EXPECT_EQ(qv::testing::readFile(out + QStringLiteral("/AÑO.TXT")), "<ENVIO>\r\n</ENVIO>\r\n");
}

TEST(ZipArchive, WhatInfoZipMakesListsAndExtracts)
{
    qv::testing::TempFolder dir;
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("src/sub"))));
    dir.write(QStringLiteral("src/a.txt"), "alpha");
    dir.write(QStringLiteral("src/sub/b.txt"), "beta");
    const QString zip = dir.file(QStringLiteral("info.zip"));
    QProcess p;
    p.setWorkingDirectory(dir.file(QStringLiteral("src")));
    // Run from inside src on ".", so the names are relative to it: "sub/b.txt" and not
    // "src/sub/b.txt".
    p.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), zip, QStringLiteral(".")});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0);
    const auto listed = archive::names(zip);
    ASSERT_TRUE(listed.has_value());
    // Only looks for the two files, because zip -r also stores an entry for the folder and takes
    // the order from the disk.
    EXPECT_TRUE(listed->contains(QStringLiteral("a.txt")));
    EXPECT_TRUE(listed->contains(QStringLiteral("sub/b.txt")));
    const QString out = dir.file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Compared with the listing itself, so folder entries have to be reported by both in the same
    // way.
    EXPECT_EQ(archive::extract(zip, out), listed);
    EXPECT_EQ(qv::testing::readFile(out + QStringLiteral("/a.txt")), "alpha");
    EXPECT_EQ(qv::testing::readFile(out + QStringLiteral("/sub/b.txt")), "beta");
}

TEST(ZipArchive, NothingIsMadeFromAnEmptyListOrAnUnreadableFile)
{
    qv::testing::TempFolder dir;
    // The old contents are not a zip at all, so any rewriting of the file would show in the
    // comparison.
    const QString zip = dir.write(QStringLiteral("OLD.ZIP"), "old archive");
    EXPECT_FALSE(archive::create(zip, {}));
    EXPECT_EQ(qv::testing::readFile(zip), "old archive");
    const QString a = dir.write(QStringLiteral("a"), "a");
    // The first file can be read and only the second fails, which checks that a failure halfway
    // leaves the old archive as it was.
    EXPECT_FALSE(archive::create(zip, {{a, "A"}, {dir.file(QStringLiteral("missing")), "M"}}));
    EXPECT_FALSE(archive::create(zip, {{dir.path(), "FOLDER"}}));
    EXPECT_EQ(qv::testing::readFile(zip), "old archive");
    // The exact list also shows that no half-made file was left beside the old one.
    EXPECT_EQ(everything(dir.path()), QStringList({"OLD.ZIP", "a"}));
}

TEST(ZipArchive, APasswordProtectsEveryEntry)
{
    qv::testing::TempFolder dir;
    const QString zip = dir.file(QStringLiteral("SECRETO.ZIP"));
    const QString a = dir.write(QStringLiteral("a"), "contenido reservado");
    QString error;
    ASSERT_TRUE(archive::create(zip, {{a, "A.TXT"}}, QStringLiteral("clave"), &error)) << error.toStdString();
    EXPECT_FALSE(qv::testing::readFile(zip).contains("contenido reservado"));
    const QString out = dir.file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // No password and a wrong one give the same empty result. The right one then works on the same
    // folder, so the refusals leave nothing that blocks it.
    EXPECT_EQ(archive::extract(zip, out), std::nullopt);
    EXPECT_EQ(archive::extract(zip, out, QStringLiteral("otra")), std::nullopt);
    EXPECT_EQ(archive::extract(zip, out, QStringLiteral("clave")), QStringList({"A.TXT"}));
    EXPECT_EQ(qv::testing::readFile(out + QStringLiteral("/A.TXT")), "contenido reservado");
}

TEST(ZipArchive, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    qv::testing::TempFolder dir;
    const QString outside = dir.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    struct Case
    {
        const char *name;
        QList<std::tuple<QString, QByteArray, int>> entries;
    };
    // Octal modes with the file type above the permissions: 0100000 is a regular file, 0120000 a
    // link and 0010000 a pipe.
    const int file = 0100644, link = 0120777, fifo = 010644;
    // The good entry comes first in each case: an extraction that checked entries only as it
    // reached them would leave GOOD.TXT behind, and the empty target shows that it does not. In
    // "sub/../../outside/UP.TXT" one step goes down and two go up, which ends beside the target,
    // in the outside folder that is inspected too. The contents of a link entry are the path it
    // points to.
    const Case cases[] = {
        {"absolute", {{"GOOD.TXT", "x", file}, {outside + QStringLiteral("/ABS.TXT"), "x", file}}},
        {"dot dot", {{"GOOD.TXT", "x", file}, {"../outside/UP.TXT", "x", file}}},
        {"dot dot inside", {{"GOOD.TXT", "x", file}, {"sub/../../outside/UP.TXT", "x", file}}},
        {"backslashes", {{"GOOD.TXT", "x", file}, {"..\\outside\\UP.TXT", "x", file}}},
        {"drive letter", {{"GOOD.TXT", "x", file}, {"C:\\UP.TXT", "x", file}}},
        {"link entry", {{"GOOD.TXT", "x", file}, {"LINK", outside.toUtf8(), link}}},
        {"pipe entry", {{"GOOD.TXT", "x", file}, {"PIPE", "", fifo}}},
        {"empty name", {{"GOOD.TXT", "x", file}, {"./", "", file}}},
    };
    for (const Case &c : cases) {
        const QString zip = dir.file(QStringLiteral("hostile.zip"));
        // Each case starts with a new archive and an empty target, so what one leaves cannot
        // decide the next.
        QFile::remove(zip);
        ASSERT_NO_FATAL_FAILURE(pythonZip(zip, c.entries));
        const QString target = dir.file(QStringLiteral("target"));
        QDir(target).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(target));
        EXPECT_EQ(archive::extract(zip, target), std::nullopt) << c.name;
        EXPECT_EQ(everything(target), QStringList()) << c.name;
        EXPECT_EQ(everything(outside), QStringList()) << c.name;
    }

    // Links already in the folder are never followed: as a folder on the
    // way, or as the file itself.
    const QString target = dir.file(QStringLiteral("linked"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(target + "/sub").constData()), 0);
    // The file "victim" does not exist, so this link is broken. Writing through it would create
    // the file in outside, where the listing below would find it.
    ASSERT_EQ(::symlink(QFile::encodeName(outside + "/victim").constData(),
                        QFile::encodeName(target + "/VICTIM.TXT").constData()),
              0);
    const QString zip = dir.file(QStringLiteral("links.zip"));
    // These names are harmless in themselves; only what already lies in the target makes the
    // extraction fail.
    for (const QString &name : {QStringLiteral("sub/IN.TXT"), QStringLiteral("VICTIM.TXT")}) {
        QFile::remove(zip);
        ASSERT_NO_FATAL_FAILURE(pythonZip(zip, {{name, "x", file}}));
        EXPECT_EQ(archive::extract(zip, target), std::nullopt) << name.toStdString();
        EXPECT_EQ(everything(outside), QStringList()) << name.toStdString();
    }
}

// Two programs extracting into one new folder at once: both succeed,
// whichever makes each folder on the way.
TEST(ZipArchive, TwoProgramsExtractingIntoOneFolderAtOnceBothSucceed)
{
    qv::testing::TempFolder dir;
    const QString zip = dir.file(QStringLiteral("deep.zip"));
    // Eight folders have to be made on the way to the file, which gives the two processes eight
    // chances to collide in each round.
    pythonZip(zip, {{QStringLiteral("a/b/c/d/e/f/g/h/FILE.TXT"), "847", 0100644}});
    int failures = 0;
    // A new target for each round, since the race exists only while the folders are still missing.
    for (int round = 0; round < 400; ++round) {
        const QString target = dir.file(QStringLiteral("t%1").arg(round));
        ASSERT_TRUE(QDir().mkpath(target));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves with _exit, which runs no destructors or exit handlers; otherwise it
        // would delete the temporary folder the parent still uses and go on with the tests as a
        // second runner.
        if (child == 0)
            ::_exit(archive::extract(zip, target) ? 0 : 1);
        // The parent extracts before it waits, so that both work at the same time.
        failures += archive::extract(zip, target) ? 0 : 1;
        int status = 0;
        ::waitpid(child, &status, 0);
        // The exit code has a meaning only after a normal exit; a child ended by a signal stops
        // the test here.
        ASSERT_TRUE(WIFEXITED(status));
        failures += WEXITSTATUS(status);
        EXPECT_EQ(qv::testing::readFile(target + QStringLiteral("/a/b/c/d/e/f/g/h/FILE.TXT")), "847");
    }
    EXPECT_EQ(failures, 0);
}

// A folder of the target swapped for a link to another folder while a file
// is being extracted into it (renameat2 with RENAME_EXCHANGE, between the
// check of the folder and the write): nothing reaches the other folder.
TEST(ZipArchive, AFolderSwappedForALinkDuringAnExtractionSendsNothingOutside)
{
    qv::testing::TempFolder dir;
    const QString outside = dir.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString zip = dir.file(QStringLiteral("two.zip"));
    // Both entries lie in one folder: the first sets off the swap, the second meets its result.
    pythonZip(zip, {{QStringLiteral("sub/A.TXT"), "a", 0100644}, {QStringLiteral("sub/B.TXT"), "b", 0100644}});
    for (int round = 0; round < 3; ++round) {
        const QString target = dir.file(QStringLiteral("target"));
        // Clears the swapped names of the previous round. Links are removed and not followed, so
        // outside is left alone.
        QDir(target).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/sub")));
        const QByteArray sub = QFile::encodeName(target + QStringLiteral("/sub"));
        const QByteArray decoy = QFile::encodeName(target + QStringLiteral("/decoy"));
        // Before the swap decoy is the link and sub the real folder; afterwards the names are
        // exchanged. That is why A.TXT, written into the folder already opened as sub, is looked
        // for under decoy.
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), decoy.constData()), 0);
        int swaps = 0;
        // Counts only exchanges that succeeded, and acts on the first entry alone: a second
        // exchange would put the real folder back.
        qv::archive::testhooks::setBeforeFile([&](const QString &entry) {
            if (entry == u"sub/A.TXT")
                swaps += ::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, decoy.constData(), RENAME_EXCHANGE) == 0;
        });
        // The second file finds the link on its way and is refused.
        EXPECT_EQ(archive::extract(zip, target), std::nullopt);
        // The hook holds references to locals of this round, so it is removed before they go. The
        // check above is an EXPECT and does not return early, so this line is reached even when it
        // fails.
        qv::archive::testhooks::setBeforeFile({});
        // Without exactly one swap the round would prove nothing, even with outside empty.
        ASSERT_EQ(swaps, 1);
        EXPECT_EQ(everything(outside), QStringList()) << round;
        // The first went into the folder it was checked in, whole.
        EXPECT_EQ(qv::testing::readFile(target + QStringLiteral("/decoy/A.TXT")), "a");
    }
}
