// Amounts from their data base text to the screen text of the list, and the
// steps of that chain, by the published cases.
#include <gtest/gtest.h>

#include "filing/gespre/formatos.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

using namespace gespre::QLM_FOR;

// Drives the amount conversion from stored text to list text, first end to end through
// strCurrencyBAS_PAN and then through the helpers that normalise, split, round and group the
// digits. A MessageBoxRecorder is set up before any conversion, so that a silent result can be
// told from a reported one. The last test feeds an integer part and a decimal part far longer than
// usual.
TEST(Formatos, DataBaseTextToScreenTextByCurrencyCode)
{
    qv::testing::MessageBoxRecorder boxes;
    // With code E a lone dot is a decimal point even before three digits, so 1.234 gives 1,23,
    // while the comma in 1.234,56 turns the dot into grouping. Halves round away from zero: -0.005
    // gives -0,01, but -0.004 rounds to zero and shows as empty text. P rounds to whole units; X
    // does too, yet still prints two decimals.
    const QList<std::tuple<QString, QString, QString>> casos = {
        {"1234.5", "E", "1.234,50"},
        {"1234567.891", "E", "1.234.567,89"},
        {"+7", "E", "7,00"},
        {"12,5", "E", "12,50"},
        {"1.234,56", "E", "1.234,56"},
        {"1.234", "E", "1,23"},
        {"0", "E", ""},
        {"0.00", "E", ""},
        {"", "E", ""},
        {"-0.004", "E", ""},
        {"-0.005", "E", "-0,01"},
        {"0.995", "E", "1,00"},
        {"-1.005", "E", "-1,01"},
        {"100", "E", "100,00"},
        {"1000", "E", "1.000,00"},
        {"123456", "E", "123.456,00"},
        {"1234567", "E", "1.234.567,00"},
        {"1234.5", "P", "1.235"},
        {"-1234.5", "P", "-1.235"},
        {"0.4", "P", ""},
        {"1234.5", "X", "1.235,00"},
        {"  -0012,500  ", "E", "-12,50"},
        {"abc", "E", ""},
        {"922337203685477", "E", "922.337.203.685.477,00"},
    };
    for (const auto &[valor, moneda, pantalla] : casos)
        EXPECT_EQ(strCurrencyBAS_PAN(valor, moneda), pantalla) << valor.toStdString() << " " << moneda.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Formatos, TheStepsOfTheChain)
{
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strFormalizarValorBaseDatos("  -0012,500  "), "-12.5");
    EXPECT_EQ(strFormalizarValorBaseDatos("1.234,50"), "1234.5");
    EXPECT_EQ(strFormalizarValorBaseDatos("xyz"), "0");
    EXPECT_EQ(strFormalizarValorBaseDatos("-0"), "0");
    QString signo, entera, decimal;
    voidTrocearNumero("-12.30", signo, entera, decimal, ".");
    EXPECT_EQ(QStringList({signo, entera, decimal}), QStringList({"-", "12", "3"}));
    // An empty text resets all three parts, so nothing of the previous call is left in them.
    voidTrocearNumero("", signo, entera, decimal, ".");
    EXPECT_EQ(QStringList({signo, entera, decimal}), QStringList({"+", "0", "0"}));
    EXPECT_EQ(StrValorPantalla("+", "5", "123", 2, false), "5,12");
    // The argument is the digits after the point: 995 means 0.995, which carries up to 1 at two
    // places.
    EXPECT_EQ(strRedondearDecimales("995", 2), "1");
    EXPECT_EQ(strRedondearDecimales("5", 2), "0.5");
    EXPECT_EQ(strRedondearDecimales("5", 0), "1");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("123", "."), "123");
    EXPECT_EQ(strIncorporarSeparadoresDeMiles("", "."), "");
    EXPECT_EQ(strEliminarCerosIzquierda("000"), "0");
    EXPECT_EQ(strEliminarCerosDerecha("1200"), "12");
    EXPECT_EQ(lngPotencia(10, 3), 1000);
    EXPECT_EQ(lngPotencia(10, -1), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Formatos, AnIntegerPartBeyondCurrencyIsToldAndTheDecimalsStay)
{
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strCurrencyBAS_PAN("9223372036854775.5", "E"), "0,50");
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Funciones generales de conversión de formatos:curCrearCurrency");
    // A long text of digits is one number, however long.
    boxes.clear();
    // These nines round up to 1,00 without a box, so the length of the decimals alone is no error.
    EXPECT_EQ(strCurrencyBAS_PAN("0." + QString(32000, '9'), "E"), "1,00");
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
