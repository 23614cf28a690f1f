// KVT.exe, the outside program of the start-up: it ends at once, with 0
// only when both keys written for it are set and name a user data base
// that exists, and changes nothing.
#include <QDir>

#include "main/tests/shellfixture.h"
#include "platform/testing/processes.h"

namespace tolve::testing {
namespace {

using KvtTest = ShellTest;

TEST_F(KvtTest, ChecksTheTwoKeysWrittenForItAndEnds)
{
    const QString bd = writeApp(QStringLiteral("DUZODA06.MDB"), QByteArray("x"));
    const QString ini = app + QStringLiteral("/TOLVE_2006.ini");
    const QString kvt = app + QStringLiteral("/TOLVE_2006.kvt");
    const struct
    {
        QString archivoKVT, archivo;
        int salida;
    } cases[] = {
        {kvt, bd, 0},
        {kvt, app + QStringLiteral("/NADA.MDB"), 1},
        {kvt, QString(), 1},
        {QString(), bd, 1},
    };
    for (const auto &c : cases) {
        QFile::remove(ini);
        if (!c.archivoKVT.isEmpty())
            qv::profile::writeString(ini, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), c.archivoKVT);
        if (!c.archivo.isEmpty())
            qv::profile::writeString(ini, QStringLiteral("KVT_AGREGAR"), QStringLiteral("Archivo"), c.archivo);
        const QByteArray antes = qv::testing::readFile(ini);
        EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini}), c.salida) << c.archivo;
        EXPECT_EQ(qv::testing::readFile(ini), antes);
    }
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {app + QStringLiteral("/OTRO.INI")}), 1);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {}), 2);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini, ini}), 2);
    EXPECT_EQ(QDir(app).entryList(QDir::Files),
              (QStringList{QStringLiteral("DUZODA06.MDB"), QStringLiteral("TOLVE_2006.ini")}));
}

} // namespace
} // namespace tolve::testing
