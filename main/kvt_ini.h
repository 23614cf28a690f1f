// What KVT.exe reads of the INI file it is given: whether a key of a section
// is set, by the rules of the profile functions (platform/core/profile.h) as
// far as names of ASCII letters need them: lines end with CR LF, LF or CR;
// blanks are spaces and tabs; "[name" up to "]" opens a section, and only
// the first section of a name is read; "name=value" is a key, the first of
// a name in its section counts; ";" begins a comment; names compare without
// regard to case; one pair of matching quotes around a value is dropped.
// KVT.exe is started and waited for at every start of the program, so it is
// a plain program that loads no library: this reader uses the standard
// library only. Its fuzz target holds it to the profile functions' reading.
#pragma once

#include <string_view>

namespace kvt {

inline std::string_view sinBlancos(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

inline bool mismoNombre(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto bajo = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (bajo(a[i]) != bajo(b[i]))
            return false;
    }
    return true;
}

// Whether the text sets the key of the section to a value that is not empty.
inline bool claveConValor(std::string_view p_texto, std::string_view p_seccion, std::string_view p_clave)
{
    enum { Antes, Dentro, Despues } estado = Antes;
    while (!p_texto.empty()) {
        const size_t fin = p_texto.find_first_of("\r\n");
        std::string_view linea = p_texto.substr(0, fin);
        if (fin == std::string_view::npos)
            p_texto = {};
        else
            p_texto.remove_prefix(
                fin + (p_texto[fin] == '\r' && fin + 1 < p_texto.size() && p_texto[fin + 1] == '\n' ? 2 : 1));
        linea = sinBlancos(linea);
        if (linea.empty())
            continue;
        if (linea.front() == '[') {
            const std::string_view nombre = sinBlancos(linea.substr(1, linea.find(']') - 1));
            if (estado == Dentro)
                estado = Despues;
            else if (estado == Antes && mismoNombre(nombre, p_seccion))
                estado = Dentro;
            continue;
        }
        if (estado != Dentro || linea.front() == ';')
            continue;
        const size_t igual = linea.find('=');
        if (igual == std::string_view::npos || igual == 0)
            continue;
        if (!mismoNombre(sinBlancos(linea.substr(0, igual)), p_clave))
            continue;
        std::string_view valor = sinBlancos(linea.substr(igual + 1));
        if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
            valor = valor.substr(1, valor.size() - 2);
        return !valor.empty();
    }
    return false;
}

} // namespace kvt
