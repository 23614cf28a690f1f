// Saves the layout of a list of twenty columns into the INI file given,
// round after round with new widths and sort state, until it is killed (or
// gives up after a while), for the test of a process killed while it writes.
#include <QApplication>
#include <QTreeWidget>

#include <cstdio>

#include "common/listview/clslistview.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWidget form;
    auto tree = new QTreeWidget(&form);
    tree->setObjectName("lvwLista");
    tree->setRootIsDecorated(false);
    listview::clsListView lvw;
    lvw.strFicheroConfiguracion = QString::fromLocal8Bit(argv[1]);
    lvw.Conectar(qv::ui::Control(tree), true, true);
    for (int c = 1; c <= 20; ++c)
        lvw.booAgregarColumna(QStringLiteral("Columna %1").arg(c));
    for (int round = 1; round <= 20000; ++round) {
        for (int c = 1; c <= 20; ++c)
            lvw.AnchoColumna(c, 150 * round);
        lvw.OrdenarPorColumna(1 + round % 20);
        lvw.GuardarConfiguracion();
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
    return 1;
}
