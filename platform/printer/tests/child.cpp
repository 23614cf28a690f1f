// Prints into the PDF folder of $QV_PRINTER_PDF through the process printer,
// for the tests that need a second process. "kill": one whole job, then a
// second one that goes on page after page until the process is killed (or
// gives up after a while). "exit": one job left open when the program ends.
#include <QGuiApplication>
#include <QThread>

#include <cstdio>

#include "platform/printer/printer.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    qv::printer::Printer &p = qv::printer::processPrinter();
    p.setFontName("Courier New");
    p.setFontSize(10);
    if (mode == "exit") {
        for (int i = 1; i <= 100; ++i)
            p.printLine(QStringLiteral("Línea %1 sin fin de documento").arg(i));
        return 0;
    }
    for (int i = 1; i <= 10; ++i)
        p.printLine(QStringLiteral("Trabajo entero, línea %1").arg(i));
    p.endDoc();
    std::puts("ended");
    std::fflush(stdout);
    for (int page = 1; page <= 2000; ++page) {
        for (int i = 1; i <= 60; ++i)
            p.printLine(QStringLiteral("Página %1, línea %2 de un trabajo que no acaba").arg(page).arg(i));
        p.newPage();
        std::printf("page %d\n", page);
        std::fflush(stdout);
        QThread::msleep(10);
    }
    return 1;
}
