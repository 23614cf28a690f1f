// Generates filing files for the tests that need other processes:
// "<format data base> <target> once" generates one and ends with 0 when it
// was made, "... rounds" generates again and again, saying "round" after
// each, until it is killed. Each file holds returns with large barcode data,
// so most of a round is zipping.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

#include "platform/store/database.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/gesximg/tests/xmlfixture.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const auto db = qv::store::Database::open(QString::fromLocal8Bit(argv[1]), qv::store::OpenFlag::ReadOnly);
    QString strDestino = QString::fromLocal8Bit(argv[2]);
    const bool booVueltas = std::strcmp(argv[3], "rounds") == 0;
    QStringList datos;
    for (int i = 0; i < 20000; ++i)
        datos << QStringLiteral("%1 PDF417 %2").arg(i, 6, 10, QChar(u'0')).arg(i * 7919 % 100003, 40, 16, QChar(u'x'));
    do {
        gesximg::clsGestor_XML g;
        g.lngMaxTamano = 50000000;
        // Beside the target, under a name of its own: a copy killed half way
        // leaves its temporary to the next copy to that name, not to the
        // target's generation.
        g.strDEVURU = QFileInfo(strDestino).dir().filePath(QStringLiteral("DEVURU.TXT"));
        if (!g.booCargarFormato(db, QStringLiteral("MI_FORMATO_XML")))
            return 1;
        for (int n = 1; n <= 3; ++n)
            g.AddDeclaracion(gesximg_tests::declaracion(n), qv::newCollection(), gesximg_tests::textos(datos), false,
                             QString());
        if (!g.booGenerarFichero(strDestino, gesximg_tests::comunes(), false))
            return 1;
        std::printf("round\n");
        std::fflush(stdout);
    } while (booVueltas);
    return 0;
}
