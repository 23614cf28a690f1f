// Appends lines to the shared debug log, for the test of several writers.
#include <QCoreApplication>

#include <unistd.h>

#include "printmodule/gesdllext/kwelog.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const int lines = QByteArray(argv[1]).toInt();
    const QString who = QString::number(::getpid());
    for (int i = 0; i < lines; ++i)
        gesdllext::EscribirLineaLog(QStringLiteral("  Proceso %1, línea %2 de la codificación").arg(who).arg(i));
    return 0;
}
