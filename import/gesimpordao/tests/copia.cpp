// Another copy of the program on the same user data base, for the marks
// tests: "crear-y-esperar DB MS" makes the marks table in a transaction,
// says "creada" and keeps the transaction open MS milliseconds before it
// commits; "comprobar DB" checks the table and prints its answer and the
// number of boxes it showed ("True 0").
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

#include "import/gesimpordao/clsgestormarimppa.h"
#include "platform/core/system.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/messageboxrecorder.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString ruta = QString::fromLocal8Bit(argv[2]);
    auto db = qv::store::Database::open(ruta);
    if (modo == QLatin1String("crear-y-esperar") && argc == 4) {
        qv::store::Transaction transaccion(*db);
        db->execute(gesimpordao::clsGestorMarImpPA::strDefinicionTabla());
        std::printf("creada\n");
        std::fflush(stdout);
        QThread::msleep(QString::fromLocal8Bit(argv[3]).toULong());
        transaccion.commit();
        return 0;
    }
    if (modo == QLatin1String("comprobar")) {
        qv::testing::MessageBoxRecorder cajas;
        const bool booCorrecto = gesimpordao::clsGestorMarImpPA().booComprobarBD(db);
        std::printf("%s %d\n", booCorrecto ? "True" : "False", int(cajas.count()));
        return 0;
    }
    return 2;
}
