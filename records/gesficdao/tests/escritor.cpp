// Writes a text file of 20,000 lines through the record processor, round
// after round with the round's number in every line, until it is killed (or
// gives up after a while), for the test of a process killed while it writes.
#include <QCoreApplication>

#include <cstdio>

#include "records/gesficdao/clsprocesadorficheros.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString fichero = QString::fromLocal8Bit(argv[1]);
    gesficdao::clsProcesadorFicheros proc;
    for (int round = 1; round <= 20000; ++round) {
        qv::Collection lineas;
        for (int i = 1; i <= 20000; ++i)
            lineas.add(QStringLiteral("R%1 L%2 ").arg(round, 6, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0')) +
                       QString(40, u'x'));
        if (!proc.booCOL_FTX(fichero, lineas, false))
            return 3;
        std::printf("written %d\n", round);
        std::fflush(stdout);
    }
    return 1;
}
