// The program QVM84706: one run of the print module, started by the main
// program's filing step with the parameters file as its one argument. It
// runs without a display (under the offscreen platform, every box answered
// at once) when none is set, and says with its exit code whether the run
// failed.
#include <QApplication>
#include <QGuiApplication>

#include "platform/core/system.h"
#include "platform/ui/qtmessageboxservice.h"
#include "printmodule/qvm84706/principal.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString strPlataforma = QGuiApplication::platformName();
    const bool booPantalla = strPlataforma != u"offscreen" && strPlataforma != u"minimal";
    if (booPantalla)
        qv::ui::installQtMessageBoxes();
    return qvm84706::Main(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath(), booPantalla);
}
