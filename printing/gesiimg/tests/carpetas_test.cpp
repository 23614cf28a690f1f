// The temporary folders of print files between processes: eight processes
// that draw the same names each get a folder of their own; each user has a
// base of their own, and a base that is a link or another user's is refused;
// a process killed while printing leaves no print file under its name, and
// a later start removes the folders of processes that ended, never those of
// live ones.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg {
namespace {

class CarpetasTest : public testing::ProcesadorTest
{
protected:
    CarpetasTest()
    {
        // A temporary folder every user may use, as /tmp is.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        QDir().mkdir(comun);
        ::chmod(QFile::encodeName(comun).constData(), 01777);
        QFile::copy(folder.file(QStringLiteral("IMPRESOS.MDB")), baseDatos);
        ::chmod(QFile::encodeName(baseDatos).constData(), 0644);
        qputenv("TMPDIR", QFile::encodeName(comun));
    }
    ~CarpetasTest() override
    {
        for (auto &p : procesos) {
            p->kill();
            p->waitForFinished();
        }
    }

    // A printing process; its folder once it says where it is.
    QString arrancar(const QString &accion, const QString &semilla = QStringLiteral("-"),
                     const QString &usuario = QString())
    {
        procesos.push_back(std::make_unique<QProcess>());
        QProcess &p = *procesos.back();
        QStringList argumentos;
        if (!usuario.isEmpty())
            argumentos << usuario;
        argumentos << baseDatos << testing::carpetaImagenes() << semilla << accion;
        p.start(QStringLiteral(GESIIMG_IMPRESOR), argumentos);
        const QByteArray dicho = qv::testing::readUntil(p, "\n");
        if (!dicho.startsWith("CARPETA "))
            return QString();
        return QString::fromLocal8Bit(dicho.mid(8).trimmed());
    }

    QString baseDe(uid_t usuario) const { return comun + QStringLiteral("/KWE-") + QString::number(usuario); }

    // Starts a file-mode document here: the start removes what ended.
    std::shared_ptr<ClsProcesadorImpresion> modoFichero()
    {
        if (!pi)
            pi = iniciar();
        return pi->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
    }

    const QString comun = folder.file(QStringLiteral("comun"));
    const QString baseDatos = comun + QStringLiteral("/IMPRESOS.MDB");
    std::vector<std::unique_ptr<QProcess>> procesos;
    std::shared_ptr<ClsProcesadorImpresion> pi;
};

TEST_F(CarpetasTest, ProcessesDrawingTheSameNamesEachGetAFolderOfTheirOwn)
{
    QSet<QString> carpetas;
    for (int i = 0; i < 8; ++i) {
        const QString carpeta = arrancar(QStringLiteral("esperar"), QStringLiteral("5"));
        ASSERT_FALSE(carpeta.isEmpty()) << i;
        EXPECT_EQ(QFileInfo(carpeta).absolutePath(), baseDe(::geteuid()));
        carpetas.insert(carpeta);
    }
    EXPECT_EQ(carpetas.size(), 8);
    // Another user's processes have a base of their own, theirs alone.
    QStringList ajenas;
    if (qv::testing::canBecomeOtherUsers())
        for (const char *usuario : {"--nobody", "--second-user"}) {
            const QString carpeta =
                arrancar(QStringLiteral("esperar"), QStringLiteral("5"), QString::fromLatin1(usuario));
            ASSERT_FALSE(carpeta.isEmpty()) << usuario;
            const QFileInfo base(QFileInfo(carpeta).absolutePath());
            EXPECT_EQ(base.filePath(), baseDe(base.ownerId()));
            EXPECT_NE(base.ownerId(), ::geteuid());
            EXPECT_EQ(base.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
            ajenas << carpeta;
        }

    // While they live, a start here leaves their folders.
    auto aqui = modoFichero();
    ASSERT_TRUE(aqui);
    for (const QString &c : carpetas)
        EXPECT_TRUE(QFileInfo(c).isDir()) << c.toStdString();

    // Once they have ended, the next start removes them, and no other
    // user's folders.
    for (auto &p : procesos) {
        p->closeWriteChannel();
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    ASSERT_TRUE(modoFichero());
    for (const QString &c : carpetas)
        EXPECT_FALSE(QFileInfo::exists(c)) << c.toStdString();
    for (const QString &c : ajenas)
        EXPECT_TRUE(QFileInfo(c).isDir()) << c.toStdString();
    EXPECT_TRUE(QFileInfo(aqui->strFicheroDOC()).absoluteDir().exists());
    pi->DestruirCarpetasTemporales();
}

TEST_F(CarpetasTest, AProcessKilledWhilePrintingLeavesNoPrintFileAndItsFolderGoesWithTheNextStart)
{
    const QString viva = arrancar(QStringLiteral("esperar"));
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const QString muerta = arrancar(QStringLiteral("imprimir"));
        ASSERT_FALSE(muerta.isEmpty());
        QThread::msleep(50 + 70 * vuelta);
        procesos.back()->kill();
        procesos.back()->waitForFinished();
        // Nothing under the print file's name: it is written whole or not at all.
        EXPECT_FALSE(QFileInfo::exists(muerta + QStringLiteral("/VA06.TXT")));
        ASSERT_TRUE(modoFichero());
        EXPECT_FALSE(QFileInfo::exists(muerta)) << vuelta;
        EXPECT_TRUE(QFileInfo(viva).isDir()) << vuelta;
    }
    pi->DestruirCarpetasTemporales();
}

TEST_F(CarpetasTest, ABaseThatIsALinkOrAnotherUsersIsRefused)
{
    const QString otra = folder.file(QStringLiteral("otra"));
    QDir().mkdir(otra);
    ASSERT_TRUE(QFile::link(otra, baseDe(::geteuid())));
    EXPECT_FALSE(modoFichero());
    EXPECT_EQ(boxes.prompts(), QStringList{"No se pudo crear '" + comun + "/KWE'."});
    EXPECT_TRUE(QDir(otra).isEmpty());
    EXPECT_TRUE(QFileInfo(baseDe(::geteuid())).isSymLink());

    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "a base made by another user needs root";
    QFile::remove(baseDe(::geteuid()));
    QDir().mkdir(baseDe(::geteuid()));
    ASSERT_TRUE(qv::testing::giveTo(baseDe(::geteuid()), qv::testing::kNobody, 0777));
    boxes.clear();
    EXPECT_FALSE(modoFichero());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(QDir(baseDe(::geteuid())).isEmpty());
    EXPECT_EQ(pi->colCarpetasTemporales->count(), 0);
}

} // namespace
} // namespace gesiimg
