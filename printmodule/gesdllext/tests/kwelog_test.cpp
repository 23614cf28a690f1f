// The shared debug log: two programs appending at once leave every line
// whole.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "platform/core/codec.h"
#include "printmodule/gesdllext/tests/carpetas.h"

// Starts both writer processes, 1000 lines each, before waiting for either, so that their appends
// can overlap, then reads the one log back and matches each line against the full pattern, where a
// torn or mixed line fails.
TEST(KweLog, TwoWritersAtOnceLeaveEveryLineWhole)
{
    gesdllext_testing::Carpetas c;
    QProcess a, b;
    for (QProcess *p : {&a, &b}) {
        p->start(QStringLiteral(KWELOG_WRITER), {QStringLiteral("1000")});
        ASSERT_TRUE(p->waitForStarted());
    }
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    const QByteArray bytes = qv::testing::readFile(c.windows() + QStringLiteral("/Kwe.log"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The final CR LF is cut first, or the split would yield an empty 2001st entry.
    const QStringList lines = qv::codec::fromAnsi(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2000);
    const QRegularExpression whole(QStringLiteral("^  Proceso (\\d+), línea (\\d+) de la codificación$"));
    QMap<QString, int> perWriter;
    for (const QString &l : lines) {
        const auto m = whole.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        ++perWriter[m.captured(1)];
    }
    EXPECT_EQ(perWriter.values(), QList<int>({1000, 1000}));
}
