// A stand-in for the print module: started as the filing run starts it, with
// the parameters file as its one argument, it does what QV_MODULO_FALSO asks
// and writes the error file the parameters name:
//   men        a warning and a message, closed by "101", exit 0
//   grv        a severe error, closed by "102", exit 0
//   grv1       the same, exit 1
//   salida1    a message closed by "101", exit 1
//   vacio      nothing, exit 0
//   sincierre  a message and no closing entry, exit 0
//   matar      killed by SIGKILL before it writes
//   esperar    blocked (as on a box nobody answers) for a minute
// With QV_MODULO_ARGUMENTOS set it first writes its arguments there, one a
// line; with QV_MODULO_BORRAR ("data base|counter") it has that return of the
// user data base deleted (tolve_borrar_declaracion, beside it), as another
// workstation would meanwhile; with QV_MODULO_FIN it makes that file just
// before it ends. Plain C++ without Qt: it starts and ends as quickly as a
// program can, so the runs that time it measure their own side.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

std::string recortado(const std::string &texto)
{
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos)
        return {};
    return texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
}

bool mismaClave(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string parametro(const std::string &fichero, const std::string &clave)
{
    std::ifstream f(fichero, std::ios::binary);
    std::string linea;
    while (std::getline(f, linea)) {
        const std::string texto = recortado(linea);
        const auto igual = texto.find('=');
        if (mismaClave(recortado(texto.substr(0, igual)), clave))
            return igual == std::string::npos ? std::string() : recortado(texto.substr(igual + 1));
    }
    return {};
}

// "00001" + 10 blanks + the code right-aligned in 3 + the kind left-aligned
// in 5 + the text left-aligned in 100, each apart by a blank.
std::string registro(int correlativo, const char *codigo, const char *tipo, const char *texto)
{
    char linea[160];
    std::snprintf(linea, sizeof linea, "%05d %-10s %3s %-5s %-100s\r\n", correlativo, "", codigo, tipo, texto);
    return linea;
}

// The deletion, by the helper beside this program; its exit status.
int borrar(const std::string &encargo)
{
    // Beside the program itself, not the link it was started through.
    char propio[4096] = {};
    if (::readlink("/proc/self/exe", propio, sizeof propio - 1) <= 0)
        return -1;
    std::string carpeta = propio;
    carpeta = carpeta.substr(0, carpeta.find_last_of('/') + 1);
    const std::string ayudante = carpeta + "tolve_borrar_declaracion";
    const auto barra = encargo.find('|');
    std::string bd = encargo.substr(0, barra), contador = barra == std::string::npos ? "" : encargo.substr(barra + 1);
    char *argumentos[] = {const_cast<char *>(ayudante.c_str()), bd.data(), contador.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, ayudante.c_str(), nullptr, nullptr, argumentos, environ) != 0)
        return -1;
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        ;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const char *destino = std::getenv("QV_MODULO_ARGUMENTOS")) {
        std::ofstream f(destino, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            f << (i > 1 ? "\n" : "") << argv[i];
    }
    if (argc != 2)
        return 2;
    if (const char *encargo = std::getenv("QV_MODULO_BORRAR"); encargo && *encargo && borrar(encargo) != 0)
        return 4;
    const char *variable = std::getenv("QV_MODULO_FALSO");
    const std::string modo = variable ? variable : "";
    if (modo == "matar")
        ::raise(SIGKILL);
    if (modo == "esperar") {
        ::sleep(60);
        return 0;
    }
    std::ofstream errores(parametro(argv[1], "FICHEROERRORES"), std::ios::binary | std::ios::trunc);
    if (!errores)
        return 3;
    if (modo == "men") {
        errores << registro(1, "005", "AVI", "Aviso de la declaracion") << "\r\n"
                << registro(2, "010", "MEN", "Mensaje de la declaracion")
                << registro(0, "101", "MEN", "Proceso terminado correctamente.");
    } else if (modo == "grv" || modo == "grv1") {
        errores << registro(1, "099", "GRV", "La declaracion no se ha impreso")
                << registro(0, "102", "GRV", "El proceso no ha terminado correctamente.");
    } else if (modo == "salida1") {
        errores << registro(0, "101", "MEN", "Proceso terminado correctamente.");
    } else if (modo == "sincierre") {
        errores << registro(1, "010", "MEN", "Mensaje de la declaracion");
    }
    errores.close();
    if (const char *fin = std::getenv("QV_MODULO_FIN"); fin && *fin)
        std::ofstream(fin, std::ios::binary);
    return modo == "grv1" || modo == "salida1" ? 1 : 0;
}
