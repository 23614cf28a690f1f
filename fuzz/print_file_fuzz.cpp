// Any bytes as a print file, read in blocks of any size: the line reader
// gives the same lines at the same positions whatever the blocks; no record
// read holds a value with a quote; the page index points at PAG
// lines, and every page it lists loads with as many fields as its count
// says, or not at all; any position at all (a SEEK from the bytes) loads a
// page or nothing, and the reading always ends.
#include <QByteArray>
#include <QSet>

#include <cstdint>
#include <cstring>

#include "fuzz/check.h"
#include "fuzz/olvidodisenos.h"
#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "platform/core/vb.h"
#include "printing/gesiimg/ficheroimpresion.h"

using namespace gesiimg;

namespace {

QList<QPair<QByteArray, qint64>> lineas(const QByteArray &bytes, qsizetype bloque)
{
    LectorFicheroImpresion lector(bytes, bloque);
    QList<QPair<QByteArray, qint64>> resultado;
    QByteArray linea;
    qint64 inicio = 0;
    while (lector.leerLinea(linea, inicio)) {
        check(inicio >= 0 && inicio <= bytes.size(), "a line outside the file");
        check(resultado.size() <= bytes.size(), "more lines than bytes");
        resultado.append({linea, inicio});
    }
    return resultado;
}

void sinComillas(const RegistroImpresion &registro)
{
    for (const PropiedadImpresion &p : registro)
        check(!p.item(3).contains(u'\'') && !p.item(3).contains(u'"'), "a value holding a quote");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    const OlvidoDisenos olvido;
    if (size < 2)
        return 0;
    // The first byte chooses the blocks, the next four a position.
    const qsizetype bloque = 1 + data[0] % 32;
    qint32 posicion = 0;
    std::memcpy(&posicion, data + 1, qMin<size_t>(4, size - 1));
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    const auto porBloques = lineas(bytes, bloque);
    check(porBloques == lineas(bytes, bytes.size() + 1), "the lines depend on the blocks");
    for (const auto &[linea, inicio] : porBloques) {
        QString tipo, resto;
        if (booDescomponerRegistroImpresion(qv::codec::fromAnsi(linea), tipo, resto)) {
            const auto registro = colObtenerValoresRegistro(resto);
            check(registro != nullptr, "a record that does not read");
            sinComillas(*registro);
        }
    }

    LectorFicheroImpresion lector(bytes, bloque);
    std::shared_ptr<RegistroImpresion> doc;
    const auto indice = colCargarIndicePaginas(lector, doc);
    if (doc)
        sinComillas(*doc);
    QSet<qint64> paginas;
    for (const auto &[linea, inicio] : porBloques) {
        QString tipo, resto;
        if (booDescomponerRegistroImpresion(qv::codec::fromAnsi(linea), tipo, resto) && tipo == u"PAG")
            paginas.insert(inicio + 1);
    }
    if (indice)
        for (const RegistroImpresion &entrada : *indice) {
            const auto seek = entrada.find(QStringLiteral("SEEK"));
            check(seek && paginas.contains(seek->item(3).toLongLong()), "an index entry that is no PAG line");
            LectorFicheroImpresion otro(bytes, bloque);
            const auto pagina = colCargarPagina_PorIndice(otro, entrada);
            if (!pagina)
                continue;
            check(pagina->PROPIEDADES.has_value(), "a page without its PAG record");
            sinComillas(*pagina->PROPIEDADES);
            for (const RegistroImpresion &cam : *pagina->CAMPOS)
                sinComillas(cam);
            const auto cuenta = pagina->PROPIEDADES->find(QStringLiteral("NUM_CAMPOS"));
            // A count that is missing reads as none.
            check(qv::vb::roundToLong(qv::vb::Val(cuenta ? cuenta->item(3) : QString())) == pagina->CAMPOS->count(),
                  "a page whose fields are not as many as its count");
        }
    for (const QString &seek :
         {QString::number(posicion), QString::number(qint64(posicion) & 0xFFFF), qv::codec::fromAnsi(bytes.left(12))}) {
        RegistroImpresion entrada;
        AgregarPropiedad(entrada, QStringLiteral("SEEK"), QString(), false, seek);
        LectorFicheroImpresion otro(bytes, bloque);
        if (const auto pagina = colCargarPagina_PorIndice(otro, entrada))
            for (const RegistroImpresion &cam : *pagina->CAMPOS)
                sinComillas(cam);
    }
    return 0;
}
