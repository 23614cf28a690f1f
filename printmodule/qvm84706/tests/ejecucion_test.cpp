// Whole runs of the program over returns the main program's filing step
// wrote: a printing run without a display, the barcode of the
// administration's copy read from its printed page, filing runs with their
// archive, their limits and their checks, and every way a run fails.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"
#include "printmodule/qvm84706/tests/ejecucion.h"

namespace {

using namespace qvm84706_tests;

class Ejecucion : public ::testing::Test
{
protected:
    QString datos() const { return folder.file(QStringLiteral("KWEDAT.TMP")); }
    QString errores() const { return folder.file(QStringLiteral("KWEERR.TMP")); }
    QString internet() const { return folder.file(QStringLiteral("PRESENTACION.847")); }
    // The filing step's parameters: a printing run of one copy of each kind.
    QMap<QString, QString> valores() const
    {
        return {{"FICHERODATOS", datos()},
                {"FICHEROERRORES", errores()},
                {"FICHEROINTERNET", ""},
                {"COPIASINTERESADO", "1"},
                {"COPIASADMINISTRACION", "1"},
                {"IMPRESORA", "PDF"},
                {"KWE", "N"},
                {"IDIOMA", "C"},
                {"PREVISUALIZAR", ""},
                {"TIPO_ORIGEN", "I"}};
    }
    QString fichero(const QMap<QString, QString> &p_Valores)
    {
        return parametros(folder.file(QStringLiteral("KWEPAR.TMP")), p_Valores);
    }
    QStringList trabajos() const
    {
        return QDir(folder.file(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    qv::testing::TempFolder folder;
    Aplicacion app{folder.path()};
    Escritor escritor{folder.path()};
};

TEST_F(Ejecucion, ThreeReturnsRunWithoutADisplayAndTheErrorFileOpensRefersToEachAndCloses)
{
    ASSERT_TRUE(escritor.booIniciado());
    ASSERT_TRUE(escritor.escribirVarias(3, datos(), true));
    const Proceso p = ejecutar(app, folder.path(), {fichero(valores())});
    EXPECT_EQ(p.salida, 0) << p.errores.toStdString();
    const QList<Entrada> e = leerErrores(errores());
    ASSERT_EQ(codigos(e), (QStringList{"094 MEN", "098 MEN", "098 MEN", "098 MEN", "101 MEN"}))
        << codigos(e).join(u',').toStdString();
    EXPECT_EQ(e[0].referencia, "----------");
    EXPECT_TRUE(e[0].descripcion.endsWith(datos())) << e[0].descripcion.toStdString();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(e[i].correlativo, i);
        EXPECT_EQ(e[i].referencia, QStringLiteral("R%1").arg(i, 9, 10, QChar(u'0')));
    }
    // Each return's two copies, one job each.
    EXPECT_EQ(trabajos().size(), 6) << trabajos().join(u',').toStdString();
    // The run's copies in its folder.
    for (const char *copia : {"KWEPAR.TXT", "KWEDAT.TXT", "KWEERR.TXT", "KWEPDF.TXT"})
        EXPECT_TRUE(QFile::exists(app.modimp + u'/' + QLatin1String(copia))) << copia;
    EXPECT_EQ(qv::testing::readFile(app.modimp + QStringLiteral("/KWEERR.TXT")), qv::testing::readFile(errores()));
}

} // namespace
