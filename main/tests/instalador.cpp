// The first-run configuration of one workstation in a process of its own,
// for the tests between workstations: it answers the windows as a network
// installation into the folder given, then prints the outcome.
//   tolve_instalador [USER] APPFOLDER NETFOLDER [--pausa N]
// USER (--nobody, --second-user) drops root's rights first. It prints
// "listo" and waits for a line on standard input before it begins, so
// several start at once; with --pausa it prints "antes N" before it copies
// the N-th network file and waits for another line. An installation that
// fails is followed by a local one. Boxes go to standard output as
// "box title | prompt" lines. At the end: "fin RESULT primero FIRST" (1 or
// 0 each).
#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include "main/clsconfinstalacion.h"
#include "main/testhooks.h"
#include "main/tests/respuestas.h"
#include "main/tests/printedboxes.h"
#include "platform/core/msgbox.h"
#include "platform/testing/users.h"

namespace {

void waitForLine()
{
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int primero = 1;
    if (!qv::testing::takeUserOption(argc, argv, primero))
        return 3;
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(primero);
    if (args.size() != 2 && args.size() != 4)
        return 2;
    const QString strApp = args[0];
    const qsizetype pausa = args.size() == 4 ? args[3].toInt() : 0;
    tolve::testing::PrintedBoxes boxes;
    qv::setMessageBoxService(&boxes);
    tolve::testhooks::setCarpetaAplicacion(strApp);
    tolve::testhooks::setAntesDeArchivoRed([pausa](qsizetype n) {
        if (n != pausa)
            return;
        std::printf("antes %d\n", int(n));
        std::fflush(stdout);
        waitForLine();
    });

    qv::testing::ModalScript guion;
    tolve::testing::instalaEnRed(guion, args[1]);
    guion.answer(QStringLiteral("F_RED"), tolve::testing::eligeRed(false));
    tolve::ClsConfInstalacion conf;
    conf.AgregarArchivosRed(strApp + QStringLiteral("/DUZODA06.MDB"));
    conf.AgregarArchivosRed(strApp + QStringLiteral("/ZIRAVO06.MDB"));
    conf.StrFicheroINI = strApp + QStringLiteral("/TOLVE_2006.INI");
    std::printf("listo\n");
    std::fflush(stdout);
    waitForLine();
    const bool booHecho = conf.booCompletarInstalacion();
    std::printf("fin %d primero %d\n", int(booHecho), int(conf.booPrimerPuesto()));
    std::fflush(stdout);
    qv::setMessageBoxService(nullptr);
    return 0;
}
