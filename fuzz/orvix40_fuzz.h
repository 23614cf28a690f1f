// What the fuzz targets of the general validators share: an input's options
// byte and text, and the abort that reports a broken promise with the text
// that broke it. Texts of a megabyte are the tests' (largos_test.cpp): here
// they would cost seconds an input under the sanitizers.
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace orvix40_fuzz {

struct Entrada
{
    quint8 opciones = 0;
    QString texto;
};

inline Entrada entrada(const uint8_t *data, size_t size)
{
    Entrada e;
    if (size == 0)
        return e;
    e.opciones = data[0];
    e.texto = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    return e;
}

inline void comprobar(bool condicion, const char *promesa, const QString &texto)
{
    if (condicion)
        return;
    std::fprintf(stderr, "%s: \"%s\"\n", promesa, qPrintable(texto.left(200)));
    std::abort();
}

inline bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool soloDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (!esDigito(c))
            return false;
    return true;
}

} // namespace orvix40_fuzz
