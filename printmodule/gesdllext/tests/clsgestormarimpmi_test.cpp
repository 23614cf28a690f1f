// The import marks named in the parameters file: trimmed, upper-cased, each
// once; no key or an empty one means no marks; a missing file is told.
#include <gtest/gtest.h>

#include "common/qlm_fini.h"
#include "platform/testing/messageboxrecorder.h"
#include "printmodule/gesdllext/clsgestormarimpmi.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsGestorMarImpMI;

TEST(clsGestorMarImpMI, LoadsTheMarksNamedInTheParametersFile)
{
    gesdllext_testing::Carpetas c;
    const QString marks = c.write(QStringLiteral("marcas.txt"), "  abc12 \r\nABC12\r\n\r\n   \r\nZ\xD1"
                                                                "A\r\nlast");
    const QString params = c.file(QStringLiteral("KWEPAR.INI"));
    ASSERT_TRUE(QLM_FINI::INI_EscribirString(params, QStringLiteral("KWE"), QStringLiteral("FicheroMarcasImportacion"),
                                             QStringLiteral(" ") + marks));
    qv::testing::MessageBoxRecorder boxes;
    clsGestorMarImpMI m;
    ASSERT_TRUE(m.booCargarFicheroMarcas(params));
    EXPECT_TRUE(m.booMarcado(QStringLiteral("abc12")));
    EXPECT_TRUE(m.booMarcado(QStringLiteral(" ABC12 ")));
    EXPECT_TRUE(m.booMarcado(QStringLiteral("zña")));
    EXPECT_TRUE(m.booMarcado(QStringLiteral("LAST")));
    EXPECT_FALSE(m.booMarcado(QString()));
    EXPECT_FALSE(m.booMarcado(QStringLiteral("abc")));
    m.AgregarIdentificador(QStringLiteral("  nuevo "));
    m.AgregarIdentificador(QString());
    EXPECT_TRUE(m.booMarcado(QStringLiteral("NUEVO")));
    EXPECT_EQ(boxes.count(), 0);

    // A second load drops what the first one had.
    c.write(QStringLiteral("marcas.txt"), "OTRA\r\n");
    ASSERT_TRUE(m.booCargarFicheroMarcas(params));
    EXPECT_FALSE(m.booMarcado(QStringLiteral("ABC12")));
    EXPECT_TRUE(m.booMarcado(QStringLiteral("otra")));

    // No key, no section, no parameters file: no marks.
    for (const QString &none : {c.write(QStringLiteral("vacio.ini"), "[KWE]\r\nOtra=1\r\n"),
                                c.write(QStringLiteral("sin.ini"), "[Parametros]\r\n"), QString()}) {
        ASSERT_TRUE(m.booCargarFicheroMarcas(none));
        EXPECT_FALSE(m.booMarcado(QStringLiteral("OTRA")));
    }
    EXPECT_EQ(boxes.count(), 0);

    // A missing marks file.
    QFile::remove(marks);
    ASSERT_TRUE(m.booCargarFicheroMarcas(params) == false);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("No se puede acceder al fichero '") + marks + QStringLiteral("'."));
    EXPECT_EQ(boxes.last().title, qv::libraryTitle());
    EXPECT_FALSE(m.booMarcado(QStringLiteral("OTRA")));
}
