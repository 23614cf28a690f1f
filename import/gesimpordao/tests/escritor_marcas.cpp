// Writes the marks file of a user data base with 20,000 marks round after
// round, one mark naming the round, until it is killed (or gives up after a
// while), for the test of a process killed while it writes. The data base
// is made beside the file.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "import/gesimpordao/clsgestormarimppa.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString fichero = QString::fromLocal8Bit(argv[1]);
    const QString base = fichero + QStringLiteral(".MDB");
    const QString parametros = fichero + QStringLiteral(".INI");
    QFile::remove(base);
    qv::store::Database::create(base, gesimpordao::clsGestorMarImpPA::strDefinicionTabla() +
                                          QStringLiteral(";WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 "
                                                         "FROM C WHERE K < 20000) INSERT INTO MARCAS_IMPORTACION "
                                                         "SELECT printf('%08dZ', K) FROM C;"));
    auto db = qv::store::Database::open(base);
    gesimpordao::clsGestorMarImpPA marcas;
    for (int ronda = 1; ronda <= 20000; ++ronda) {
        if (!marcas.booDesMarcar(QStringLiteral("RONDA_"), db, true) ||
            !marcas.booMarcar(QStringLiteral("RONDA_%1").arg(ronda), db) ||
            !marcas.booGenerarFicheroMarcas(db, fichero, parametros))
            return 3;
        std::printf("written %d\n", ronda);
        std::fflush(stdout);
    }
    return 1;
}
