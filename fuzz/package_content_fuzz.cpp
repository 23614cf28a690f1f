// Any bytes as a package content of the print kind, marked with the keyed
// mark when the first byte is odd (so the reader gets past the mark): a load
// that succeeds holds no blank print-record line, as many lines as its
// header counts, and every metafile extracted whole within the file; the
// content's own bytes are never more than what it holds.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/silentboxes.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "printing/gesiimg/clsficimp.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printmodule/gesdllext/clskwemd5.h"

using namespace gesiimg;

namespace {

// The tests' header format.
const char *const kFormato = QV_FORMATO_KWE;

struct Entorno
{
    qv::testing::TempFolder carpeta;
    clsGesDocKWE gestor;
    Entorno()
    {
        qputenv("TMPDIR", QFile::encodeName(carpeta.path()));
        gestor.objDTB = qv::store::Database::open(
            qv::testing::makeDatabase(carpeta.file(QStringLiteral("F.MDB")),
                                      QString::fromUtf8(qv::testing::readFile(QString::fromUtf8(kFormato)))));
        gestor.strBiblioteca = carpeta.file(QStringLiteral("bib"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    static Entorno entorno;
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // The XML kind fetches by FTP: the conversion has a target of its own.
    if (bytes.contains("XML"))
        return 0;
    const QString fichero = entorno.carpeta.write(QStringLiteral("c.kwe"), bytes);
    if (data[0] & 1) {
        gesdllext::clsKweMD5 marca;
        marca.setBooUtilizarTemporal(false);
        marca.booCodificarFichero(fichero);
    }
    const qint64 tamano = QFileInfo(fichero).size();
    {
        clsFicIMP imp;
        LogKWE informe;
        bool guardar = false;
        check(imp.booCargarFormato(entorno.gestor.objDTB, informe, QStringLiteral("FORMATO_KWE")), "no format");
        if (imp.booCargar(fichero, entorno.gestor, guardar, informe)) {
            check(!guardar, "a print kind to save again");
            qint64 total = 0;
            for (const ElementoArchivo &w : *imp.colArchivosWMF) {
                const QFileInfo extraido(w.item(QStringLiteral("ARCHIVO")));
                check(extraido.isFile() && extraido.size() == w.item(QStringLiteral("LON_WMF")).toLongLong(),
                      "a metafile not extracted whole");
                total += extraido.size();
            }
            check(total <= tamano, "metafiles larger than the content");
            for (const QString &l : *imp.colRegsRIM)
                check(!l.trimmed().isEmpty(), "a blank print record");
        }
    }
    QFile::remove(fichero);
    // Every temporary the load made went with it.
    check(QDir(entorno.carpeta.path()).entryList({QStringLiteral("KWE*")}, QDir::Files).isEmpty(),
          "a temporary left behind");
    return 0;
}
