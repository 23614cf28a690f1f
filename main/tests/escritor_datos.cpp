// Appends the block of a return to the data file round after round, the
// round's number as the return's counter, until it is killed (or gives up
// after a while), for the test of a run killed while it writes. The run
// makes the file, as the filing run does.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "main/clsdeclaracion.h"
#include "main/clspresentacion.h"
#include "main/tests/programa.h"
#include "platform/core/system.h"
#include "platform/testing/messageboxrecorder.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString fichero = QString::fromLocal8Bit(argv[1]);
    qv::testing::MessageBoxRecorder cajas;
    programa_fixture::Programa programa;
    if (!programa.booIniciar(programa_fixture::usuarioOriginal()))
        return 3;
    QFile(fichero).open(QIODevice::WriteOnly);
    tolve::ClsPresentacion presentacion(programa.g);
    gesodao::colObjetosMEM datos;
    for (const char *o : {"DEC847", "DECLARANTE", "OTROS"}) {
        auto objeto = qv::newCollection();
        programa.objetos.booCrearObjeto(QString::fromLatin1(o), *objeto);
        datos.add(objeto, QString::fromLatin1(o));
    }
    gesodao::ObjetoMEM &dec = *datos.item(QStringLiteral("DEC847"));
    programa.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QStringLiteral("12345678Z"),
                                  *datos.item(QStringLiteral("DECLARANTE")));
    for (qint32 ronda = 1; ronda <= 2000000; ++ronda) {
        programa.objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("CONTADOR"), ronda, dec);
        programa.objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP1_RENDIMIENTO"),
                                      qv::Currency::fromUnits(ronda), dec);
        programa.objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("GP1_PORCENTAJE"),
                                      qv::Currency::fromUnits(20), dec);
        tolve::clsDeclaracion(programa.g).CALCULAR(dec);
        if (!presentacion.booCrearFicheroDatos(datos, fichero))
            return 4;
        std::printf("written %d\n", ronda);
        std::fflush(stdout);
    }
    return 1;
}
