// A save or a restore in a process of its own, the file window answered as
// a user answers it, each step of the manager told on standard output as it
// is reached, for the tests that kill it at those moments.
//   gescs_proceso salvar|restaurar|restaurar-conversor WORK COPIES NAME
#include <QApplication>

#include <cstdio>

#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/clsgestorcopiaseguridad.h"
#include "backup/gescs/testhooks.h"
#include "backup/gescs/tests/respuestas.h"
#include "platform/testing/modalscript.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString nombre = QString::fromLocal8Bit(argv[4]);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strClave = QStringLiteral("COP_847_2007");
    gestor.strCarpetaTrabajo = QString::fromLocal8Bit(argv[2]);
    gestor.strCarpetaSeleccionArchivos = QString::fromLocal8Bit(argv[3]);
    gestor.booAgregarFichero(QString(), QStringLiteral("DUZODA06.MDB"));
    for (const char *t : {"T_VERSION", "T_DESTINOS", "EJERCICIO", "LISTA PERIODOS"})
        gestor.objConversorBD->booAgregarTabla(QString::fromLatin1(t), false);
    for (const char *t : {"PERSONAS", "DECLARANTES", "DECLARACION 847", "MARCAS_IMPORTACION"})
        gestor.objConversorBD->booAgregarTabla(QString::fromLatin1(t), true);
    gescs::testhooks::setAlPaso([](const QString &p) {
        std::printf("%s\n", p.toUtf8().constData());
        std::fflush(stdout);
    });
    qv::testing::ModalScript guion;
    bool cancelado = false, resultado = false;
    if (modo == u"salvar") {
        guion.answer(QStringLiteral("F_GUARDAR"), gescs_testing::guardarComo(nombre));
        QString fichero;
        resultado = gestor.booSalvar(fichero, cancelado);
    } else {
        guion.answer(QStringLiteral("F_ELEGIR"), gescs_testing::elegir(nombre));
        resultado = gestor.booRestaurar(cancelado, modo == u"restaurar-conversor");
    }
    std::printf(resultado && !cancelado ? "fin\n" : "fallo\n");
    return resultado && !cancelado ? 0 : 1;
}
