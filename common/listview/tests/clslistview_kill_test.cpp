// A process killed while it saves a list's layout leaves a whole INI file:
// every line well formed, every section there, and a layout that loads back
// with the widths and sort state of some round it wrote.
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "common/listview/clslistview.h"
#include "common/listview/tests/listfixture.h"
#include "common/testing/killtest.h"
#include "platform/core/codec.h"
#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"

namespace {

using listview::clsListView;
using namespace listview::testing;

TEST(ListViewLayoutKill, AProcessKilledWhileSavingLeavesAWholeFile)
{
    qv::testing::TempFolder dir;
    const QString file = dir.file("LISTA.INI");
    QList<QByteArray> lines;
    ASSERT_NO_FATAL_FAILURE(killWhileWriting(QVLISTVIEW_CHILD, file, "saved 40\n", lines));
    QStringList sections;
    for (const QByteArray &text : lines) {
        if (text.startsWith('['))
            sections << QString::fromLatin1(text);
        else
            EXPECT_TRUE(text.contains('=')) << text.toStdString();
    }
    ASSERT_EQ(sections.size(), 21);
    EXPECT_EQ(sections.first(), "[Configuracion]");
    EXPECT_EQ(sections.last(), "[Columna20]");

    ListForm f;
    clsListView lvw;
    lvw.strFicheroConfiguracion = file;
    lvw.Conectar(f["lvwLista"]);
    for (int c = 1; c <= 20; ++c)
        lvw.booAgregarColumna(QStringLiteral("Columna %1").arg(c), 15);
    qv::testing::MessageBoxRecorder r;
    lvw.CargarConfiguracion();
    EXPECT_EQ(r.count(), 0);
    const qv::ui::ListView lv(f["lvwLista"]);
    for (int c = 1; c <= 20; ++c) {
        const double width = lv.column(c).width();
        EXPECT_GE(width, 150.0);
        EXPECT_EQ(std::fmod(width, 150.0), 0.0) << width;
    }
    EXPECT_TRUE(f["lvwLista"].sorted());
    EXPECT_LT(f["lvwLista"].sortKey(), 20);
}

} // namespace
