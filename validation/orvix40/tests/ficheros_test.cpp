// Temporary and unique files: names, folders and extensions as their rules
// give them, and the reservation of unique files between processes and
// users, with a holder killed while it holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <unistd.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "validation/orvix40/clsficherotemporal.h"
#include "validation/orvix40/clsficherounico.h"

using orvix40::clsFicheroTemporal;
using orvix40::clsFicheroUnico;
using qv::testing::readFile;
using qv::testing::TempFolder;

namespace {

// Checks the names and files that clsFicheroTemporal and clsFicheroUnico make, inside one object,
// between objects and between processes. The constant is the path of the helper program, which
// plays the other process. A unique file goes through strCrear, which reserves a code, and then
// booCerrar, which keeps the file, or booBorrar, which deletes it. The reservation is a lock and
// not the mere presence of the file, so a file left behind can be taken again. Most tests show who
// holds what by the code that the next strCrear returns.
const QString kAyudante = QStringLiteral(QVORVIX40_FICHEROS);

// Lists files but not folders, so the helper's "tenidos" folder does not show. The order by name
// lets the result be compared with a fixed list.
QStringList entradas(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Lets the unprivileged helper into the folder.
void abrirCarpeta(const QString &carpeta)
{
    // The helper makes and locks its files as another user, so it needs the write and search
    // rights given here to others.
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A helper that reserves a code and holds it; its code once it holds it.
class Tenedor
{
public:
    Tenedor(const QStringList &argumentos)
    {
        m_proceso.start(kAyudante, argumentos);
        // Waits for the helper's first line, which it prints after it has reserved the code and
        // written its file. Once the constructor returns, the code is held. Callers check codigo()
        // first, as a helper that failed has printed none.
        m_codigo = QString::fromLocal8Bit(qv::testing::readUntil(m_proceso, "\n")).trimmed();
    }
    ~Tenedor() { matar(); }
    const QString &codigo() const { return m_codigo; }
    void matar()
    {
        // The destructor comes here again after a test has already killed the helper.
        if (m_proceso.state() == QProcess::NotRunning)
            return;
        // On Unix this is a signal the helper can't handle, so none of its destructors run and its
        // file stays on disk with its text.
        m_proceso.kill();
        // The system drops the lock when the process ends, so the caller must not try the code
        // before that.
        m_proceso.waitForFinished();
    }

private:
    QProcess m_proceso;
    QString m_codigo;
};

} // namespace

TEST(FicheroTemporal, EachNameIsANewEmptyFileAndOnlyTheLastIsRemembered)
{
    TempFolder carpeta;
    clsFicheroTemporal t;
    const QString primero = t.strCrear(carpeta.path(), "KWEX");
    const QString segundo = t.strCrear(carpeta.path(), "KWE");
    ASSERT_FALSE(primero.isEmpty());
    ASSERT_FALSE(segundo.isEmpty());
    EXPECT_NE(primero, segundo);
    // Three characters of the prefix are used, so "KWEX" and "KWE" give the same start, followed
    // by ten hexadecimal digits.
    const QRegularExpression forma("^KWE[0-9A-F]{10}\\.TMP$");
    for (const QString &nombre : {primero, segundo}) {
        EXPECT_TRUE(forma.match(QFileInfo(nombre).fileName()).hasMatch()) << nombre.toStdString();
        EXPECT_EQ(QFileInfo(nombre).absolutePath(), carpeta.path());
        EXPECT_EQ(QFileInfo(nombre).size(), 0);
        // Other users must not be able to read a temporary file, whatever its folder allows.
        EXPECT_EQ(QFileInfo(nombre).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions());
    }
    EXPECT_EQ(t.strNF_Temporal(), segundo);
    EXPECT_TRUE(t.booCreado());
    t.Borrar();
    EXPECT_FALSE(t.booCreado());
    EXPECT_EQ(t.strNF_Temporal(), "");
    // Borrar deletes the last file made. The object has forgotten the earlier one, so whoever
    // asked for it has to delete it.
    EXPECT_TRUE(QFile::exists(primero));
    EXPECT_FALSE(QFile::exists(segundo));
}

TEST(FicheroTemporal, OneObjectMakesItsNamesInOneFolderKeepingItsLetterCase)
{
    TempFolder carpeta;
    const QString minusculas = carpeta.file("datos en minusculas");
    const QString otra = carpeta.file("Otra");
    QDir().mkpath(minusculas);
    QDir().mkpath(otra);
    clsFicheroTemporal t;
    EXPECT_EQ(QFileInfo(t.strCrear(minusculas)).absolutePath(), minusculas);
    EXPECT_EQ(t.strPath(), minusculas);
    // The folder of the first call stays with the object: the one given here is ignored, though
    // the new prefix is used.
    EXPECT_EQ(QFileInfo(t.strCrear(otra, "abc")).absolutePath(), minusculas);
    EXPECT_TRUE(QFileInfo(t.strNF_Temporal()).fileName().startsWith("abc"));
    // The default prefix and, without a folder, the temporary folder.
    clsFicheroTemporal porDefecto;
    const QString nombre = porDefecto.strCrear("");
    EXPECT_TRUE(QFileInfo(nombre).fileName().startsWith("_$$")) << nombre.toStdString();
    // This file is in the shared temporary folder, not in one the test deletes, and the destructor
    // would leave it there.
    porDefecto.Borrar();
}

TEST(FicheroTemporal, AnIndexFormsTheNameAndMakesNothing)
{
    TempFolder carpeta;
    clsFicheroTemporal t;
    // The index is written in hexadecimal without padding: 26 is 1A. The -1 below is read as 16
    // unsigned bits, which gives FFFF.
    EXPECT_EQ(t.strCrear(carpeta.path(), "KWE", qint16(26)), carpeta.path() + "/KWE1A.TMP");
    // True although there is no file on disk: with an index it says that a name was formed.
    EXPECT_TRUE(t.booCreado());
    EXPECT_EQ(entradas(carpeta.path()), QStringList());
    EXPECT_EQ(t.strCrear(carpeta.path(), "KWE", qint16(-1)), carpeta.path() + "/KWEFFFF.TMP");
    // A slash would lead out of the folder, so such a prefix gives no name.
    EXPECT_EQ(t.strCrear(carpeta.path(), "a/b", qint16(1)), "");
}

TEST(FicheroTemporal, AMissingFolderOrFileGivesNothing)
{
    TempFolder carpeta;
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booReCrear());
    EXPECT_EQ(t.strCrear(carpeta.file("no existe")), "");
    EXPECT_FALSE(t.booCreado());
    // After the failed call the object needs a folder that exists. The empty argument in the next
    // call then means this one.
    t.setStrPath(carpeta.path());
    const QString nombre = t.strCrear("");
    QFile f(nombre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("datos");
    f.close();
    // The same file is emptied, from 5 bytes to 0, and keeps its name.
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(QFileInfo(nombre).size(), 0);
}

TEST(FicheroTemporal, ProcessesMakingNamesInOneFolderAtOnceNeverShareOne)
{
    TempFolder carpeta;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < 4; ++i) {
        procesos.push_back(std::make_unique<QProcess>());
        procesos.back()->start(kAyudante, {"temporales", carpeta.path(), "KWE", "250"});
    }
    QSet<QString> nombres;
    for (auto &p : procesos) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
        for (const QByteArray &linea : p->readAllStandardOutput().split('\n'))
            if (!linea.isEmpty())
                nombres.insert(QString::fromLocal8Bit(linea));
    }
    // Four helpers print 250 names each, and a name given twice would make the set smaller than
    // 1000.
    EXPECT_EQ(nombres.size(), 1000);
    // The helper destroys its object after each name, and all 1000 files are still there: the
    // destructor of a temporary file does not delete it.
    EXPECT_EQ(entradas(carpeta.path()).size(), 1000);
}

TEST(FicheroUnico, SettingsAsTheirRulesGiveThem)
{
    clsFicheroUnico u;
    for (const char *ext : {"txt", ".txt"}) {
        clsFicheroUnico e;
        e.setStrFileExt(ext);
        EXPECT_EQ(e.strFileExt(), ".txt");
    }
    u.setStrFileExt(".txt");
    // A dot alone, blanks, a second dot after a leading one, or nothing: each leaves the earlier
    // extension in place. "tar.gz" without the leading dot is accepted below.
    for (const char *ext : {".", "   ", ".tar.gz", ""}) {
        u.setStrFileExt(ext);
        EXPECT_EQ(u.strFileExt(), ".txt") << ext;
    }
    u.setStrFileExt("tar.gz");
    EXPECT_EQ(u.strFileExt(), ".tar.gz");
    // Outer blanks go and a closing slash is added, while inner spaces and letter case stay. A
    // path of blanks is ignored.
    u.setStrPath("  /tmp/Datos en minusculas ");
    EXPECT_EQ(u.strPath(), "/tmp/Datos en minusculas/");
    u.setStrPath("   ");
    EXPECT_EQ(u.strPath(), "/tmp/Datos en minusculas/");
}

TEST(FicheroUnico, TheFirstFreeCodeIsReservedInAFolderOfAnyCase)
{
    TempFolder base;
    const QString carpeta = base.file("usuarios");
    QDir().mkpath(carpeta);
    clsFicheroUnico u;
    // The width covers prefix and digits but not the extension: 12 less the 8 characters of
    // "Usuario_" leaves 4 digits, so code 1 becomes 0001.
    EXPECT_EQ(u.strCrear(carpeta, "Usuario_", qint16(12), "TXT", qint32(1)), carpeta + "/Usuario_0001.TXT");
    EXPECT_TRUE(u.booAbierto());
    EXPECT_EQ(u.strCodigo(), "0001");
    EXPECT_EQ(u.strFileName(), "Usuario_0001.TXT");
    EXPECT_EQ(u.strPath(), carpeta + "/");
    // While one is reserved nothing else is.
    EXPECT_EQ(u.strCrear(), "");
    EXPECT_EQ(u.strFileName(), "Usuario_0001.TXT");

    clsFicheroUnico otro;
    // Code 1 is skipped because the first object holds it, so the lock also works between two
    // objects of one process.
    EXPECT_EQ(otro.strCrear(carpeta, "Usuario_", qint16(12), ".TXT", qint32(1)), carpeta + "/Usuario_0002.TXT");
    EXPECT_TRUE(u.booCerrar());
    EXPECT_FALSE(u.booAbierto());
    EXPECT_TRUE(QFile::exists(carpeta + "/Usuario_0001.TXT"));
    // Closing gives up the reservation but not the name, which booBorrar may still need.
    EXPECT_EQ(u.strCodigo(), "0001");
    // Reserved again, counting again from the first code, 0 when not given.
    EXPECT_EQ(u.strCrear(), carpeta + "/Usuario_0000.TXT");
    EXPECT_TRUE(u.booBorrar());
    EXPECT_FALSE(QFile::exists(carpeta + "/Usuario_0000.TXT"));
    EXPECT_TRUE(QFile::exists(carpeta + "/Usuario_0001.TXT"));
}

TEST(FicheroUnico, WidthsLimitsAndAFolderThatIsMissing)
{
    TempFolder carpeta;
    clsFicheroUnico u;
    // The prefix fills the whole width and leaves no place for a digit, so there is no code to
    // try.
    EXPECT_EQ(u.strCrear(carpeta.path(), "ABC", qint16(3)), "");
    EXPECT_EQ(u.strCrear(carpeta.path(), "ABC", qint16(0)), "");
    EXPECT_EQ(u.strCrear(carpeta.file("falta"), "A", qint16(3)), "");
    EXPECT_EQ(u.strCrear(QString(), QString(), qint16(3)), "");
    // A first code with more digits than the width is tried once, cut.
    EXPECT_EQ(u.strCrear(carpeta.path(), "A", qint16(3), ".x", qint32(12345)), carpeta.path() + "/A45.x");
    clsFicheroUnico otro;
    EXPECT_EQ(otro.strCrear(carpeta.path(), "A", qint16(3), ".x", qint32(12345)), "");
    EXPECT_FALSE(otro.booAbierto());
    // A name too long for the file system ends the search at once.
    clsFicheroUnico largo;
    // The name would have 300 characters, more than the 255 bytes common file systems take. With
    // 299 digits, going on to the next codes would not end in any useful time.
    EXPECT_EQ(largo.strCrear(carpeta.path(), "A", qint16(300)), "");
}

TEST(FicheroUnico, HeldCodesAreSkippedAndAFullWidthGivesNothing)
{
    TempFolder carpeta;
    std::vector<std::unique_ptr<clsFicheroUnico>> tenidos;
    for (int i = 0; i < 2; ++i) {
        // The objects are kept in the vector because a code stays reserved just as long as its
        // object lives.
        tenidos.push_back(std::make_unique<clsFicheroUnico>());
        tenidos.back()->strCrear(carpeta.path(), "U", qint16(3));
    }
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U02");
    // Takes the 97 codes from 03 to 99. With 00, 01 and 02 all 100 two-digit codes are then held,
    // and the next request gets an empty name.
    for (int i = 3; i < 100; ++i) {
        tenidos.push_back(std::make_unique<clsFicheroUnico>());
        EXPECT_FALSE(tenidos.back()->strCrear(carpeta.path(), "U", qint16(3)).isEmpty());
    }
    clsFicheroUnico lleno;
    EXPECT_EQ(lleno.strCrear(carpeta.path(), "U", qint16(3)), "");
    // Releasing an object deletes its file.
    tenidos.clear();
    // Closed rather than destroyed, so its file is the one left in the folder.
    u.booCerrar();
    EXPECT_EQ(entradas(carpeta.path()), QStringList({"U02"}));
}

TEST(FicheroUnico, ALeftOverFileIsTakenAgainAndEmptiedButAHeldOneIsNeverTouched)
{
    TempFolder carpeta;
    carpeta.write("U00", "de otra vez");
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U00");
    // The file existed but nobody held it, so its code is free and the old text is cleared.
    EXPECT_EQ(readFile(carpeta.file("U00")), "");

    QFile f(carpeta.file("U00"));
    // The lock does not stop a plain open by name, which is how the holder puts data in its file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mio");
    f.close();
    clsFicheroUnico otro;
    EXPECT_EQ(otro.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U01");
    // The text survives the other object's attempt, so a file must be emptied after its lock is
    // won and not while it is being opened.
    EXPECT_EQ(readFile(carpeta.file("U00")), "mio");
}

TEST(FicheroUnico, ALinkUnderTheNameIsNeverFollowed)
{
    TempFolder carpeta;
    const QString victima = carpeta.write("importante", "no tocar");
    // Following this link would reserve, and so empty, the file it points to. The name counts as
    // taken and the search goes on to 01.
    ASSERT_EQ(::symlink(QFile::encodeName(victima).constData(), QFile::encodeName(carpeta.file("U00")).constData()), 0);
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U01");
    EXPECT_EQ(readFile(victima), "no tocar");
}

TEST(FicheroUnico, AFileClosedBeforeIsDeletedOnlyWhenNobodyHasReservedItSince)
{
    TempFolder carpeta;
    clsFicheroUnico u;
    u.strCrear(carpeta.path(), "U", qint16(3));
    u.booCerrar();
    clsFicheroUnico otro;
    ASSERT_EQ(otro.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U00");
    // The first object still knows the name, but the file now belongs to another holder. Deleting
    // it would let a third object make a new U00 while the second one still believes it holds that
    // code.
    EXPECT_FALSE(u.booBorrar());
    EXPECT_TRUE(QFile::exists(carpeta.file("U00")));
    otro.booCerrar();
    // With the holder gone, the name remembered since booCerrar is enough to delete the file.
    EXPECT_TRUE(u.booBorrar());
    EXPECT_FALSE(QFile::exists(carpeta.file("U00")));
}

TEST(FicheroUnico, AProgramStartedWhileAFileIsReservedDoesNotKeepItsLock)
{
    TempFolder carpeta;
    clsFicheroUnico u;
    ASSERT_EQ(u.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U00");
    QProcess hijo;
    // A child process inherits open files unless they are marked to close on exec, and an
    // inherited one could keep the lock alive. It sleeps longer than the checks take, so it is
    // still running when the code is asked for again.
    hijo.start("sleep", {"30"});
    ASSERT_TRUE(hijo.waitForStarted());
    u.booCerrar();
    clsFicheroUnico otro;
    // U01 here would mean that the child still held the lock on U00.
    EXPECT_EQ(otro.strCrear(carpeta.path(), "U", qint16(3)), carpeta.path() + "/U00");
    hijo.kill();
    hijo.waitForFinished();
}

TEST(FicheroUnico, ProcessesReservingAndReleasingTheSameCodesNeverHoldOneTogether)
{
    TempFolder carpeta;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < 6; ++i) {
        procesos.push_back(std::make_unique<QProcess>());
        // The helper's message about two holders then appears in the failure text together with
        // its error output.
        procesos.back()->setProcessChannelMode(QProcess::MergedChannels);
        // Prefix "U_" and width 4 leave two digits. Six processes go through 400 rounds each and
        // all start from code 00, so they keep meeting on the lowest codes.
        procesos.back()->start(kAyudante, {"unicos", carpeta.path(), "U_", "4", "400"});
    }
    for (auto &p : procesos) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // Exit 3 means that two helpers held one code at the same time; 1 means that no code could
        // be reserved.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(entradas(carpeta.path()), QStringList()) << "every holder deleted its file";
}

TEST(FicheroUnico, AHolderKilledWhileItHoldsLeavesItsCodeToTheNext)
{
    TempFolder carpeta;
    Tenedor tenedor({"reservar", carpeta.path(), "U", "3"});
    ASSERT_EQ(tenedor.codigo(), "00");
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(carpeta.path(), "U", qint16(3), ".TXT"), carpeta.path() + "/U01.TXT");
    // Frees the object, which refuses to reserve again while it holds a code.
    u.booBorrar();
    EXPECT_EQ(readFile(carpeta.file("U00.TXT")), "ocupado\n");
    tenedor.matar();
    // The dead helper's file is still there, yet its code is the first free one again, because the
    // lock went with the process.
    EXPECT_EQ(u.strCrear(carpeta.path(), "U", qint16(3), ".TXT"), carpeta.path() + "/U00.TXT");
    EXPECT_EQ(readFile(carpeta.file("U00.TXT")), "") << "taken again and emptied";
}

TEST(FicheroUnico, AHolderOfAnotherUserIsNeverJoined)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a second user";
    TempFolder carpeta;
    abrirCarpeta(carpeta.path());
    {
        // Root holds 00; nobody cannot open root's file, and takes 01.
        clsFicheroUnico raiz;
        ASSERT_EQ(raiz.strCrear(carpeta.path(), "U", qint16(3), ".TXT"), carpeta.path() + "/U00.TXT");
        // Declared after raiz, so it is destroyed first: the helper is killed and leaves U01.TXT,
        // and then raiz deletes its own U00.TXT.
        Tenedor ajeno({"--nobody", "reservar", carpeta.path(), "U", "3"});
        EXPECT_EQ(ajeno.codigo(), "01");
    }
    // Nobody holds 00 (root's file is gone); root, who could open anything,
    // is refused by the lock.
    EXPECT_EQ(entradas(carpeta.path()), QStringList({"U01.TXT"}));
    // Removed so that the second half starts from an empty folder.
    QFile::remove(carpeta.file("U01.TXT"));
    Tenedor ajeno({"--nobody", "reservar", carpeta.path(), "U", "3"});
    ASSERT_EQ(ajeno.codigo(), "00");
    clsFicheroUnico raiz;
    // File permissions do not stop root, so the lock alone keeps it off 00. The helper's text
    // below shows that its file was not emptied either.
    EXPECT_EQ(raiz.strCrear(carpeta.path(), "U", qint16(3), ".TXT"), carpeta.path() + "/U01.TXT");
    EXPECT_EQ(readFile(carpeta.file("U00.TXT")), "ocupado\n");
}
