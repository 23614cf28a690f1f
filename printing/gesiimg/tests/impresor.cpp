// Another process that prints in file mode, for the tests of the temporary
// folders: it starts the print processor, makes its folder and says where
// ("CARPETA <path>"), then waits for its standard input to close and ends
// without removing it, or prints pages until it is killed.
//   gesiimg_impresor [USER] DATA_BASE IMAGES SEED|- esperar|imprimir
// USER (--nobody, --second-user) drops root's rights first; a SEED makes the
// random part of the names that of any other process given it.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/store/database.h"
#include "platform/testing/users.h"
#include "printing/gesiimg/carpetastemporales.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first) || argc - first != 4)
        return 2;
    QApplication app(argc, argv);
    const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[first + i]); };
    auto db = qv::store::Database::open(arg(0), qv::store::OpenFlag::ReadOnly);
    gesiimg::ClsProcesadorImpresion pi;
    if (!pi.booIniciar(db, "C", "DECL", arg(1), "VA06", 1, 3, 0, "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS",
                       "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"))
        return 3;
    if (arg(2) != u"-")
        gesiimg::carpetas::FijarSemillaNombres(arg(2).toUInt());
    auto modo = pi.objProcesadorImpresion_ModoFichero("A", "R", true);
    if (!modo) {
        std::printf("FALLO\n");
        return 1;
    }
    std::printf("CARPETA %s\n", qPrintable(pi.colCarpetasTemporales->item(1)));
    std::fflush(stdout);
    if (std::strcmp(argv[first + 3], "imprimir") == 0) {
        qv::Collection datos;
        datos.add(QStringLiteral("NOMBRE"), QStringLiteral("K_1"));
        datos.add(QStringLiteral("1"), QStringLiteral("K_2"));
        for (;;)
            modo->ImprimirPagina(datos, "D02", QString(), true, qv::Collection());
    }
    std::string linea;
    while (std::getline(std::cin, linea)) {
    }
    return 0;
}
