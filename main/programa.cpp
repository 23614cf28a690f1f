// The program TOLVE_2006: the start-up, then the main window's event loop
// until the main window closes. It needs a graphical display; without one it
// says how to run it under a virtual one rather than failing in Qt.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "main/arranque.h"
#include "main/mdi.h"
#include "platform/core/system.h"
#include "platform/ui/qtmessageboxservice.h"

namespace {

constexpr const char *kSinPantalla = "Para usarlo sin pantalla, arránquelo en una virtual: xvfb-run -a ./TOLVE_2006\n";

QtMessageHandler g_anterior = nullptr;

// While the application is made: a display named but not reachable (or no
// platform to show windows on) is Qt's fatal error; say how to run it
// instead of aborting.
void alFallarLaPantalla(QtMsgType p_tipo, const QMessageLogContext &p_contexto, const QString &p_strTexto)
{
    if (p_tipo != QtFatalMsg) {
        if (g_anterior)
            g_anterior(p_tipo, p_contexto, p_strTexto);
        return;
    }
    std::fprintf(stderr, "TOLVE_2006: no se puede abrir la pantalla gráfica: %s\n%s", qPrintable(p_strTexto),
                 kSinPantalla);
    std::_Exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "TOLVE_2006: no hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY).\n%s", kSinPantalla);
        return 2;
    }
    g_anterior = qInstallMessageHandler(alFallarLaPantalla);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_anterior);
    qv::ui::installQtMessageBoxes();
    const std::unique_ptr<tolve::Mdi> mdi(tolve::Main());
    if (!mdi)
        return 1;
    return app.exec();
}
