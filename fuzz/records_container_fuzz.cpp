// A container file of any bytes opened and indexed, and its header text
// split as a braced record. Whatever the bytes, the index lists entries in
// file order, each content after its header and inside the file, and stops
// at the first entry that is not whole (never looping, seeking back or
// reading past the end); splitting what composing gave gives the values back.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "records/gesficdao/b_registrollaves.h"
#include "records/gesficdao/clsficheromultiple.h"

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Carpeta
{
    SilentBoxes boxes;
    QTemporaryDir dir;
    QString fichero = dir.filePath(QStringLiteral("C.MUL"));
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Carpeta carpeta;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile f(carpeta.fichero);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            fail("the container could not be written");
    }
    gesficdao::clsFicheroMultiple c;
    const bool booAbierto = c.booAbrir(carpeta.fichero);
    qint64 fin = 0;
    for (qint32 i = 1; i <= c.lngItemNumero(); ++i) {
        const qint64 posicion = c.lngItemPosicion(i), tamano = c.lngItemTamano(i);
        if (posicion <= fin + 10 || tamano < 0 || posicion - 1 + tamano > bytes.size())
            fail("an entry out of its place");
        fin = posicion - 1 + tamano;
    }
    if (booAbierto && fin != bytes.size())
        fail("an index that left bytes unread");

    const QString texto = qv::codec::fromAnsi(bytes);
    QStringList valores;
    gesficdao::B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(texto, valores);
    bool booSinLlaves = true;
    for (const QString &v : valores)
        booSinLlaves = booSinLlaves && !v.contains(u'}') && !v.contains(u'{');
    if (booSinLlaves) {
        QStringList otra;
        gesficdao::B_FICHEROS_ESPECIALES::booDescomponerRegistroEspecial(
            gesficdao::B_FICHEROS_ESPECIALES::strComponerRegistroEspecial(valores), otra);
        if (otra != valores)
            fail("a braced record that does not split back");
    }
    return 0;
}
