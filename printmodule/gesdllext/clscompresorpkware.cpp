// The system's compressed form: "mode 1" of the library it was made for is
// the format's ASCII literal mode (binary is 0), with a 4096-byte dictionary.
#include "printmodule/gesdllext/clscompresorpkware.h"

#include <QFile>

#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "printmodule/gesdllext/dcl.h"

namespace gesdllext {

namespace {

constexpr dcl::Literals kLiterales = dcl::Literals::Ascii;
constexpr int kDiccionario = 4096;

// Runs one direction of the codec from the source file into the target.
template <class Codec> bool convertir(const QString &origen, const QString &destino, Codec codec)
{
    bool booResultado = false;
    qv::trapUntitled([&] {
        QFile entrada(qv::paths::resolve(origen));
        if (!entrada.open(QIODevice::ReadOnly))
            return;
        qv::safewrite::FileWriter salida(qv::paths::resolve(destino));
        if (!salida.open())
            return;
        const dcl::Reader leer = [&](char *buffer, std::int64_t capacidad) -> std::int64_t {
            return entrada.read(buffer, capacidad);
        };
        const dcl::Writer escribir = [&](const char *bytes, std::int64_t n) {
            return salida.write(std::span<const char>(bytes, std::size_t(n)));
        };
        booResultado = codec(leer, escribir) == dcl::Result::Ok && salida.commit();
    });
    return booResultado;
}

} // namespace

bool clsCompresorPkware::bPKWExtract(const QString &sSource, const QString &sDestiny)
{
    return convertir(sSource, sDestiny,
                     [](const dcl::Reader &leer, const dcl::Writer &escribir) { return dcl::explode(leer, escribir); });
}

bool clsCompresorPkware::bPKWCompress(const QString &sSource, const QString &sDestiny)
{
    return convertir(sSource, sDestiny, [](const dcl::Reader &leer, const dcl::Writer &escribir) {
        return dcl::implode(leer, escribir, kLiterales, kDiccionario);
    });
}

} // namespace gesdllext
