// Another workstation on the same user data base, for the tests of the
// taxpayer and return objects. With a user option first ("--nobody",
// "--second-user") it runs as that user.
//   declaraciones DB NIF N   stores N new returns of the taxpayer NIF and
//                            prints each counter; exit 0 when all were stored
//   declarante DB NIF        stores a new taxpayer NIF
//   nif DB NIF NEW           changes the taxpayer's NIF to NEW through the
//                            NIF change engine on a connection of its own
// Boxes go to a recorder and are printed after "caja: ".
#include <QCoreApplication>

#include <cstdio>

#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/clsmodnifpublica.h"
#include "platform/store/database.h"
#include "main/tests/programa.h"
#include "platform/core/system.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/users.h"

namespace {

int fin(const qv::testing::MessageBoxRecorder &p_Cajas, bool p_booCorrecto)
{
    for (const qv::MessageBoxRequest &caja : p_Cajas.boxes())
        std::printf("caja: %s | %s\n", qPrintable(caja.title), qPrintable(caja.prompt));
    return p_booCorrecto ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    int primero = 1;
    if (!qv::testing::takeUserOption(argc, argv, primero))
        return 3;
    QCoreApplication app(argc, argv);
    if (argc - primero < 3)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[primero]);
    const QString usuario = QString::fromLocal8Bit(argv[primero + 1]);
    const QString nif = QString::fromLocal8Bit(argv[primero + 2]);
    qv::testing::MessageBoxRecorder cajas;
    programa_fixture::Programa programa;
    if (!programa.booIniciar(usuario))
        return fin(cajas, false);

    auto declarante = qv::newCollection();
    if (modo == QLatin1String("declarante")) {
        tolve::clsDeclarante objDeclarante(programa.g);
        objDeclarante.booNUEVO(*declarante);
        programa.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), nif, *declarante);
        programa.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"),
                                      QStringLiteral("OTRO PUESTO"), *declarante);
        gesodao::colObjetosMEM datos;
        datos.add(declarante, QStringLiteral("DECLARANTE"));
        std::printf("empieza\n");
        std::fflush(stdout);
        return fin(cajas, objDeclarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    }
    if (modo == QLatin1String("nif") && argc - primero == 4) {
        tolve::clsModNifPublica motor;
        motor.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"));
        motor.strTablaPersonas = QStringLiteral("PERSONAS");
        motor.strCampoNifPersonas = QStringLiteral("NIF");
        motor.strCampoNombrePersonas = QStringLiteral("NOMBRE");
        gesbas::clsInterfazAlmacDAO36 conexion;
        conexion.Dtb = qv::store::Database::open(usuario);
        QString strMensaje;
        bool booExistente = false;
        std::printf("empieza\n");
        std::fflush(stdout);
        const bool booHecho = motor.booModificacionNif(
            QStringLiteral("DECLARANTES"), QStringLiteral("NIF"), QStringLiteral("DUP"), nif,
            QString::fromLocal8Bit(argv[primero + 3]), conexion, strMensaje, QString(), qv::Variant(), booExistente);
        return fin(cajas, booHecho);
    }
    if (modo == QLatin1String("declaraciones") && argc - primero == 4) {
        if (!tolve::clsDeclarante(programa.g).booBAS_MEM(*declarante, nif))
            return fin(cajas, false);
        tolve::clsDeclaracion declaracion(programa.g);
        bool booTodas = true;
        const int lngCuantas = QString::fromLocal8Bit(argv[primero + 3]).toInt();
        for (int i = 0; i < lngCuantas; ++i) {
            auto dec = qv::newCollection();
            declaracion.booNUEVA(*dec);
            programa.objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("EJERCICIO"), qint32(2006), *dec);
            programa.objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("PERIODO"), QStringLiteral("1T"),
                                          *dec);
            gesodao::colObjetosMEM datos;
            datos.add(dec, QStringLiteral("DEC847"));
            datos.add(declarante, QStringLiteral("DECLARANTE"));
            if (!declaracion.booMEM_BAS(datos, true, QStringLiteral("C"))) {
                booTodas = false;
                continue;
            }
            std::printf("%d\n", dec->item(QStringLiteral("CONTADOR")).asLong());
        }
        return fin(cajas, booTodas);
    }
    return 2;
}
