// KVT.exe: the outside program the main program starts, and waits for, at
// every start, with the path of its INI file as its only argument. It checks
// the two keys the main program wrote for it (section "KVT" key
// "ArchivoKVT", section "KVT_AGREGAR" key "Archivo") and ends; it changes
// nothing. Exit code: 0 when both keys are set, 1 when not (the reason on
// standard error), 2 for a wrong command line. The main program does not
// read it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "main/kvt_ini.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "KVT: one argument, the path of the program's INI file\n");
        return 2;
    }
    std::ifstream archivo(argv[1], std::ios::binary);
    if (!archivo) {
        std::fprintf(stderr, "KVT: no INI file '%s'\n", argv[1]);
        return 1;
    }
    const std::string texto((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
    for (const auto &[seccion, clave] : {std::pair{"KVT", "ArchivoKVT"}, std::pair{"KVT_AGREGAR", "Archivo"}}) {
        if (!kvt::claveConValor(texto, seccion, clave)) {
            std::fprintf(stderr, "KVT: no key %s/%s in '%s'\n", seccion, clave, argv[1]);
            return 1;
        }
    }
    return 0;
}
