// INI files: lookup without regard to case, defaults, trimming, length limit,
// other lines kept byte for byte, Windows-1252 storage and write failures.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"

using namespace qv::profile;
using qv::testing::readFile;
using qv::testing::TempFolder;

namespace {

const QByteArray kSample = "; opciones\r\n"
                           "[General]\r\n"
                           "Ruta = C:\\QV06 \r\n"
                           "Nombre=\"  con blancos  \"\r\n"
                           "Simple='x'\r\n"
                           "Mal=\"x'\r\n"
                           "Vacio=\r\n"
                           "Numero=42abc\r\n"
                           "linea suelta\r\n"
                           "\r\n"
                           "[ Otra ]\r\n"
                           "Clave=1\r\n";

} // namespace

TEST(Profile, ReadsWithWindowsRules)
{
    TempFolder tmp;
    const QString ini = tmp.write("Prueba.ini", kSample);
    struct Case
    {
        const char *section, *key, *defaultValue, *expected;
    } cases[] = {
        {"General", "Ruta", "", "C:\\QV06"},
        {"GENERAL", "ruta", "", "C:\\QV06"},
        {" general ", " RUTA ", "", "C:\\QV06"},
        {"General", "Nombre", "", "  con blancos  "},
        {"General", "Simple", "", "x"},
        {"General", "Mal", "", "\"x'"},
        {"General", "Vacio", "def", ""},
        {"General", "Falta", "  def  ", "def"},
        {"General", "Falta", "   ", ""},
        {"Falta", "Ruta", "d", "d"},
        {"otra", "clave", "", "1"},
        {"General", "linea suelta", "d", "d"},
        {"General", "Clave", "d", "d"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readString(ini, c.section, c.key, c.defaultValue), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(readString(tmp.file("no-existe.ini"), "General", "Ruta", " d "), "d");
    EXPECT_EQ(readInt(ini, "General", "Numero", 7), 42);
    EXPECT_EQ(readInt(ini, "General", "Ruta", 7), 0);
    EXPECT_EQ(readInt(ini, "General", "Falta", 7), 7);
    EXPECT_EQ(sections(ini), QStringList({"General", "Otra"}));
    EXPECT_EQ(keys(ini, "GENERAL"), QStringList({"Ruta", "Nombre", "Simple", "Mal", "Vacio", "Numero"}));
    EXPECT_TRUE(keys(ini, "Falta").isEmpty());
}

TEST(Profile, ValuesAreCutToTheBuffer)
{
    TempFolder tmp;
    const QString ini = tmp.file("largo.ini");
    const QString value(300, u'v');
    ASSERT_TRUE(writeString(ini, "S", "K", value));
    EXPECT_EQ(readString(ini, "S", "K", "", 256), QString(255, u'v'));
    EXPECT_EQ(readString(ini, "S", "K", "", 1), "");
    EXPECT_EQ(readString(ini, "S", "Falta", "abcdef", 4), "abc");
}

TEST(Profile, WriteReplacesOnlyTheKeysLine)
{
    TempFolder tmp;
    const QByteArray mixed = "; comentario \n[General]\r\nRUTA=viejo\r\nOtra = 1\n\n[B]\r\nk=v"; // mixed line ends
    const QString ini = tmp.write("Mixto.ini", mixed);
    ASSERT_TRUE(writeString(ini, "general", "Ruta", "nuevo"));
    EXPECT_EQ(readFile(ini), "; comentario \n[General]\r\nRUTA=nuevo\r\nOtra = 1\n\n[B]\r\nk=v");

    ASSERT_TRUE(writeString(ini, "General", "Nueva", " con blancos "));
    EXPECT_EQ(readFile(ini), "; comentario \n[General]\r\nRUTA=nuevo\r\nOtra = 1\nNueva= con blancos \r\n\n[B]\r\nk=v");
    EXPECT_EQ(readString(ini, "General", "Nueva", ""), "con blancos");

    ASSERT_TRUE(writeString(ini, "b", "k2", "w"));
    EXPECT_TRUE(readFile(ini).endsWith("[B]\r\nk=v\r\nk2=w\r\n"));

    ASSERT_TRUE(writeString(ini, "Nueva Sección", "x", "1"));
    EXPECT_TRUE(readFile(ini).endsWith("k2=w\r\n[Nueva Secci\xF3n]\r\nx=1\r\n"));
    EXPECT_EQ(sections(ini), QStringList({"General", "B", QString::fromUtf8("Nueva Sección")}));
}

TEST(Profile, AccentedNamesAreWindows1252AndCaseInsensitive)
{
    TempFolder tmp;
    const QString ini = tmp.file("Acentos.ini");
    const QString section = QString::fromUtf8("Módulos de impresión");
    ASSERT_TRUE(writeString(ini, section, QString::fromUtf8("Año"), QString::fromUtf8("€ñ")));
    EXPECT_EQ(readFile(ini), "[M\xF3"
                             "dulos de impresi\xF3n]\r\nA\xF1o=\x80\xF1\r\n");
    EXPECT_EQ(readString(ini, QString::fromUtf8("MÓDULOS DE IMPRESIÓN"), QString::fromUtf8("AÑO"), ""),
              QString::fromUtf8("€ñ"));
    ASSERT_TRUE(writeString(ini, section, "China", QString::fromUtf8("中")));
    EXPECT_EQ(readString(ini, section, "China", ""), "?");
}

TEST(Profile, FileNamesResolveWithoutRegardToCase)
{
    TempFolder tmp;
    qputenv("QV_WINDOWS_DIR", tmp.path().toUtf8());
    tmp.write("TOLVE_2006.ini", "[A]\r\nk=1\r\n");
    EXPECT_EQ(resolveFile("TOLVE_2006.INI"), tmp.file("TOLVE_2006.ini"));
    EXPECT_EQ(readString("TOLVE_2006.INI", "a", "K", ""), "1");
    ASSERT_TRUE(writeString(tmp.path() + "/tolve_2006.INI", "A", "k", "2"));
    EXPECT_EQ(readString(tmp.file("TOLVE_2006.ini"), "A", "k", ""), "2");
    EXPECT_FALSE(QFile::exists(tmp.file("tolve_2006.INI")));
    ASSERT_TRUE(writeString("KWE.INI", "S", "k", "v"));
    EXPECT_TRUE(QFile::exists(tmp.file("KWE.INI")));
    qunsetenv("QV_WINDOWS_DIR");
}

TEST(Profile, DeletesKeysAndSections)
{
    TempFolder tmp;
    const QString ini = tmp.write("Borrar.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(deleteKey(ini, "a", "X"));
    EXPECT_EQ(readFile(ini), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(deleteSection(ini, "A"));
    EXPECT_EQ(readFile(ini), "[B]\r\nz=3\r\n");
    EXPECT_TRUE(deleteKey(ini, "Falta", "x"));
    EXPECT_TRUE(deleteSection(tmp.file("no-existe.ini"), "A"));
    EXPECT_FALSE(QFile::exists(tmp.file("no-existe.ini")));
}

TEST(Profile, WriteFailuresAreReported)
{
    TempFolder tmp;
    const QString readOnly = tmp.write("Solo.ini", "[A]\r\nk=1\r\n");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_FALSE(writeString(readOnly, "A", "k", "2"));
    EXPECT_EQ(readFile(readOnly), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(deleteKey(readOnly, "A", "k"));

    EXPECT_FALSE(writeString(tmp.file("falta/x.ini"), "A", "k", "1"));
    // A line break would smuggle in lines of its own.
    const QString ini = tmp.file("x.ini");
    EXPECT_FALSE(writeString(ini, "A", "k", "1\r\n[B]"));
    EXPECT_FALSE(writeString(ini, "A", "k=2", "1"));
    EXPECT_FALSE(writeString(ini, "A]", "k", "1"));
    EXPECT_FALSE(writeString(ini, "", "k", "1"));
    EXPECT_FALSE(QFile::exists(ini));

    if (geteuid() != 0) {
        const QString folder = tmp.file("cerrada");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(writeString(folder + "/x.ini", "A", "k", "1"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}
