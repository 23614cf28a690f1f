// The program TOLVE_2006: the start-up, then the main window's event loop
// until the main window closes. It needs a graphical display; without one it
// says how to run it under a virtual one rather than failing in Qt.
#include <QApplication>

#include <cstdio>
#include <memory>

#include "main/arranque.h"
#include "main/mdi.h"
#include "platform/core/system.h"
#include "platform/ui/qtmessageboxservice.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "TOLVE_2006: no hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY).\n"
                             "Para usarlo sin pantalla, arránquelo en una virtual: xvfb-run -a ./TOLVE_2006\n");
        return 2;
    }
    QApplication app(argc, argv);
    qv::ui::installQtMessageBoxes();
    const std::unique_ptr<tolve::Mdi> mdi(tolve::Main());
    if (!mdi)
        return 1;
    return app.exec();
}
