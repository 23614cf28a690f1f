// KVT.exe's reading of its INI file agrees with the profile functions for
// any bytes: each of its two keys is set exactly when the profile functions
// read a value that is not empty.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "main/kvt_ini.h"
#include "platform/core/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static int round = 0;
    // A new file each time: the profile functions' cache keys files by name.
    const QString path = folder.filePath(QStringLiteral("K%1.INI").arg(++round % 2));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    qv::profile::clearCache();
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    for (const auto &[section, key] : {std::pair{"KVT", "ArchivoKVT"}, std::pair{"KVT_AGREGAR", "Archivo"}}) {
        const bool profile =
            !qv::profile::readString(path, QString::fromLatin1(section), QString::fromLatin1(key), QString(), 32768)
                 .isEmpty();
        if (kvt::claveConValor(text, section, key) != profile)
            std::abort();
    }
    return 0;
}
