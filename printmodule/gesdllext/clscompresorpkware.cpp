// The system's compressed form: "mode 1" of the library it was made for is
// the format's ASCII literal mode (binary is 0), with a 4096-byte dictionary.
#include "printmodule/gesdllext/clscompresorpkware.h"

#include <QFile>

#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "printmodule/gesdllext/dcl.h"

namespace gesdllext {

namespace {

constexpr dcl::Literals kLiterales = dcl::Literals::Ascii;
constexpr int kDiccionario = 4096;
// The largest file read, compressed or plain: the size a data base of the
// system can reach (2 GB), which the backup copies compress.
constexpr qint64 kLimiteOrigen = qint64(2) << 30;

// Runs one direction of the codec from the source file into the target.
template <class Codec> bool convertir(const QString &origen, const QString &destino, Codec codec)
{
    bool booResultado = false;
    qv::trapUntitled([&] {
        // A regular file only: a FIFO would block the run for good.
        QFile entrada;
        if (!qv::regularfile::open(entrada, qv::paths::resolve(origen), kLimiteOrigen))
            return;
        // The file at the target's name is replaced, never one a link there names.
        qv::safewrite::FileWriter salida(qv::paths::resolve(destino), qv::safewrite::FileWriter::Mode::NoFollow);
        if (!salida.open())
            return;
        qv::regularfile::Bounded acotada(entrada, kLimiteOrigen);
        const dcl::Reader leer = [&](char *buffer, std::int64_t capacidad) -> std::int64_t {
            return acotada.read(buffer, capacidad);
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

QByteArray clsCompresorPkware::bytPKWCompress(const QByteArray &bytDatos)
{
    return dcl::implode(std::span<const char>(bytDatos.constData(), std::size_t(bytDatos.size())), kLiterales,
                        kDiccionario);
}

} // namespace gesdllext
