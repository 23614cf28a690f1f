// A filing run in a process of its own, for the test that kills it while it
// stamps: it prints the returns of the user data base given (the options
// accepted, the print module of the program folder given) and says "hecho"
// with its result.
//   tolve_presentacion USERDB PROGRAMFOLDER
#include <QApplication>

#include <cstdio>

#include "filing/gespre/clsarbolerrores.h"
#include "main/clspresentacion.h"
#include "main/tests/presentacionfixture.h"
#include "main/tests/programa.h"
#include "platform/core/system.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/messageboxrecorder.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    qv::testing::MessageBoxRecorder cajas;
    programa_fixture::Programa programa;
    if (!programa.booIniciar(QString::fromLocal8Bit(argv[1])))
        return 3;
    tolve::goGestorErrores = programa.errores;
    qv::printer::setPrintSystem(
        std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}, QStringLiteral("Impresora")));
    gespre::clsGesPresentacion job;
    job.objGestorMensajes = std::make_shared<gesmsg::clsGesMSG>();
    job.objGestorMensajes->strTabla = QStringLiteral("PRESENTACION_MENSAJES");
    job.objGestorMensajes->booCargar(programa.lectura.Dtb);
    tolve::ClsPresentacion presentacion(programa.g);
    presentacion.objLectura = &programa.lectura;
    presentacion.strCarpetaPrograma = QString::fromLocal8Bit(argv[2]);
    qv::testing::ModalScript guion;
    presentacion_fixture::aceptarOpciones(guion, job);
    bool booRefresco = false;
    const bool booHecho = presentacion.booRealizarPresentacion(presentacion_fixture::seleccion(programa.escritura.Dtb),
                                                               QStringLiteral("P"), booRefresco, &job);
    for (const qv::MessageBoxRequest &caja : cajas.boxes())
        std::printf("box %s | %s\n", qPrintable(caja.title), qPrintable(caja.prompt.left(200)));
    for (const QString &ventana : guion.unanswered())
        std::printf("window %s\n", qPrintable(ventana));
    for (const gespre::GrupoErroresRef &grupo : *job.objArbolErrores->colErrores)
        for (const gespre::colTernaError &e : grupo->colErrores)
            std::printf("error %s: %s\n", qPrintable(grupo->strDescripcion), qPrintable(e.item(1)));
    std::printf("hecho %d\n", booHecho ? 1 : 0);
    std::fflush(stdout);
    tolve::goGestorErrores.reset();
    return booHecho ? 0 : 1;
}
