// A custom formats file of any text loaded, then, with whatever loaded, a
// record built from values by name, recognised, read by name and by counter
// and validated. Whatever the text, a load reads no more fields or formats
// than the file has sections, a record built has its format's length, and
// the format that recognises it is one that recognises it on its own.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "platform/core/profile.h"
#include "records/gesficdao/clsfpfichero.h"

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::abort();
}

struct Carpeta
{
    SilentBoxes boxes;
    QTemporaryDir dir;
};

// Records of at most this length are built.
constexpr qint32 kLongitudMaxima = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Carpeta carpeta;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fichero = carpeta.dir.filePath(QStringLiteral("F.INI"));
    {
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            fail("the file could not be written");
    }
    gesficdao::clsFPFichero f;
    f.booCargar(fichero);
    const qsizetype secciones = qv::profile::sections(fichero).size();
    if (f.colFormatos().count() > secciones)
        fail("more formats than sections");
    for (const auto &formato : f.colFormatos()) {
        if (formato->colCampos().count() > secciones)
            fail("more fields than sections", formato->strNombre);
        if (formato->lnglongitud() < 0 || formato->lnglongitud() > kLongitudMaxima)
            continue;
        qv::Collection valores;
        qint32 i = 0;
        for (const auto &campo : formato->colCampos()) {
            valores.tryAdd(qv::codec::fromAnsi(bytes.mid(i * 5, 1 + i % 9)), campo->strNombre);
            ++i;
        }
        const QString registro = f.strGenerarRegistro(formato->strNombre, valores);
        bool booPositivas = true;
        for (const auto &campo : formato->colCampos())
            booPositivas = booPositivas && campo->lngPosicionInicial >= 1;
        if (booPositivas && registro.size() != formato->lnglongitud())
            fail("a record of another length", formato->strNombre);
        QString nombre;
        qv::Collection leidos, errores;
        if (f.booRecuperarValoresRegistro(registro, leidos, nombre, true, true, &errores) || !nombre.isEmpty()) {
            const auto *reconocido = f.colFormatos().find(nombre);
            if (!reconocido || !(*reconocido)->booIdentificarRegistro(registro))
                fail("a record given to a format that does not recognise it", nombre);
        }
        QString porNombre = formato->strNombre;
        f.booFTO_MAC(registro, leidos, porNombre, true, false, &errores);
        qv::Collection grid;
        f.ObtenerDatosFormato(formato->strNombre, grid);
    }
    // What the profile cache keeps would look like a leak of every input.
    qv::profile::clearCache();
    return 0;
}
