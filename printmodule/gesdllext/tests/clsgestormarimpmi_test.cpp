// The import marks named in the parameters file: trimmed, upper-cased, each
// once; no key or an empty one means no marks; a missing file is told.
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include "common/qlm_fini.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/processes.h"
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

// A FIFO or a link to a device as the marks file, or a file above the stated
// size, is refused at once with the box of a file that cannot be read.
TEST(clsGestorMarImpMI, OnlyARegularFileOfTheStatedSizeIsRead)
{
    gesdllext_testing::Carpetas c;
    const QString fifo = c.file(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = c.file(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString big = c.file(QStringLiteral("big"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(clsGestorMarImpMI::kLimiteFichero + 1)); // sparse: no disk taken
    }
    for (const QString &marks : {fifo, zero, big}) {
        const QString params = c.file(QStringLiteral("KWEPAR.INI"));
        ASSERT_TRUE(QLM_FINI::INI_EscribirString(params, QStringLiteral("KWE"),
                                                 QStringLiteral("FicheroMarcasImportacion"), marks));
        const int status = qv::testing::inChild(10, [&] {
            qv::testing::MessageBoxRecorder boxes;
            clsGestorMarImpMI m;
            const bool refused = !m.booCargarFicheroMarcas(params);
            return refused && boxes.count() == 1 &&
                           boxes.last().prompt ==
                               QStringLiteral("No se puede acceder al fichero '") + marks + QStringLiteral("'.")
                       ? 0
                       : 1;
        });
        EXPECT_EQ(status, 0) << marks.toStdString();
    }
}
