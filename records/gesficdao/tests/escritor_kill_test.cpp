// A process killed while it writes a text file leaves the file of a round
// it finished, whole: every line there, all of one round.
#include <gtest/gtest.h>

#include <QSet>

#include "common/testing/killtest.h"
#include "platform/testing/fixtures.h"

namespace {

TEST(TextFileKill, AProcessKilledWhileWritingLeavesAWholeFile)
{
    qv::testing::TempFolder carpeta;
    const QString fichero = carpeta.file("BARRAS.TXT");
    QList<QByteArray> lineas;
    ASSERT_NO_FATAL_FAILURE(common_testing::killWhileWriting(QVFICHEROS_ESCRITOR, fichero, "written 3\n", lineas));
    ASSERT_EQ(lineas.size(), 20000);
    QSet<QByteArray> rondas;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        ASSERT_EQ(lineas[i].size(), 56);
        ASSERT_EQ(lineas[i].mid(9, 6).toInt(), i + 1);
        rondas.insert(lineas[i].left(7));
    }
    EXPECT_EQ(rondas.size(), 1);
    EXPECT_GE(rondas.values().first().mid(1).toInt(), 3);
}

} // namespace
