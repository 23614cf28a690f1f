// Any text given to the Base64 decoder, in the standard and the own
// alphabet: it decodes without failing; the decoding of the text's encoding
// is the text's bytes again; and a file of the text decodes in blocks to
// what the text decodes to at once.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "platform/testing/fixtures.h"
#include "printmodule/gesdllext/clsb64.h"

using gesdllext::clsB64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the system has it: every input is written to files.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    const char *text = reinterpret_cast<const char *>(data);
    clsB64 b64;
    for (bool standard : {true, false}) {
        if (standard)
            b64.booInicializarModoStandard();
        else
            b64.booInicializarModoVorsta();
        const QByteArray decoded = b64.decodificar(text, qint64(size));
        for (bool lines : {false, true}) {
            const QByteArray encoded = b64.codificar(text, qint64(size), lines);
            if (b64.decodificar(encoded.constData(), encoded.size()) != QByteArray(text, qsizetype(size)))
                std::abort();
        }
        const QString in = dir.filePath(QStringLiteral("in")), out = dir.filePath(QStringLiteral("out"));
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(text, qint64(size)) != qint64(size))
            std::abort();
        f.close();
        if (!b64.booDecodificarFichero(in, out) || qv::testing::readFile(out) != decoded)
            std::abort();
    }
    return 0;
}
