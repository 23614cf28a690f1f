// Any bytes read as a backup copy file: the reader refuses them or accepts a
// copy whose stated lengths add up to its size and whose names are safe to
// join onto the work folder, and no image is ever decompressed past its
// stated size, accepted or not.
#include <QBuffer>

#include <cstdint>

#include "backup/gescs/ficherocopia.h"
#include "fuzz/check.h"
#include "platform/core/paths.h"

using namespace gescs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer copia;
    copia.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    copia.open(QIODevice::ReadOnly);
    copia::Cabecera cabecera;
    const copia::Fallo fallo = copia::leerCabecera(copia, qint64(size), QStringLiteral("COP_847_2007"), cabecera);
    const copia::Fallo todo = copia::comprobar(copia, qint64(size), QStringLiteral("COP_847_2007"));
    check(fallo == copia::Fallo::Ninguno || todo == fallo, "the whole check fails where the header does");
    if (fallo != copia::Fallo::Ninguno)
        return 0;
    qint64 imagenes = 0;
    for (const copia::Entrada &e : cabecera.colEntradas) {
        check(qv::paths::isSafeRelativeName(e.strRutaRelativa()), "a stored name stays under its folder");
        imagenes += e.lngTamComp;
    }
    check(cabecera.lngLongitud + imagenes == qint64(size), "the lengths add up to the size");
    check(copia.seek(cabecera.lngLongitud));
    for (const copia::Entrada &e : cabecera.colEntradas) {
        qint64 escritos = 0;
        const copia::Fallo f = copia::extraer(copia, e, [&](const char *, std::int64_t n) {
            escritos += n;
            return true;
        });
        check(escritos <= e.lngTamOrig, "never past the stated size");
        check(f != copia::Fallo::Ninguno || escritos == e.lngTamOrig, "an accepted image is its stated size");
        if (f != copia::Fallo::Ninguno)
            break;
    }
    return 0;
}
