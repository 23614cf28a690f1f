// Saves thirty controls with memory into the INI file given, round after
// round with new values, until it is killed (or gives up after a while), for
// the test of a process killed while it writes.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    QWidget form;
    QList<QLineEdit *> boxes;
    for (int i = 0; i < 30; ++i) {
        boxes << new QLineEdit(&form);
        boxes.last()->setObjectName(QStringLiteral("txtDato%1").arg(i));
    }
    const qv::ui::Window window(&form);
    manejadorcontroles::clsManejadorControles m;
    m.InicializarFormularioNormal(window);
    for (QLineEdit *box : boxes)
        m.AsignarControlConMemoria(qv::ui::Control(box), "Datos", box->objectName(), "");
    for (int round = 1; round <= 20000; ++round) {
        for (QLineEdit *box : boxes)
            box->setText(QStringLiteral("valor %1").arg(round));
        m.GuardarControlesConMemoria(window, file);
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
    return 1;
}
