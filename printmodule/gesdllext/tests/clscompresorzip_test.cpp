// The zip class of the filing file: names stored as documented, a file listed
// twice stored twice, read back by unzip -t and Python's zipfile; no archive
// from an empty list or an unreadable file; extraction in archive order into
// its folder; a kill while zipping leaves no torn archive.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>

#include "platform/archive/ziparchive.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/clscompresorzip.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsCompresorZip;
using gesdllext_testing::Carpetas;

namespace {

// Gives one line per entry, in archive order, with the stored name and the unpacked size. Reading
// the list through infolist keeps an entry stored twice visible as two lines.
QString pythonNames(const QString &zip)
{
    return qv::testing::outputOf(QStringLiteral("python3"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("import sys, zipfile\n"
                                                 "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                                 "    print(i.filename, i.file_size)\n"),
                                  zip});
}

} // namespace

TEST(clsCompresorZip, StoresEachListedFileUnderItsNameInCapitals)
{
    Carpetas c;
    const QString envio = c.write(QStringLiteral("Envio_847.tmp"), "<ENVIO>\r\n</ENVIO>\r\n");
    const QString otro = c.write(QStringLiteral("otro.txt"), "otro");
    const QString zip = c.file(QStringLiteral("Fichero.zip"));
    clsCompresorZip z;
    // The blanks around the path are not part of it: the file is still found and stored.
    z.AddFile(QStringLiteral("  ") + envio + QStringLiteral(" "));
    z.AddFile(otro);
    z.AddFile(QStringLiteral("   "));
    z.AddFile(envio);
    // The blank name counts in the list, but it gives no entry: four are listed and three stored.
    EXPECT_EQ(z.colFiles().count(), 4);
    ASSERT_TRUE(z.booComprimir(zip));
    // Zipping empties the list, so the same object can start on another archive.
    EXPECT_EQ(z.colFiles().count(), 0);
    EXPECT_TRUE(qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-t"), zip})
                    .contains(QStringLiteral("No errors detected")));
    // The 19 is 7 + 2 + 8 + 2: the two tags, each with its CR LF.
    EXPECT_EQ(pythonNames(zip), QStringLiteral("ENVIO_847.TMP 19\nOTRO.TXT 4\nENVIO_847.TMP 19\n"));
    // The folder is cut off at the backslash, the blank at the end is dropped, and the accented
    // letter is capitalized as well.
    EXPECT_EQ(clsCompresorZip::strNombreAlmacenado(QStringLiteral("C:\\Datos\\Envío.xml ")),
              QStringLiteral("ENVÍO.XML"));
}

TEST(clsCompresorZip, NoArchiveFromNothingOrFromWhatCannotBeRead)
{
    Carpetas c;
    const QString zip = c.write(QStringLiteral("OLD.ZIP"), "an archive of an earlier run");
    clsCompresorZip z;
    // The refusal still removes the archive already at the target, so a caller cannot take an
    // earlier run's file for the result of this one.
    EXPECT_FALSE(z.booComprimir(zip)) << "an empty list";
    EXPECT_FALSE(QFileInfo::exists(zip));
    c.write(QStringLiteral("OLD.ZIP"), "an archive of an earlier run");
    z.AddFile(c.write(QStringLiteral("a"), "a"));
    // One unreadable file is enough to refuse the whole archive, although the other could be
    // stored. The list is emptied on this failure too.
    z.AddFile(c.file(QStringLiteral("missing")));
    EXPECT_FALSE(z.booComprimir(zip));
    EXPECT_EQ(z.colFiles().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(zip));
}

TEST(clsCompresorZip, ExtractsInArchiveOrder)
{
    Carpetas c;
    const QString zip = c.file(QStringLiteral("IN.ZIP"));
    // B is stored before A, so a listing sorted by name would fail the checks below.
    ASSERT_TRUE(qv::archive::create(
        zip, {{c.write(QStringLiteral("b"), "bravo"), "B.TXT"}, {c.write(QStringLiteral("a"), "alfa"), "A.TXT"}}));
    clsCompresorZip z;
    // Neither of the two folders exists yet; extraction has to create both.
    const QString folder = c.file(QStringLiteral("nueva/carpeta"));
    ASSERT_TRUE(z.booDescomprimir(zip, folder));
    ASSERT_EQ(z.colFiles().count(), 2);
    // Positions count from 1. The list holds the stored names, while strArchivo puts the
    // extraction folder before them.
    EXPECT_EQ(z.colFiles().item(1), QStringLiteral("B.TXT"));
    EXPECT_EQ(z.strArchivo(2), folder + QStringLiteral("/A.TXT"));
    EXPECT_EQ(qv::testing::readFile(z.strArchivo(1)), "bravo");
    // Positions outside 1 to 2 give an empty string.
    for (qint32 n : {0, -1, 3})
        EXPECT_EQ(z.strArchivo(n), QString()) << n;

    // A refused archive: nothing listed, no folder kept.
    const QString hostile = c.file(QStringLiteral("HOSTILE.ZIP"));
    // The entry's name climbs one level, so written as it stands it would land in "nueva", beside
    // the extraction folder. The refusal also clears the two names listed by the extraction before
    // it.
    ASSERT_EQ(qv::testing::runToEnd(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                                QStringLiteral("import sys, zipfile\n"
                                                                               "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                                                               "z.writestr('../FUERA.TXT', 'x')\n"),
                                                                hostile}),
              0);
    EXPECT_FALSE(z.booDescomprimir(hostile, folder));
    EXPECT_EQ(z.colFiles().count(), 0);
    EXPECT_EQ(z.strArchivo(1), QString());
    EXPECT_FALSE(QFileInfo::exists(c.file(QStringLiteral("nueva/FUERA.TXT"))));

    // With a password, the same password reads it back.
    const QString secret = c.file(QStringLiteral("SECRET.ZIP"));
    z.setStrPassword(QStringLiteral("clave"));
    z.AddFile(c.file(QStringLiteral("a")));
    ASSERT_TRUE(z.booComprimir(secret));
    // This object has no password set, so it must fail on the archive that z can read.
    clsCompresorZip other;
    EXPECT_FALSE(other.booDescomprimir(secret, c.file(QStringLiteral("other"))));
    // The password stays set after zipping, so it need not be given again.
    ASSERT_TRUE(z.booDescomprimir(secret, c.file(QStringLiteral("same"))));
    EXPECT_EQ(qv::testing::readFile(z.strArchivo(1)), "alfa");
}

TEST(clsCompresorZip, AKillWhileZippingLeavesNoTornArchive)
{
    Carpetas c;
    QByteArray big;
    QRandomGenerator g(3);
    // Random digits, about 8 MB, keep the zipping busy long enough to be interrupted.
    while (big.size() < 8 * 1024 * 1024)
        big += QByteArray::number(g.generate64());
    const QString source = c.write(QStringLiteral("big.txt"), big);
    const QString zip = c.file(QStringLiteral("BIG.ZIP"));
    for (int round = 0; round < 6; ++round) {
        ASSERT_NO_FATAL_FAILURE(
            gesdllext_testing::matarTrabajando({QStringLiteral("zip"), source, zip}, round % 2 == 1, 200));
        // No archive at all is a valid outcome of a kill. The file is not removed between rounds,
        // so one found here may come from an earlier round, and it must be whole as well.
        if (QFileInfo::exists(zip)) {
            EXPECT_EQ(qv::archive::names(zip), QStringList({QStringLiteral("BIG.TXT")})) << "round " << round;
            // The names alone would not show damaged contents; unzip also unpacks the entry and
            // checks its CRC.
            EXPECT_TRUE(qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip})
                            .contains(QStringLiteral("No errors detected")))
                << "round " << round;
        }
    }
}
