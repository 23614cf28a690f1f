// The installation files: placeholders only at the start of a name, copies
// only where a destination is missing.
#include <QDir>
#include <QFile>

#include "main/aplicacion.h"
#include "main/clsinstalacion.h"
#include "main/tests/shellfixture.h"

namespace tolve::testing {
namespace {

// Tests here share a scratch program folder and Windows folder from the base fixture, and a
// recorder that counts the boxes shown. The system folder is only named by system(), so a test
// that needs a file in it creates the folder first.
class InstalacionTest : public ShellTest
{
protected:
    void ini(const QByteArray &text) { writeApp(strFicheroINIPrograma(), text); }
    QString system() const { return windows + QStringLiteral("/system"); }
};

TEST_F(InstalacionTest, ResolvesAPlaceholderOnlyAtTheStartOfAName)
{
    clsInstalacion instalacion;
    // strResolverFichero answers in two ways: it returns the full path and rewrites its argument
    // to what followed the placeholder. " ($apppath)\ayuda\qv00.html " returns the program folder
    // plus "/AYUDA\QV00.HTML" and leaves "\AYUDA\QV00.HTML". A placeholder further inside a name
    // is plain text, merely put in capitals.
    struct Case
    {
        QString name, expected, left;
    } cases[] = {
        {QStringLiteral(" ($apppath)\\ayuda\\qv00.html "), app + QStringLiteral("/AYUDA\\QV00.HTML"),
         QStringLiteral("\\AYUDA\\QV00.HTML")},
        {QStringLiteral("($SYSPATH)KVT.DLL"), system() + QStringLiteral("/KVT.DLL"), QStringLiteral("KVT.DLL")},
        {QStringLiteral("($WINPATH) / kwe.ini"), windows + QStringLiteral("/KWE.INI"), QStringLiteral("/ KWE.INI")},
        {QStringLiteral("datos\\($APPPATH)x.txt"), QStringLiteral("DATOS\\($APPPATH)X.TXT"),
         QStringLiteral("DATOS\\($APPPATH)X.TXT")},
        {QStringLiteral("relativo.txt"), QStringLiteral("RELATIVO.TXT"), QStringLiteral("RELATIVO.TXT")},
    };
    for (Case c : cases) {
        // The call rewrites its argument, so it works on a copy and c.name stays as typed for the
        // failure text.
        QString name = c.name;
        EXPECT_EQ(instalacion.strResolverFichero(name), c.expected) << c.name;
        EXPECT_EQ(name, c.left) << c.name;
    }
    EXPECT_TRUE(recorder.boxes().isEmpty());

    // What follows a placeholder stays inside its folder.
    for (const QString &refused :
         {QStringLiteral("($APPPATH)..\\FUERA.TXT"), QStringLiteral("($SYSPATH)\\A\\..\\..\\B"),
          QStringLiteral("($WINPATH)//etc/passwd"), QStringLiteral("($APPPATH)C:\\X"), QStringLiteral("($APPPATH)")}) {
        // Each of these gives an empty path and one box. "\A\..\..\B" goes one folder down and two
        // up, so it ends outside; a doubled slash, a drive letter and nothing at all after the
        // placeholder are refused as well.
        QString name = refused;
        EXPECT_EQ(instalacion.strResolverFichero(name), QString()) << refused;
    }
    EXPECT_EQ(recorder.count(), 5);
    EXPECT_EQ(recorder.last().title, QStringLiteral("Resolver Fichero"));
}

TEST_F(InstalacionTest, APlaceholderWhoseFolderIsUnknownFailsItsName)
{
    testhooks::setCarpetaAplicacion(QStringLiteral(" "));
    clsInstalacion instalacion;
    QString name = QStringLiteral("($APPPATH)A.TXT");
    EXPECT_EQ(instalacion.strResolverFichero(name), QString());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, QStringLiteral("Resolver Fichero"));
}

TEST_F(InstalacionTest, CopiesEveryMissingDestinationAndNeverReplacesOne)
{
    writeApp(QStringLiteral("kvt.dll"), "nuevo");
    writeApp(QStringLiteral("ayuda.htm"), "ayuda");
    QDir().mkpath(system());
    // Names are resolved in capitals, so the run looks for KVT.DLL while the disk holds kvt.dll.
    // On a file system that tells case apart, a plain existence test would miss it and put a
    // second file beside it.
    folder.write(QStringLiteral("Windows/system/kvt.dll"), "viejo");
    // Entry 1 walks its destinations in order: 1 exists and stays, 2 is copied, 3 climbs out of
    // the folder and is refused with a box, 4 has no folder to go to, and the blank 5 ends the
    // list before 6. Entry 2 has no source file. Entry 3 shows that none of this stops the later
    // entries.
    ini("[Configuracion]\r\nArchivosInstalacion=3\r\n"
        "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)\\kvt.dll\r\n"
        "NombreDestino1=($SYSPATH)\\kvt.dll\r\nNombreDestino2=($WINPATH)\\kvt.dll\r\n"
        "NombreDestino3=($WINPATH)\\..\\fuera.dll\r\nNombreDestino4=($APPPATH)\\no\\existe\\kvt.dll\r\n"
        "NombreDestino5=  \r\nNombreDestino6=($WINPATH)\\tras-el-hueco.dll\r\n"
        "[ArchivosInstalacion2]\r\nNombreOrigen=($APPPATH)\\falta.dll\r\nNombreDestino1=($WINPATH)\\falta.dll\r\n"
        "[ArchivosInstalacion3]\r\nNombreOrigen=($APPPATH)\\ayuda.htm\r\nNombreDestino1=($WINPATH)\\AYUDA.HTM\r\n");
    clsInstalacion instalacion;
    // A refused name, a missing source and a missing folder still leave the result true; it is a
    // count that cannot be read that makes it false.
    EXPECT_TRUE(instalacion.booCompletarInstalacion());
    EXPECT_EQ(qv::testing::readFile(system() + QStringLiteral("/kvt.dll")), "viejo");
    EXPECT_FALSE(QFile::exists(system() + QStringLiteral("/KVT.DLL"))) << "found without regard to case";
    EXPECT_EQ(qv::testing::readFile(windows + QStringLiteral("/KVT.DLL")), "nuevo");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("FUERA.DLL"))));
    EXPECT_FALSE(QFile::exists(windows + QStringLiteral("/TRAS-EL-HUECO.DLL"))) << "the first blank ends the entry";
    EXPECT_FALSE(QFile::exists(windows + QStringLiteral("/FALTA.DLL")));
    EXPECT_EQ(qv::testing::readFile(windows + QStringLiteral("/AYUDA.HTM")), "ayuda");
    EXPECT_EQ(recorder.count(), 1) << "only the refused name has a box";

    // The source now differs from the copy made by the first run, so a replacement would show in
    // the content read back.
    writeApp(QStringLiteral("kvt.dll"), "más nuevo");
    recorder.clear();
    EXPECT_TRUE(instalacion.booCompletarInstalacion());
    EXPECT_EQ(qv::testing::readFile(windows + QStringLiteral("/KVT.DLL")), "nuevo") << "never replaced";
}

TEST_F(InstalacionTest, ACountThatIsNoNumberCopiesNothingAndFails)
{
    EXPECT_TRUE(clsInstalacion().booCompletarInstalacion()) << "no list at all";
    writeApp(QStringLiteral("a.txt"), "a");
    ini("[Configuracion]\r\nArchivosInstalacion=muchos\r\n"
        "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)a.txt\r\nNombreDestino1=($WINPATH)a.txt\r\n");
    EXPECT_TRUE(recorder.boxes().isEmpty());
    // The sections below the bad count are complete and a.txt exists, so a run that ignored the
    // count and went on to entry 1 would be caught by the missing A.TXT.
    EXPECT_FALSE(clsInstalacion().booCompletarInstalacion());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, QStringLiteral("Completar Instalación"));
    EXPECT_FALSE(QFile::exists(windows + QStringLiteral("/A.TXT")));
}

} // namespace
} // namespace tolve::testing
