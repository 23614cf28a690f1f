// The installment calculation: the percentage in IEEE double steps with its
// two roundings, checked against the worked examples and against a table
// that a separate model of the same steps computes (Python's floats, whose
// round() is exact on halves); then every calculated property of a return
// from the typed ones, with the worked example and the edge cases.
#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>

#include "main/clsdeclaracion.h"
#include "main/porcentaje.h"
#include "main/tests/programafixture.h"
#include "platform/core/vb.h"

using qv::Currency;

namespace {

Currency cur(const char *texto)
{
    return qv::vb::CCur(qv::Variant(QString::fromLatin1(texto).replace(u'.', u',')));
}

TEST(AplicarPorcentaje, RoundsTheProductToFourDecimalsHalvesToEvenThenToTwoHalfAwayFromZero)
{
    struct Caso
    {
        const char *importe, *porcentaje, *resultado;
    };
    const Caso casos[] = {
        {"10000.00", "5", "500.00"},    {"33333.33", "2", "666.67"},      {"2438.77", "24.31", "592.87"},
        {"-1000.05", "10", "-100.01"},  {"-333.33", "20", "-66.67"},      {"0", "20", "0"},
        {"40000.00", "0", "0"},         {"0.01", "50", "0.01"},           {"-0.01", "50", "-0.01"},
        {"0.01", "49.99", "0.01"},      {"100", "100", "100.00"},         {"99999999999.99", "100", "99999999999.99"},
        {"12345.67", "0.0049", "0.60"}, {"-12345.67", "0.0049", "-0.60"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.importe) + " at " + c.porcentaje);
        EXPECT_EQ(tolve::curAplicarPorcentaje(cur(c.importe), cur(c.porcentaje)), cur(c.resultado));
    }
    // A product beyond the amount range fails instead of wrapping.
    EXPECT_THROW(
        tolve::curAplicarPorcentaje(Currency::fromTicks(std::numeric_limits<qint64>::max()), Currency::fromUnits(200)),
        qv::VbError);
}

// The separate model is given fresh cases of every size and sign, half of
// them ties of the four-decimal step in exact arithmetic: where the double's
// own error decides, and where a model by decimal arithmetic parts from the
// double steps (a few cases in a hundred thousand).
TEST(AplicarPorcentaje, AgreesWithASeparateModelOfTheDoubleStepsOnAGeneratedTable)
{
    constexpr int kCasos = 100000;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QV_TEST_DATA_DIR "/porcentaje_casos.py"),
                                                      QStringLiteral("847"), QString::number(kCasos)});
    ASSERT_TRUE(python.waitForFinished(300000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QList<QByteArray> lineas = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lineas.size(), kCasos);
    int lngDistintos = 0, lngDecimalDistinto = 0;
    for (const QByteArray &linea : lineas) {
        const QList<QByteArray> campos = linea.split('\t');
        ASSERT_EQ(campos.size(), 4) << linea.toStdString();
        const Currency importe = Currency::fromTicks(campos[0].toLongLong());
        const Currency porcentaje = Currency::fromTicks(campos[1].toLongLong());
        const qint64 esperado = campos[2].toLongLong();
        const qint64 obtenido = tolve::curAplicarPorcentaje(importe, porcentaje).ticks();
        if (obtenido != esperado && ++lngDistintos <= 10)
            ADD_FAILURE() << linea.toStdString() << ": " << obtenido;
        lngDecimalDistinto += campos[3].toLongLong() != esperado;
    }
    EXPECT_EQ(lngDistintos, 0);
    // The table holds cases that only the double steps get right.
    EXPECT_GT(lngDecimalDistinto, 0);
    std::cout << kCasos << " cases, " << lngDecimalDistinto << " where decimal arithmetic differs\n";
}

class CalculoTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        ASSERT_TRUE(objetos.booCrearObjeto(QStringLiteral("DEC847"), dec));
    }

    void poner(const char *propiedad, const qv::Variant &valor)
    {
        objetos.AsignarValor(QStringLiteral("DEC847"), QString::fromLatin1(propiedad), valor, dec);
    }
    void poner(const char *propiedad, const char *importe) { poner(propiedad, qv::Variant(cur(importe))); }
    Currency importe(const char *propiedad) const { return dec.item(QString::fromLatin1(propiedad)).asCurrency(); }
    qv::Variant valor(const char *propiedad) const { return dec.item(QString::fromLatin1(propiedad)); }

    gesodao::ObjetoMEM dec;
    tolve::clsDeclaracion declaracion{g};
};

TEST_F(CalculoTest, TheWorkedExampleOfTheForm)
{
    poner("EJERCICIO", qint32(2007));
    poner("GP1_RENDIMIENTO", "40000.00");
    poner("GP1_PORCENTAJE", "20");
    poner("GP1_RETENCION", "1500.00");
    poner("GP4_RENDIMIENTO", "10000.00");
    poner("GP4_PORCENTAJE", "2");
    poner("GP5_RENDIMIENTO", "5000.00");
    poner("GP5_PORCENTAJE", "20");
    poner("GP5_RETENCION", "1200.00");
    poner("GP9_DEDUCCION", "100.00");
    poner("GP10_RECARGO", "320.00");
    declaracion.CALCULAR(dec);

    struct Salida
    {
        const char *propiedad, *importe;
    };
    for (const Salida &s :
         {Salida{"GP1_IMPORTE_PF", "8000.00"}, Salida{"GP1_CUOTA", "6500.00"}, Salida{"GP2_IMPORTE_PF", "0"},
          Salida{"GP2_CUOTA", "0"}, Salida{"GP4_IMPORTE_PF", "200.00"}, Salida{"GP5_IMPORTE_PF", "1000.00"},
          Salida{"GP5_CUOTA", "-200.00"}, Salida{"GP7_CUOTA", "0"}, Salida{"GP8_IMPORTE_PF", "0"},
          Salida{"GP9_IMPORTE_PF", "6500.00"}, Salida{"GP9_DIFERENCIA", "6400.00"}, Salida{"GP10_TOTAL", "6720.00"}})
        EXPECT_EQ(importe(s.propiedad), cur(s.importe)) << s.propiedad;
    EXPECT_EQ(valor("GP1_ANIO").asLong(), 2005);

    // With a deduction above the total the difference keeps its sign and the
    // amount to pay stops at zero (-500.00 + 320.00 is below it).
    poner("GP9_DEDUCCION", "7000.00");
    declaracion.CALCULAR(dec);
    EXPECT_EQ(importe("GP9_DIFERENCIA"), cur("-500.00"));
    EXPECT_EQ(importe("GP10_TOTAL"), Currency());
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(CalculoTest, EdgeCasesOfTheGroupsAndTheTotal)
{
    // Every input zero: every result zero, no year, the flags "N".
    poner("DEUDA", qv::Variant(QStringLiteral("S")));
    poner("APLAZAMIENTO", qv::Variant(QStringLiteral("S")));
    poner("EJERCICIO", qint32(2007));
    declaracion.CALCULAR(dec);
    for (const char *p : {"GP1_IMPORTE_PF", "GP1_CUOTA", "GP9_IMPORTE_PF", "GP9_DIFERENCIA", "GP10_TOTAL"})
        EXPECT_TRUE(importe(p).isZero()) << p;
    EXPECT_EQ(valor("GP1_ANIO").asLong(), 0);
    EXPECT_EQ(valor("DEUDA").asString(), "N");
    EXPECT_EQ(valor("APLAZAMIENTO").asString(), "N");

    // A withholding alone: a negative quota and the year two before.
    poner("GP1_RETENCION", "300.00");
    declaracion.CALCULAR(dec);
    EXPECT_TRUE(importe("GP1_IMPORTE_PF").isZero());
    EXPECT_EQ(importe("GP1_CUOTA"), cur("-300.00"));
    EXPECT_EQ(valor("GP1_ANIO").asLong(), 2005);
    EXPECT_EQ(importe("GP9_DIFERENCIA"), cur("-300.00"));
    EXPECT_TRUE(importe("GP10_TOTAL").isZero());

    // Earnings at 0 % without withholding give no year.
    poner("GP1_RETENCION", "0");
    poner("GP1_RENDIMIENTO", "50000.00");
    poner("GP1_PORCENTAJE", "0");
    declaracion.CALCULAR(dec);
    EXPECT_EQ(valor("GP1_ANIO").asLong(), 0);

    // The one rounding of the form's example, and groups 2, 7 and 8.
    poner("GP2_RENDIMIENTO", "2438.77");
    poner("GP2_PORCENTAJE", "24.31");
    poner("GP7_RENDIMIENTO", "-1000.05");
    poner("GP7_PORCENTAJE", "10");
    poner("GP7_RETENCION", "1.00");
    poner("GP8_RENDIMIENTO", "33333.33");
    poner("GP8_PORCENTAJE", "2");
    poner("GP10_DEMORA", "0.50");
    declaracion.CALCULAR(dec);
    EXPECT_EQ(importe("GP2_IMPORTE_PF"), cur("592.87"));
    EXPECT_EQ(importe("GP7_CUOTA"), cur("-101.01"));
    EXPECT_EQ(importe("GP8_IMPORTE_PF"), cur("666.67"));
    EXPECT_EQ(importe("GP9_IMPORTE_PF"), cur("1158.53"));
    EXPECT_EQ(importe("GP10_TOTAL"), cur("1159.03"));

    // A value the calculation does not name is left as it is.
    dec.add(qv::Variant(qint32(1999)), QStringLiteral("GP3_ANIO"));
    declaracion.CALCULAR(dec);
    EXPECT_EQ(valor("GP3_ANIO").asLong(), 1999);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(CalculoTest, AFailedStepIsShownAndTheNextStepsGoOnWithTheValueBeforeIt)
{
    poner("EJERCICIO", qint32(2007));
    // A product beyond the range: the percentage's own box, and 0.
    poner("GP2_RENDIMIENTO", qv::Variant(Currency::fromTicks(std::numeric_limits<qint64>::max())));
    poner("GP2_PORCENTAJE", "200");
    // Sums that overflow: each leaves the total as it was before it.
    poner("GP4_RENDIMIENTO", qv::Variant(Currency::fromTicks(std::numeric_limits<qint64>::max() / 2)));
    poner("GP4_PORCENTAJE", "100");
    poner("GP8_RENDIMIENTO", qv::Variant(Currency::fromTicks(std::numeric_limits<qint64>::max() / 2)));
    poner("GP8_PORCENTAJE", "100");
    poner("GP5_RETENCION", "-10.00");
    declaracion.CALCULAR(dec);
    const QStringList titulos = boxes.titles();
    EXPECT_EQ(titulos.value(0), "Aplicar Porcentaje");
    EXPECT_EQ(titulos.mid(1), QStringList{"Calcular"});
    EXPECT_TRUE(importe("GP2_IMPORTE_PF").isZero());
    // 10.00 from group 5 and group 4's amount; group 8's addition failed.
    EXPECT_EQ(importe("GP9_IMPORTE_PF"), importe("GP4_IMPORTE_PF") + cur("10.00"));
    EXPECT_EQ(importe("GP10_TOTAL"), importe("GP9_IMPORTE_PF"));
}

// The calculation on objects, against the separate model, for a table of
// group-4 cases: the same results through the object manager.
TEST_F(CalculoTest, TheGroupsThroughTheObjectAgreeWithTheSeparateModel)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QV_TEST_DATA_DIR "/porcentaje_casos.py"),
                                                      QStringLiteral("2006"), QStringLiteral("2000")});
    ASSERT_TRUE(python.waitForFinished(120000));
    int lngDistintos = 0;
    for (const QByteArray &linea : python.readAllStandardOutput().trimmed().split('\n')) {
        const QList<QByteArray> campos = linea.split('\t');
        ASSERT_EQ(campos.size(), 4);
        poner("GP4_RENDIMIENTO", qv::Variant(Currency::fromTicks(campos[0].toLongLong())));
        poner("GP4_PORCENTAJE", qv::Variant(Currency::fromTicks(campos[1].toLongLong())));
        declaracion.CALCULAR(dec);
        lngDistintos += importe("GP4_IMPORTE_PF").ticks() != campos[2].toLongLong();
        lngDistintos += importe("GP9_IMPORTE_PF") != importe("GP4_IMPORTE_PF");
    }
    EXPECT_EQ(lngDistintos, 0);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().mid(0, 3).join('\n').toStdString();
}

} // namespace
