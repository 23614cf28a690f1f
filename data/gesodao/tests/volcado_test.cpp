// The diagnostic dump of a business object: its file name and lines, the
// Windows-1252 text, the replacement of an older file, and a writer killed
// in the middle of a dump, after which the file is still one whole dump and
// what the killed dump left goes with the next.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

#include "data/gesodao/tests/definitionsfixture.h"

using definitions_fixture::Definitions;
using definitions_fixture::Libre;
using gesodao::ObjetoMEM;
using qv::Variant;

TEST_F(Definitions, TheDumpWritesOneLinePerPropertyAndReplacesTheOlderFile)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    gestor.AsignarValor("DEC847", "NIF", "Ñ12345678", dec);
    const QString path = folder.file("KWE_DEC847.TXT");
    QFile::remove(path);
    folder.write("KWE_DEC847.TXT", QByteArray(100000, 'x'));

    gestor.MostrarValoresObjeto(folder.path(), dec, "DEC847");
    EXPECT_EQ(qv::testing::readFile(path), QByteArray("NIF=\xD1"
                                                      "12345678\r\nEJERCICIO=2006\r\nIMPORTE=12,5\r\nFECHA=\r\n"
                                                      "PORCENTAJE=0\r\nCOMPLEMENTARIA=Verdadero\r\nPERIODO=0\r\n"
                                                      "CUOTA=0\r\nNOTA=\r\n"));
    // A value that cannot be written ends the dump after the lines before it.
    dec.remove("FECHA");
    gestor.MostrarValoresObjeto(folder.path(), dec, "DEC847");
    EXPECT_EQ(qv::testing::readFile(path), QByteArray("NIF=\xD1"
                                                      "12345678\r\nEJERCICIO=2006\r\nIMPORTE=12,5\r\n"));
    // Nothing is written for an undefined object or a folder that is not there.
    gestor.MostrarValoresObjeto(folder.path(), dec, "NADA");
    gestor.MostrarValoresObjeto(folder.file("no/existe"), dec, "DEC847");
    EXPECT_FALSE(QFile::exists(folder.file("KWE_NADA.TXT")));
    EXPECT_EQ(boxes.count(), 0);
}

namespace {

constexpr int kProperties = 8;
constexpr int kValueSize = 1 << 20;

// The dump of the object whose every value is `fill` repeated.
QByteArray wholeDump(char fill)
{
    QByteArray expected;
    for (int i = 1; i <= kProperties; ++i)
        expected += "P" + QByteArray::number(i) + "=" + QByteArray(kValueSize, fill) + "\r\n";
    return expected;
}

QList<Libre> bigObject()
{
    QList<Libre> rows;
    for (int i = 1; i <= kProperties; ++i)
        rows << Libre{"BIG", "P" + QString::number(i), i};
    return rows;
}

// Two objects whose every value is a megabyte of 'a' or of 'b'.
void bigObjects(gesodao::clsgestorObjetos &gestor, ObjetoMEM &a, ObjetoMEM &b)
{
    gestor.booCrearObjeto("BIG", a);
    gestor.booCrearObjeto("BIG", b);
    for (int i = 1; i <= kProperties; ++i) {
        gestor.AsignarValor("BIG", "P" + QString::number(i), QString(kValueSize, u'a'), a);
        gestor.AsignarValor("BIG", "P" + QString::number(i), QString(kValueSize, u'b'), b);
    }
}

} // namespace

// The child side of DumpSurvivesAKilledWriter (no CTest test of its own):
// dumps two objects in turn, as fast as it can, until killed.
TEST_F(Definitions, CHILD_DumpWriter)
{
    const QString target = qEnvironmentVariable("QV_DUMP_CHILD_FOLDER");
    if (target.isEmpty())
        GTEST_SKIP() << "run by DumpSurvivesAKilledWriter";
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(bigObject()), "LIBRE"));
    ObjetoMEM a, b;
    bigObjects(gestor, a, b);
    for (int n = 0;; ++n)
        gestor.MostrarValoresObjeto(target, n % 2 ? b : a, "BIG");
}

// Killed at a random moment each round: the file is one whole dump, and
// what a killed dump left beside it goes with the next dump.
TEST_F(Definitions, DumpSurvivesAKilledWriter)
{
    const QString target = folder.file("dumps");
    ASSERT_TRUE(QDir().mkpath(target));
    const QString file = target + "/KWE_BIG.TXT";
    const QByteArray dumpA = wholeDump('a'), dumpB = wholeDump('b');
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(bigObject()), "LIBRE"));
    ObjetoMEM a, b;
    bigObjects(gestor, a, b);
    const QStringList alone{"KWE_BIG.TXT"};
    auto entries = [&] { return QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    QRandomGenerator random(847);
    int leftovers = 0;
    for (int round = 0; round < 40 && (round < 6 || leftovers == 0); ++round) {
        // Killed once it has made a whole dump, somewhere in a later one.
        QFile::remove(file);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_DUMP_CHILD_FOLDER", target);
        // Its own temporary folder inside ours: a killed child cannot remove it.
        env.insert("TMPDIR", folder.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Definitions.CHILD_DumpWriter"});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(file) && clock.elapsed() < 20000)
            QThread::msleep(2);
        ASSERT_TRUE(QFile::exists(file));
        QThread::msleep(1 + random.bounded(40));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
        const QByteArray written = qv::testing::readFile(file);
        EXPECT_TRUE(written == dumpA || written == dumpB) << "round " << round << ": " << written.size() << " bytes";
        leftovers += entries() != alone;

        gestor.MostrarValoresObjeto(target, a, "BIG");
        EXPECT_EQ(entries(), alone) << "round " << round;
        EXPECT_EQ(qv::testing::readFile(file), dumpA);
    }
    EXPECT_GT(leftovers, 0) << "no kill landed inside a dump";
}
