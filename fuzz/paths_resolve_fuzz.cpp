// Any path under a folder of known files, written in any case and with either
// separator, resolved to the file it names: the result uses "/" only, keeps
// every component of the path (the same name, perhaps in another case), is
// the path as written when that exists, resolves to itself, and names the
// same existing entry however the letters of the path are cased.
// Input: each byte picks a piece of the path after the folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "fuzz/check.h"
#include "platform/core/paths.h"

namespace {

// Pieces of names that exist below the folder, in other cases, and others.
// ".." is left out so that a run never reads outside its folder.
const char16_t *const kPieces[] = {
    u"/",           u"\\",          u"//",       u"datos",     u"DATOS",       u"Datos",       u"fichero.txt",
    u"FICHERO.TXT", u"Fichero.TXT", u"otro.ini", u"OTRO.INI",  u"sub carpeta", u"SUB CARPETA", u"x.dat",
    u"X.DAT",       u"año",         u"AÑO",      u"ñandú.txt", u"ÑANDÚ.TXT",   u".oculto",     u".OCULTO",
    u"b c",         u"B C",         u"dup",      u"DUP",       u"nuevo",       u".",           u" ",
    u"*",           u"?",           u"a",        u"x",
};

const QStringList kFiles = {
    "Datos/Fichero.TXT", "Datos/otro.ini", "Datos/Sub Carpeta/x.dat", "año/Ñandú.txt", ".oculto", "b c", "Dup", "DUP"};

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

QStringList components(const QString &path)
{
    return qv::paths::normalized(path).split(u'/', Qt::SkipEmptyParts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static const bool made = [] {
        for (const QString &file : kFiles) {
            QDir(folder.path()).mkpath(QFileInfo(file).path());
            QFile f(folder.filePath(file));
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    if (!made || size > 64)
        return 0;
    QString tail;
    bool twoOfOneName = false;
    for (size_t i = 0; i < size; ++i) {
        const char16_t *piece = kPieces[data[i] % std::size(kPieces)];
        tail += QString::fromUtf16(piece);
        twoOfOneName = twoOfOneName || QStringView(piece).compare(u"dup", Qt::CaseInsensitive) == 0;
    }
    const QString root = folder.path();
    const QString path = root + u'/' + tail;
    const QString resolved = qv::paths::resolve(path);

    check(!resolved.contains(u'\\'), "a backslash left in the result");
    if (exists(qv::paths::normalized(path)))
        check(resolved == qv::paths::normalized(path), "an existing path rewritten");
    const QStringList written = components(path), found = components(resolved);
    check(written.size() == found.size(), "a component added or lost");
    for (qsizetype i = 0; i < written.size(); ++i)
        check(qv::paths::sameName(written[i], found[i]), "a component changed its name");
    check(qv::paths::resolve(resolved) == resolved, "the result resolves elsewhere");

    // Another casing of the same path finds the same entry, unless the
    // folder holds two names that differ only in case.
    if (exists(resolved) && !twoOfOneName) {
        for (const QString &other : {root + u'/' + tail.toUpper(), root + u'/' + tail.toLower()}) {
            const QString again = qv::paths::resolve(other);
            check(exists(again), "another casing finds nothing");
            check(QFileInfo(again).canonicalFilePath() == QFileInfo(resolved).canonicalFilePath(),
                  "another casing finds another entry");
        }
    }
    return 0;
}
