// KVT.exe: the outside program the main program starts, and waits for, at
// every start, with the path of its INI file as its only argument. It checks
// the two keys the main program wrote for it (section "KVT" key
// "ArchivoKVT", section "KVT_AGREGAR" key "Archivo") and ends; it changes
// nothing. Exit code: 0 when both keys are set, 1 when not (the reason on
// standard error), 2 for a wrong command line. The main program does not
// read it.
// The file is named as the program names it ("TOLVE_2006.ini"); a file
// whose name differs only in case is the same one, as for the program's
// own profile functions (the program ships "TOLVE_2006.INI").
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main/kvt_ini.h"

namespace {

namespace fs = std::filesystem;

// The file as named, or else the first of its folder, in name order, whose
// name differs from it only in case.
fs::path resolver(const fs::path &p_ruta)
{
    std::error_code ec;
    if (fs::exists(p_ruta, ec))
        return p_ruta;
    const fs::path carpeta = p_ruta.has_parent_path() ? p_ruta.parent_path() : fs::path(".");
    const std::string nombre = p_ruta.filename().string();
    std::vector<std::string> iguales;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string otro = it->path().filename().string();
        if (kvt::mismoNombre(otro, nombre))
            iguales.push_back(std::move(otro));
    }
    if (iguales.empty())
        return p_ruta;
    return carpeta / *std::min_element(iguales.begin(), iguales.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "KVT: one argument, the path of the program's INI file\n");
        return 2;
    }
    std::ifstream archivo(resolver(argv[1]), std::ios::binary);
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
