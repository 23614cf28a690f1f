// The library's start-up and shut-down over a copy of the shipped _DA folder
// in the test's own folder: a full start sets every manager and a shut-down
// empties them, twice in a row; a missing data base stops at the first
// step; a missing page image folder stops at the last with the data base
// still open; the folder with or without a trailing separator is the same.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "documents/daqv06/varglobal.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {
namespace {

class PrincipalTest : public testing::BibliotecaTest
{
protected:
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
