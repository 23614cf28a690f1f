// The INI helpers through real files: defaults, trimming, the 255-character
// limit, what a write leaves in the file, and a write that cannot take place.
#include <gtest/gtest.h>

#include <QFile>

#include "common/qlm_fini.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

using namespace QLM_FINI;

TEST(IniHelpers, ReadsValuesOrTheDefaultTrimmed)
{
    qv::testing::TempFolder temp;
    qv::testing::MessageBoxRecorder boxes;
    // Corte runs to 257 characters: 254 y, two spaces and a z. Cutting at 255 leaves the y's and
    // one space, which the trim then removes. Trimming before the cut would leave that space in
    // place and give 255 characters.
    const QString ini = temp.write("TOLVE.INI", "[General]\r\n"
                                                "Ruta =   C:\\Datos   \r\n"
                                                "Largo=" +
                                                    QByteArray(300, 'x') +
                                                    "\r\n"
                                                    "Corte=" +
                                                    QByteArray(254, 'y') + "  z\r\n");
    struct Case
    {
        QString file, section, key, fallback, expected;
    };
    // Section and key match in any letter case. A missing key, section or file gives the default,
    // which is trimmed as well, so three spaces become an empty text.
    const Case cases[] = {
        {ini, "general", "RUTA", "d", "C:\\Datos"},
        {ini, "General", "Falta", "  def  ", "def"},
        {ini, "Otra", "Ruta", "def", "def"},
        {temp.file("NONE.INI"), "General", "Ruta", "   ", ""},
        {ini, "General", "Largo", "", QString(255, u'x')},
        {ini, "General", "Corte", "", QString(254, u'y')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(INI_LeerString(c.file, c.section, c.key, c.fallback), c.expected) << c.key.toStdString();
    // Reading from a file that does not exist must not create it.
    EXPECT_FALSE(QFile::exists(temp.file("NONE.INI")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(IniHelpers, WritesKeepOtherLinesAndReportFailure)
{
    qv::testing::TempFolder temp;
    qv::testing::MessageBoxRecorder boxes;
    const QString ini = temp.write("P.INI", "; nota\r\n[A]\r\nx=1\r\n");
    EXPECT_TRUE(INI_EscribirString(ini, "A", "y", "  dos  "));
    EXPECT_TRUE(INI_EscribirString(ini, "B", "z", QStringLiteral("é")));
    // The new key goes to the end of its section with its spaces kept, since trimming belongs to
    // the read. A missing section is added at the end. The é is the single byte E9, where UTF-8
    // would take two.
    EXPECT_EQ(qv::testing::readFile(ini), QByteArray("; nota\r\n[A]\r\nx=1\r\ny=  dos  \r\n[B]\r\nz=\xe9\r\n"));
    EXPECT_EQ(INI_LeerString(ini, "a", "Y", ""), "dos");

    EXPECT_FALSE(INI_EscribirString(temp.file("missing/P.INI"), "A", "x", "1"));
    EXPECT_FALSE(QFile::exists(temp.file("missing/P.INI")));
    // A line break inside the value would spill into a second line of the file, so the write is
    // refused and x keeps its 1.
    EXPECT_FALSE(INI_EscribirString(ini, "A", "x", "line\r\nbreak"));
    EXPECT_EQ(INI_LeerString(ini, "A", "x", ""), "1");
    EXPECT_EQ(boxes.count(), 0);
}
