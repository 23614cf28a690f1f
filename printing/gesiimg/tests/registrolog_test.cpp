// The operation log: lines go into the caller's collection only while the
// library's switch is on, and a saved log is Base64 text with the system's
// own alphabet that Python's base64, given that alphabet, decodes to the
// lines.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "printing/gesiimg/registrolog.h"
#include "printmodule/gesdllext/ajustescodificacion.h"

namespace gesiimg {
namespace {

// The log switch outlives a test, so the destructor turns it off again, also after a test that
// stopped at an ASSERT. The first check below, that the switch is off, relies on it.
class RegistroLogTest : public ::testing::Test
{
protected:
    ~RegistroLogTest() override { EstablecerLogActivo(false); }
    qv::testing::TempFolder carpeta;
};

TEST_F(RegistroLogTest, LinesGoInOnlyWhileTheSwitchIsOn)
{
    EXPECT_FALSE(booLogActivo());
    std::shared_ptr<ListaNombres> log;
    // Switched off, the call leaves a null collection null; switched on, the same kind of call
    // creates one.
    AgregarLogError(QStringLiteral("fallo"), QStringLiteral("op"), log, true);
    EXPECT_FALSE(log);
    auto errores = std::make_shared<ListaNombres>();
    AgregarLogError(QStringLiteral("fallo"), QStringLiteral("op"), errores, false);
    EXPECT_TRUE(errores->isEmpty());

    EstablecerLogActivo(true);
    // This first line creates the collection in the null pointer; the later calls append to it, in
    // call order.
    AgregarLogInfo(QStringLiteral("Fichero abierto"), QStringLiteral("booCargar"), log);
    ASSERT_TRUE(log);
    // The type is trimmed and put in capitals: " inf " comes out as [INF]. In the error lines, the
    // last argument, true, adds the [EJEC] mark.
    AgregarLog(QStringLiteral("texto"), QStringLiteral(" inf "), QStringLiteral("x"), log);
    AgregarLogError(QStringLiteral("sin disco"), QStringLiteral("op"), log, true);
    ListaNombres lista;
    lista.add(QStringLiteral("uno"));
    lista.add(QStringLiteral("dos"));
    AgregarErroresLog(QStringLiteral("Leer"), &lista, log);
    QStringList lineas(log->begin(), log->end());
    EXPECT_EQ(lineas, (QStringList{"[INF]:[booCargar]:Fichero abierto", "[INF]:[x]:texto",
                                   "[ERR]:[op]:[EJEC]:sin disco", "[ERR]:[Leer]:uno", "[ERR]:[Leer]:dos"}));
}

TEST_F(RegistroLogTest, ASavedLogDecodesWithTheSystemsAlphabetToItsLines)
{
    EstablecerLogActivo(true);
    std::shared_ptr<ListaNombres> log;
    // Twenty lines give over a thousand bytes, enough to wrap the Base64 text many times. The
    // accents and the euro sign tell Windows-1252 bytes from UTF-8 ones.
    for (int i = 0; i < 20; ++i)
        AgregarLogInfo(QStringLiteral("Línea %1 del registro de operaciones, con ñ y €").arg(i), QStringLiteral("op"),
                       log);
    AgregarLogError(QStringLiteral("no se pudo"), QStringLiteral("booGuardar"), log, true);
    GuardarLogEnCarpeta(carpeta.path(), log.get(), QStringLiteral("KWE-SAVE"));
    const QByteArray escrito = qv::testing::readFile(carpeta.file(QStringLiteral("KWE-SAVE.LOG")));
    ASSERT_FALSE(escrito.isEmpty());
    // Splitting at LF leaves the CR on each line but the last: 76 characters of Base64 and the CR
    // make 77.
    for (const QByteArray &linea : escrito.split('\n'))
        EXPECT_LE(linea.size(), 77);
    EXPECT_FALSE(escrito.endsWith("\r\n"));

    // Line ends are taken out first because validate=True rejects any character outside the
    // alphabet instead of skipping it. The padding sign is in neither alphabet string, so it
    // passes the translation unchanged.
    const QString script = QStringLiteral(
        "import base64, sys\n"
        "propio, estandar = sys.argv[1], 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'\n"
        "texto = open(sys.argv[2], 'rb').read().decode('ascii').replace('\\r\\n', '')\n"
        "datos = base64.b64decode(texto.translate(str.maketrans(propio, estandar)), validate=True)\n"
        "sys.stdout.write(datos.decode('cp1252'))\n");
    const QString decodificado = qv::testing::outputOf(
        QStringLiteral("python3"), {QStringLiteral("-c"), script, gesdllext::strAlfabetoBase64Propio(),
                                    carpeta.file(QStringLiteral("KWE-SAVE.LOG"))});
    QString esperado;
    for (const QString &linea : *log)
        esperado += linea + QStringLiteral("\r\n");
    EXPECT_EQ(decodificado, esperado);
    EXPECT_TRUE(decodificado.contains(u"[ERR]:[booGuardar]:[EJEC]:no se pudo\r\n"));
    // With equal alphabets the translation above would change nothing and the decoding would prove
    // little.
    EXPECT_NE(gesdllext::strAlfabetoBase64Propio(), gesdllext::strAlfabetoBase64Estandar());

    // No collection, or an empty one, leaves an empty log; a name that is a
    // path writes nothing.
    GuardarLogEnCarpeta(carpeta.path(), nullptr, QStringLiteral("KWE-LOAD"));
    EXPECT_TRUE(qv::testing::readFile(carpeta.file(QStringLiteral("KWE-LOAD.LOG"))).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(carpeta.file(QStringLiteral("KWE-LOAD.LOG"))));
    GuardarLogEnCarpeta(carpeta.path(), log.get(), QStringLiteral("../FUERA"));
    // Looks one level above the folder, where the name would lead if joined to it as it stands.
    EXPECT_FALSE(QFileInfo::exists(carpeta.file(QStringLiteral("../FUERA.LOG"))));
}

TEST(VersionDesarrollo, ThisBuildIsNoDevelopmentBuild)
{
#ifndef QV_GIIMG_MODULO_IMPRESION
    EXPECT_FALSE(booVersionDesarrollo());
#endif
}

} // namespace
} // namespace gesiimg
