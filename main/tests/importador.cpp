// The copy of last year's taxpayers in a process of its own, for the kill
// test: last year's data base is found through KWE.INI as the program finds
// it, and before each table is appended the process prints "antes TABLE"
// and waits for a line on standard input.
//   tolve_importador APPFOLDER TARGET
// At the end: "fin RESULT" (1 or 0).
#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include "main/clsimportador.h"
#include "main/testhooks.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2)
        return 2;
    tolve::testhooks::setCarpetaAplicacion(args[0]);
    tolve::testhooks::setAntesDeTablaImportada([](const QString &tabla) {
        std::printf("antes %s\n", qPrintable(tabla));
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    });
    tolve::ClsImportador importador;
    importador.strNombreBaseDatosAnterior = QStringLiteral("TOLVEW05.mdb");
    importador.strBaseDestino = args[1];
    importador.strIdioma = QStringLiteral("C");
    std::printf("fin %d\n", int(importador.booRecuperarDeclarantes()));
    return 0;
}
