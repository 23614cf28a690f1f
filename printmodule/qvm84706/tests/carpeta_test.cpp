// The private folder of a run: its own under the user's base, set as
// $TMPDIR while the run lives and removed with it; a dead run's folder goes
// with the next run; two runs at once with the same filing file both finish
// in folders of their own.
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/ownedfolder.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "printing/gesiimg/registrosimpresion.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/tests/ejecucion.h"

namespace {

using namespace qvm84706_tests;
using qvm84706::CarpetaEjecucion;

// $TMPDIR set for the test and put back after it.
struct Tmpdir
{
    explicit Tmpdir(const QString &p_strCarpeta) : anterior(qgetenv("TMPDIR"))
    {
        QDir().mkpath(p_strCarpeta);
        qputenv("TMPDIR", QFile::encodeName(p_strCarpeta));
    }
    ~Tmpdir() { qputenv("TMPDIR", anterior); }
    QByteArray anterior;
};

// The run's barcode images reach the printer through print files, which
// turn quotes and line ends into blanks: a temporary folder whose name holds
// one gives way to the system's, so the folder is found by the name it was
// made under.
TEST(CarpetaEjecucion, LiesWhereItsNameSurvivesAPrintFile)
{
    qv::testing::TempFolder folder;
    struct Case
    {
        const char *temporal;
        bool dentro; // the run's folder lies in it
    };
    for (const Case &k : {Case{"tmp con blancos", true}, Case{"tmp con 'comilla' y blancos", false},
                          Case{"tmp con \"comillas\"", false}, Case{"tmp con\nsalto", false}}) {
        SCOPED_TRACE(k.temporal);
        const QString temporal = folder.file(QString::fromUtf8(k.temporal));
        Tmpdir tmp(temporal);
        CarpetaEjecucion carpeta;
        QString strError;
        ASSERT_TRUE(carpeta.booPreparar(strError)) << strError.toStdString();
        const QString base = CarpetaEjecucion::strBase(k.dentro ? temporal : QStringLiteral("/tmp"));
        EXPECT_EQ(QFileInfo(carpeta.strCarpeta()).absolutePath(), QFileInfo(base).absoluteFilePath());
        EXPECT_EQ(gesiimg::strValorEnLinea(carpeta.strCarpeta()), carpeta.strCarpeta());
        EXPECT_EQ(QDir(temporal).isEmpty(), !k.dentro);
    }
}

TEST(CarpetaEjecucion, IsTheRunsOwnWhileItLivesAndGoesWithIt)
{
    qv::testing::TempFolder folder;
    const QString temporal = folder.file(QStringLiteral("tmp"));
    Tmpdir tmp(temporal);
    const QString base = CarpetaEjecucion::strBase(temporal);
    // A folder whose run died: its reservation ended with it.
    QString muerta;
    {
        ASSERT_TRUE(qv::ownedfolder::privateBase(temporal, QStringLiteral("QVM84706")).has_value());
        qv::ownedfolder::OwnedFolder f;
        ASSERT_EQ(f.make(base, QStringLiteral("RUN00000001")), qv::ownedfolder::OwnedFolder::Outcome::Made);
        QFile n(f.path() + QStringLiteral("/N_E.tmp"));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        muerta = f.path();
    }
    QString primera;
    {
        CarpetaEjecucion una;
        QString strError;
        ASSERT_TRUE(una.booPreparar(strError)) << strError.toStdString();
        primera = una.strCarpeta();
        EXPECT_EQ(QFileInfo(primera).absolutePath(), QFileInfo(base).absoluteFilePath());
        EXPECT_EQ(qgetenv("TMPDIR"), QFile::encodeName(primera));
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(primera).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_FALSE(QFileInfo::exists(muerta)) << "the dead run's folder went with this run";
        // A second run at the same time: a folder of its own, and this one's
        // is held.
        {
            CarpetaEjecucion otra;
            ASSERT_TRUE(otra.booPreparar(strError));
            EXPECT_NE(otra.strCarpeta(), primera);
            EXPECT_TRUE(QFileInfo(primera).isDir());
            QFile f(otra.strCarpeta() + QStringLiteral("/N_E.tmp"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(qgetenv("TMPDIR"), QFile::encodeName(primera)) << "each puts back what it found";
        EXPECT_TRUE(QFileInfo(primera).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(primera));
    EXPECT_EQ(qgetenv("TMPDIR"), QFile::encodeName(temporal));
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
}

// A link planted where the user's base goes: the run takes no folder there.
TEST(CarpetaEjecucion, ALinkInPlaceOfTheBaseIsRefused)
{
    qv::testing::TempFolder folder;
    const QString temporal = folder.file(QStringLiteral("tmp"));
    Tmpdir tmp(temporal);
    const QString otra = folder.file(QStringLiteral("otra"));
    QDir().mkpath(otra);
    ASSERT_TRUE(QFile::link(otra, CarpetaEjecucion::strBase(temporal)));
    CarpetaEjecucion c;
    QString strError;
    EXPECT_FALSE(c.booPreparar(strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_EQ(qgetenv("TMPDIR"), QFile::encodeName(temporal));
    EXPECT_EQ(QDir(otra).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// Two filing runs at once with the same filing file: both end well, the
// archive is whole, and neither leaves anything in the temporary folder.
TEST(CarpetaEjecucion, TwoFilingRunsAtOnceWithTheSameFilingFileBothFinish)
{
    qv::testing::TempFolder folder;
    Aplicacion app{folder.path()};
    Escritor escritor{folder.path()};
    ASSERT_TRUE(escritor.booIniciado());
    const QString internet = folder.file(QStringLiteral("PRESENTACION.847"));
    QList<std::shared_ptr<QProcess>> procesos;
    for (int i = 0; i < 2; ++i) {
        const QString datos = folder.file(QStringLiteral("KWEDAT%1.TMP").arg(i));
        ASSERT_TRUE(escritor.escribirVarias(3, datos));
        const QString parametrosRun =
            parametros(folder.file(QStringLiteral("KWEPAR%1.TMP").arg(i)),
                       valoresEnvio(datos, folder.file(QStringLiteral("KWEERR%1.TMP").arg(i)), internet));
        auto p = std::make_shared<QProcess>();
        p->setProcessEnvironment(entornoPrograma(folder.path()));
        procesos << p;
        p->start(app.programa, {parametrosRun});
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(procesos[i]->waitForFinished(120000));
        EXPECT_EQ(procesos[i]->exitCode(), 0) << procesos[i]->readAllStandardError().toStdString();
        const QList<Entrada> e = leerErrores(folder.file(QStringLiteral("KWEERR%1.TMP").arg(i)));
        EXPECT_FALSE(hayGrave(e)) << codigos(e).join(u',').toStdString();
    }
    EXPECT_TRUE(qv::testing::outputOf(QStringLiteral("unzip"), {QStringLiteral("-t"), internet})
                    .contains(QStringLiteral("No errors detected")));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("PRESENTACION*")}, QDir::Files),
              QStringList{QStringLiteral("PRESENTACION.847")});
    const QString tmp = folder.file(QStringLiteral("tmp"));
    EXPECT_EQ(QDir(CarpetaEjecucion::strBase(tmp)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(QDir(tmp).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
