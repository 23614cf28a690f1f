// Another workstation on the attached documents' data base. With a user
// option first ("--nobody", "--second-user") it runs as that user.
//   cartas FOLDER N   makes N rectification letters with the library whose
//                     _DA is in FOLDER, each shown and its header stored
//                     as new; prints each number, exit 0 when all were
//                     stored and no box was shown
//   persona FOLDER    stores a new letter's contributor (NIF 12345678Z) and
//                     its persons' part as one store, after printing
//                     "empieza"
// Boxes go to a recorder and are printed after "caja: ".
#include <QApplication>

#include <cstdio>
#include <memory>

#include "data/gesodao/clsgestorobjetos.h"
#include "documents/daqv06/documentos.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/servicios.h"
#include "documents/daqv06/ventanas.h"
#include "platform/core/system.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/users.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    int primero = 1;
    if (!qv::testing::takeUserOption(argc, argv, primero))
        return 3;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString modo = argc - primero >= 2 ? QString::fromLocal8Bit(argv[primero]) : QString();
    if (!(modo == u"cartas" && argc - primero == 3) && !(modo == u"persona" && argc - primero == 2))
        return 2;
    daqv06::testhooks::setCarpetaBiblioteca(QString::fromLocal8Bit(argv[primero + 1]));
    qv::testing::MessageBoxRecorder cajas;
    if (modo == u"persona") {
        if (!daqv06::booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")))
            return 1;
        daqv06::clsRectificacion carta;
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        carta.booNuevo(*objeto);
        for (const char *propiedad : {"RECT_CON_NIF", "RECT_CON_NOM"})
            daqv06::gestorObjetos().AsignarValor(QStringLiteral("RECTIFICACION"), QString::fromLatin1(propiedad),
                                                 QStringLiteral("12345678Z"), *objeto);
        gesodao::colObjetosMEM datos;
        datos.add(objeto, QStringLiteral("RECTIFICACION"));
        std::printf("empieza\n");
        std::fflush(stdout);
        const bool booGrabado = carta.booGrabarPartes(datos, QStringLiteral("C"),
                                                      {{QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), true, true},
                                                       {QStringLiteral("ESCRITO_RECTIFICACION"), true, false}});
        daqv06::DescargarGestores();
        return booGrabado ? 0 : 1;
    }
    const int n = QString::fromLocal8Bit(argv[primero + 2]).toInt();
    bool booCorrecto = true;
    daqv06::testhooks::setMostrarHub([&](daqv06::clsDocumento &p_Documento, daqv06::colDatosPersona &,
                                         daqv06::colDatosPersona &, const QString &, const QString &) {
        auto objeto = std::make_shared<gesodao::ObjetoMEM>();
        p_Documento.booNuevo(*objeto);
        daqv06::gestorObjetos().AsignarValor(QStringLiteral("RECTIFICACION"), QStringLiteral("RECT_ORGANO"),
                                             QStringLiteral("PUESTO %1").arg(QCoreApplication::applicationPid()),
                                             *objeto);
        gesodao::colObjetosMEM datos;
        datos.add(objeto, QStringLiteral("RECTIFICACION"));
        if (p_Documento.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("CABECERA_RECTIFICACION"), true, false))
            std::printf("%d\n", p_Documento.lngSecuencia);
        else
            booCorrecto = false;
    });
    for (int i = 0; i < n; ++i) {
        daqv06::clsRectificacion carta;
        carta.MostrarRectificacion(QStringLiteral("C"), QStringLiteral("847"), false);
    }
    for (const qv::MessageBoxRequest &caja : cajas.boxes())
        std::printf("caja: %s | %s\n", qPrintable(caja.title), qPrintable(caja.prompt));
    return booCorrecto && cajas.count() == 0 ? 0 : 1;
}
