// Any bytes as the import-marks file: every line, trimmed and upper-cased, is
// marked once and nothing else is; the load never fails on the file's
// content.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "common/qlm_str.h"
#include "fuzz/silentboxes.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "printmodule/gesdllext/clsgestormarimpmi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    // In memory where the system has it: every input is written to a file.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    const QString marks = dir.filePath(QStringLiteral("marcas.txt"));
    const QString params = dir.filePath(QStringLiteral("KWEPAR.INI"));
    static const bool written = [&] {
        QFile p(params);
        return p.open(QIODevice::WriteOnly) &&
               p.write("[KWE]\r\nFicheroMarcasImportacion=" + QFile::encodeName(marks) + "\r\n") > 0;
    }();
    if (!written)
        std::abort();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile f(marks);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    f.close();
    gesdllext::clsGestorMarImpMI m;
    if (!m.booCargarFicheroMarcas(params))
        std::abort();
    for (const QString &line : QLM_STR::lstLineas(qv::codec::fromAnsi(bytes)))
        if (!qv::trimmedUpper(line).isEmpty() && !m.booMarcado(line))
            std::abort();
    if (m.booMarcado(QStringLiteral("  ")))
        std::abort();
    return 0;
}
