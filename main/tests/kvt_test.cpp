// KVT.exe, the outside program of the start-up: it ends at once, with 0
// only when both keys written for it are set, and changes nothing; its
// reading of the INI file follows the profile functions' rules.
#include <QDir>

#include "main/kvt_ini.h"
#include "main/tests/shellfixture.h"
#include "platform/testing/processes.h"

namespace tolve::testing {
namespace {

using KvtTest = ShellTest;

// The exit status tells the cases apart: 0 with both keys set, 1 when a key or the INI file is
// missing, 2 when the number of arguments is not one.
TEST_F(KvtTest, ChecksTheTwoKeysWrittenForItAndEnds)
{
    const QString bd = writeApp(QStringLiteral("DUZODA06.MDB"), QByteArray("x"));
    const QString ini = app + QStringLiteral("/TOLVE_2006.ini");
    const QString kvt = app + QStringLiteral("/TOLVE_2006.kvt");
    const struct
    {
        // An empty string leaves its key out of the file altogether. The value alone is judged:
        // NADA.MDB does not exist and the answer is still 0.
        QString archivoKVT, archivo;
        int salida;
    } cases[] = {
        {kvt, bd, 0},
        {kvt, app + QStringLiteral("/NADA.MDB"), 0},
        {kvt, QString(), 1},
        {QString(), bd, 1},
    };
    for (const auto &c : cases) {
        // Keys left from the case before would make a missing key look set.
        QFile::remove(ini);
        if (!c.archivoKVT.isEmpty())
            qv::profile::writeString(ini, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), c.archivoKVT);
        if (!c.archivo.isEmpty())
            qv::profile::writeString(ini, QStringLiteral("KVT_AGREGAR"), QStringLiteral("Archivo"), c.archivo);
        // The bytes are taken after the keys are written and before the program starts, so any
        // write by the program shows.
        const QByteArray antes = qv::testing::readFile(ini);
        EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini}), c.salida) << c.archivo;
        EXPECT_EQ(qv::testing::readFile(ini), antes);
    }
    // The program ships TOLVE_2006.INI and names it TOLVE_2006.ini: one file.
    QFile::rename(ini, app + QStringLiteral("/TOLVE_2006.INI"));
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini}), 1) << "the last case's keys";
    qv::profile::writeString(ini, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), kvt);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini}), 0);
    // The name goes back to small letters because the calls below pass it and the listing at the
    // end expects it.
    QFile::rename(app + QStringLiteral("/TOLVE_2006.INI"), ini);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {app + QStringLiteral("/OTRO.INI")}), 1);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {}), 2);
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(KVT_EXE), {ini, ini}), 2);
    // Neither the .kvt file named by the key nor OTRO.INI has appeared, so the program creates
    // nothing.
    EXPECT_EQ(QDir(app).entryList(QDir::Files),
              (QStringList{QStringLiteral("DUZODA06.MDB"), QStringLiteral("TOLVE_2006.ini")}));
}

// Two readers get the same text, the program's own claveConValor and the profile functions, and
// both must agree on whether the key has a value.
TEST(KvtIni, ReadsAKeyAsTheProfileFunctionsDo)
{
    const struct
    {
        const char *texto;
        // True means a value that is not empty once blanks and a pair of quotes are taken off, so
        // "" counts as unset. The first match decides: an empty ArchivoKVT followed by a filled
        // one is unset, and a second [KVT] section is not read.
        bool puesta;
    } cases[] = {
        {"[KVT]\r\nArchivoKVT=/a.kvt\r\n", true},
        {"[ kvt ]\nARCHIVOKVT = x\n", true},
        {"[KVT]\rArchivoKVT=x", true},
        {"[KVT\nArchivoKVT=x", true},
        {"[KVT]\nArchivoKVT=\"\"\n", false},
        {"[KVT]\nArchivoKVT='a'\n", true},
        {"[KVT]\nArchivoKVT=  \n", false},
        {"[KVT]\n;ArchivoKVT=x\n", false},
        {"ArchivoKVT=x\n[KVT]\n", false},
        {"[KVT]\nArchivoKVT=\nArchivoKVT=x\n", false},
        {"[KVT]\n[Otra]\nArchivoKVT=x\n", false},
        {"[KVT]\nOtra=1\n[KVT]\nArchivoKVT=x\n", false},
        {"[KVTX]\nArchivoKVT=x\n", false},
    };
    qv::testing::TempFolder folder;
    for (const auto &c : cases) {
        EXPECT_EQ(kvt::claveConValor(c.texto, "KVT", "ArchivoKVT"), c.puesta) << c.texto;
        const QString ini = folder.write(QStringLiteral("K.INI"), QByteArray(c.texto));
        // Every case rewrites the same K.INI, so a cached reading would answer with the text of
        // the case before.
        qv::profile::clearCache();
        EXPECT_EQ(
            !qv::profile::readString(ini, QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), QString()).isEmpty(),
            c.puesta)
            << c.texto;
    }
}

} // namespace
} // namespace tolve::testing
