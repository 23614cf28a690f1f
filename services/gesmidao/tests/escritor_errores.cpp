// Writes entries of four records to an error file until it is killed,
// saying the number of each entry written: "<layout data base> <file>".
#include <QCoreApplication>

#include <cstdio>

#include "platform/store/database.h"
#include "services/gesmidao/clsgestorerrores.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    gesmidao::ClsGestorErrores g;
    g.setStrFicheroErrores(QString::fromLocal8Bit(argv[2]));
    if (!g.booInicializar(qv::store::Database::open(QString::fromLocal8Bit(argv[1]), qv::store::OpenFlag::ReadOnly),
                          QStringLiteral("MI_FORMATO_LOG")) ||
        !g.booVaciarFicheroErrores())
        return 1;
    // Numbers of one or two digits: every entry takes four records.
    for (qint16 n = 1;; n = qint16(n % 99 + 1)) {
        gesmidao::ListaErrores lista;
        g.booActualizarColeccionErrores(n, QStringLiteral("099"), QStringLiteral("GRV"),
                                        QStringLiteral("entrada %1 de cuatro registros completos").arg(n),
                                        QStringLiteral("REF"), lista);
        if (!g.booGrabarListaErrores(lista))
            return 1;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
