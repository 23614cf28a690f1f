// The library's start-up and shut-down over a copy of the shipped _DA folder
// in the test's own folder: a full start sets every manager and a shut-down
// empties them, twice in a row; a missing data base stops at the first
// step; a missing page image folder stops at the last with the data base
// still open; the folder with or without a trailing separator is the same.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/varglobal.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {
namespace {

class PrincipalTest : public ::testing::Test
{
protected:
    PrincipalTest() : m_tmpdir(qgetenv("TMPDIR"))
    {
        // The print folders go with the test's folder.
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        QDir().mkpath(folder.file("_DA/_WMF"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QV_APP_DIR "/_DA/VA06.MDB"), folder.file("_DA/VA06.MDB")));
        const QDir imagenes(QStringLiteral(QV_APP_DIR "/_DA/_WMF"));
        for (const QString &f : imagenes.entryList(QDir::Files))
            QFile::copy(imagenes.filePath(f), folder.file("_DA/_WMF/" + f));
        testhooks::setCarpetaBiblioteca(folder.path());
    }
    ~PrincipalTest() override
    {
        DescargarGestores();
        testhooks::setCarpetaBiblioteca(QString());
        if (m_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
    }
    static bool todos()
    {
        return goInterfazAlmac && goGestorMensajes && goGestorPantallas && goGestorObjetos && goGestorConexSQL &&
               goProcesadorImpresion;
    }
    static bool ninguno()
    {
        return !goInterfazAlmac && !goGestorMensajes && !goGestorPantallas && !goGestorObjetos && !goGestorConexSQL &&
               !goProcesadorImpresion;
    }
    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;

private:
    QByteArray m_tmpdir;
};

TEST_F(PrincipalTest, EachCommandStartsAndShutsDownAFullSetOfManagers)
{
    for (const auto &[prueba, documento, carpeta] :
         {std::tuple{false, "REC", folder.path()}, std::tuple{true, "REQ", folder.path() + "/"},
          std::tuple{false, "REP", folder.path()}}) {
        SCOPED_TRACE(documento);
        testhooks::setCarpetaBiblioteca(carpeta);
        ASSERT_TRUE(booInicializarGestores(prueba, QString::fromLatin1(documento), QStringLiteral("C")))
            << boxes.prompts().join('\n').toStdString();
        EXPECT_TRUE(todos());
        EXPECT_TRUE(goInterfazAlmac->Dtb);
        DescargarGestores();
        EXPECT_TRUE(ninguno());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
}

TEST_F(PrincipalTest, AMissingDataBaseStopsAtTheFirstStep)
{
    ASSERT_TRUE(QFile::remove(folder.file("_DA/VA06.MDB")));
    EXPECT_FALSE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    EXPECT_TRUE(goInterfazAlmac);
    EXPECT_FALSE(goGestorMensajes);
    EXPECT_FALSE(goProcesadorImpresion);
    EXPECT_FALSE(QFile::exists(folder.file("_DA/VA06.MDB"))) << "the start makes no data base";
}

TEST_F(PrincipalTest, AMissingPageFolderStopsAtTheLastStepWithTheDataBaseOpen)
{
    ASSERT_TRUE(QDir(folder.file("_DA/_WMF")).removeRecursively());
    EXPECT_FALSE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("E")));
    EXPECT_TRUE(goInterfazAlmac && goInterfazAlmac->Dtb);
    EXPECT_TRUE(goGestorConexSQL);
    EXPECT_TRUE(goProcesadorImpresion);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("No se encuentra la carpeta '")))
        << boxes.last().prompt.toStdString();
    // The next start replaces what this one left.
    QDir().mkpath(folder.file("_DA/_WMF"));
    EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("REC"), QStringLiteral("C")));
    EXPECT_TRUE(todos());
}

TEST_F(PrincipalTest, AShutDownWithoutAStartDoesNothing)
{
    DescargarGestores();
    DescargarGestores();
    EXPECT_TRUE(ninguno());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
} // namespace daqv06
