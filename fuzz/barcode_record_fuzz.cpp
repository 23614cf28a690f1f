// Any file given to the reader of the barcode control record: it tells a
// record it accepts (and then gives back the data after it, exactly as long
// as the record says) from a file without one (given back whole), and
// leaves nothing but its output, the caller's file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "fuzz/silentboxes.h"
#include "platform/testing/fixtures.h"
#include "printmodule/gesdllext/clspdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    // In memory where the system has it: every input is written to files.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    static const bool folders = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        qputenv("QV_WINDOWS_DIR", QFile::encodeName(dir.path()));
        return true;
    }();
    (void)folders;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString in = dir.filePath(QStringLiteral("con_rc"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    f.close();
    gesdllext::clsPDF pdf;
    QString sinRC, codigo;
    const bool ok = pdf.booExtraerRC(in, sinRC, codigo);
    const QByteArray out = qv::testing::readFile(sinRC);
    if (ok != codigo.isEmpty())
        std::abort();
    const bool tagged = bytes.size() >= 100 && bytes.startsWith("KWEVORSTA") && bytes.mid(97, 3) == "KWE";
    if (ok && out != (tagged ? bytes.mid(100) : bytes))
        std::abort();
    if (ok && tagged && bytes.mid(11, 9).toLongLong() != out.size())
        std::abort();
    QFile::remove(sinRC);
    if (!QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty())
        std::abort();
    return 0;
}
