// KVT.exe: the outside program the main program starts, and waits for, at
// every start, with the path of its INI file as its only argument. It checks
// the two keys the main program wrote for it (section "KVT" key
// "ArchivoKVT", section "KVT_AGREGAR" key "Archivo") and ends; it changes
// nothing. Exit code: 0 when both keys are set and the user data base they
// name exists, 1 when not (the reason on standard error), 2 for a wrong
// command line. The main program does not read it.
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"

namespace {

// The longest path a key may hold here.
constexpr int kLongitudRuta = 4096;

int fallo(const QString &p_strMotivo)
{
    std::fprintf(stderr, "KVT: %s\n", qPrintable(p_strMotivo));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() != 1) {
        std::fprintf(stderr, "KVT: one argument, the path of the program's INI file\n");
        return 2;
    }
    const QString strINI = argumentos.first();
    if (!QFileInfo(qv::paths::resolve(strINI)).isFile())
        return fallo(QStringLiteral("no INI file '%1'").arg(strINI));
    const QString strKVT =
        qv::profile::readString(strINI, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), QString(), kLongitudRuta);
    const QString strBD = qv::profile::readString(strINI, QStringLiteral("KVT_AGREGAR"), QStringLiteral("Archivo"),
                                                  QString(), kLongitudRuta);
    if (strKVT.isEmpty())
        return fallo(QStringLiteral("no key KVT/ArchivoKVT in '%1'").arg(strINI));
    if (strBD.isEmpty())
        return fallo(QStringLiteral("no key KVT_AGREGAR/Archivo in '%1'").arg(strINI));
    if (!QFileInfo(qv::paths::resolve(strBD)).isFile())
        return fallo(QStringLiteral("no user data base '%1'").arg(strBD));
    return 0;
}
