// Any bytes given to the zip extraction as an archive: whatever it holds
// (names leaving the folder, links, special files, damaged data), nothing is
// written outside the target folder, no link is made, and the folder beside
// it, with a link from the target into it, stays as it was.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "platform/archive/ziparchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the system has it: every input is written to files.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    const QString zip = dir.filePath(QStringLiteral("in.zip"));
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir(target).removeRecursively();
    QDir(outside).removeRecursively();
    QDir().mkpath(target);
    QDir().mkpath(outside);
    // A link waiting in the target folder, into the folder beside it.
    if (::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(target + "/LINK").constData()) != 0)
        std::abort();
    QFile f(zip);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    f.close();
    (void)qv::archive::extract(zip, target);
    if (!QDir(outside).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        std::abort();
    const QStringList top = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (top != QStringList({QStringLiteral("in.zip"), QStringLiteral("outside"), QStringLiteral("target")}))
        std::abort();
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (fi.isSymLink() && fi.filePath() != target + QStringLiteral("/LINK"))
            std::abort();
        if (!fi.isSymLink() && !fi.isFile() && !fi.isDir())
            std::abort();
    }
    return 0;
}
