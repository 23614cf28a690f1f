// The number validator: sign, integer and decimal parts, leading zeros, the
// decimal separators, thousands grouping, and numbers too long for their
// counts or for a double.
#include <gtest/gtest.h>

#include <cmath>

#include "common/testing/boxlines.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalnumero.h"

using orvix40::clsValNumero;

// Drives clsValNumero through setStrValor, which analyses a text on the spot, and reads the
// outcome back from its getters. The first test runs a table of short texts. The next ones look at
// the fraction and its separator, at the set of accepted separators, and at the grouped integer
// part. The last test goes past the 16-bit counts and the range of a double, where the analysis
// ends in an error box instead of a plain error code.
TEST(ValNumero, ReadsEachTextAsItsRulesSay)
{
    struct Caso
    {
        QString texto;
        qint16 error;
        double valor;
        QString signo, entero, decimal;
        qint16 enteros, decimales, ceros;
        bool negativo, cero;
    };
    const Caso casos[] = {
        {"123", 0, 123, "", "123", "", 3, 0, 0, false, false},
        {"-12,50", 0, -12.5, "-", "12", "50", 2, 2, 0, true, false},
        {"0,05", 0, 0.05, "", "0", "05", 1, 2, 0, false, false},
        {"007", 0, 7, "", "7", "", 1, 0, 2, false, false},
        {"000", 0, 0, "", "0", "", 1, 0, 2, false, true},
        {"1002", 0, 1002, "", "1002", "", 4, 0, 0, false, false},
        {",5", 1, 0, "", "", "", 0, 0, 0, false, false},
        {"+,5", 0, 0.5, "+", "", "5", 0, 1, 0, false, false},
        {"-", 0, 0, "-", "", "", 0, 0, 0, true, true},
        {" 5", 0, 5, " ", "5", "", 1, 0, 0, false, false},
        {"1.234,5", 3, 0, "", "", "", 0, 0, 0, false, false},
        {"12a", 2, 0, "", "", "", 0, 0, 0, false, false},
        {"1,2,3", 3, 0, "", "", "", 0, 0, 0, false, false},
        {"12 ", 2, 0, "", "", "", 0, 0, 0, false, false},
        {"1,2 ", 3, 0, "", "", "", 0, 0, 0, false, false},
        {"5,", 0, 5, "", "5", "", 1, 0, 0, false, false},
        {QString::fromUtf8("\u0661"), 1, 0, "", "", "", 0, 0, 0, false, false},
        {"", 0, 0, "", "", "", 0, 0, 0, false, false},
    };
    // Made before the loop so that it catches a box raised by whichever text. Errors 1, 2 and 3
    // must come back through intError alone, with no box.
    qv::testing::MessageBoxRecorder boxes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        clsValNumero v;
        v.setStrValor(c.texto);
        // Error 0 is not enough to be correct: the empty text has error 0 and still counts as
        // neither correct nor well formed. A lone "-" does count as correct, with value 0.
        const bool correcto = c.error == 0 && !c.texto.isEmpty();
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.booVal_Correcto(), correcto);
        EXPECT_EQ(v.booFmt_Correcto(), correcto);
        EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), c.valor);
        // The sign is kept as it was typed, so " 5" gives a space as its sign and "+,5" gives "+".
        EXPECT_EQ(v.strSigno(), c.signo);
        EXPECT_EQ(v.strValor_Entero(), c.entero);
        EXPECT_EQ(v.strValor_Decimal(), c.decimal);
        EXPECT_EQ(v.intNum_Enteros(), c.enteros);
        EXPECT_EQ(v.intNum_Decimales(), c.decimales);
        // Zeros dropped from the front are counted here and not among the integer digits: "007"
        // gives 2 zeros and 1 digit. "000" keeps its last zero as the integer part, so it also
        // gives 2 and 1.
        EXPECT_EQ(v.intNum_Ceros_Izquierda(), c.ceros);
        EXPECT_EQ(v.booNegativo(), c.negativo);
        // Zero is positive when its text is correct and has no minus. The empty text and the
        // rejected ones are neither positive nor negative.
        EXPECT_EQ(v.booPositivo(), correcto && !c.negativo);
        EXPECT_EQ(v.booEs_Cero(), c.cero);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ValNumero, PartsOfAFractionAndTheSeparatorFound)
{
    clsValNumero v;
    v.setStrValor("-12,50");
    // The decimals are read as a whole number of their own, so "50" gives 50. The fraction comes
    // from dividing by ten to the number of decimals: 50 / 100 = 0.5, which makes 12.5 with the
    // integer part.
    EXPECT_DOUBLE_EQ(v.dblValor_Decimal(), 50);
    // The integer part carries no sign; the minus shows in strSigno and in the whole value.
    EXPECT_DOUBLE_EQ(v.dblValor_Entero(), 12);
    EXPECT_TRUE(v.booEs_Decimal());
    EXPECT_EQ(v.strSeparador_Decimal(), ",");
    EXPECT_TRUE(v.booTiene_Signo());
    v.setStrValor("0,05");
    // The zero of "05" is lost in this value, so 5 alone can't be told from ",5". The count of 2
    // decimals is what keeps 0,05 apart from 0,5.
    EXPECT_DOUBLE_EQ(v.dblValor_Decimal(), 5);
    v.setStrValor("123");
    // Without a separator the getter gives one space, not an empty string.
    EXPECT_EQ(v.strSeparador_Decimal(), " ");
    EXPECT_FALSE(v.booTiene_Signo());
    EXPECT_FALSE(v.booEs_Decimal());
    v.setStrValor("5,");
    // The separator by itself makes the number decimal, even with no digit after it.
    EXPECT_TRUE(v.booEs_Decimal());
    EXPECT_EQ(v.intNum_Decimales(), 0);
}

TEST(ValNumero, SeparatorSettingsAnalyseThePresentTextAgain)
{
    clsValNumero v;
    // With an empty set of separators the letter in "12a5" is taken as the separator, while the
    // default set rejects "12a" with error 2.
    v.setStrSeparadores_Decimales_Validos("");
    v.setStrValor("12a5");
    EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), 12.5);
    EXPECT_EQ(v.strSeparador_Decimal(), "a");
    v.setStrSeparadores_Decimales_Validos(".,");
    v.setStrValor("3.5");
    // The text has to be correct at this point, or the error below would not show that the change
    // of setting caused it.
    ASSERT_TRUE(v.booVal_Correcto());
    // No text is set after this call: the setter itself analyses "3.5" again, and the point, no
    // longer in the set, now gives error 2.
    v.setStrSeparadores_Decimales_Validos(",");
    EXPECT_EQ(v.intError(), 2);
    EXPECT_FALSE(v.booFmt_Correcto());
}

TEST(ValNumero, ThousandsGrouping)
{
    clsValNumero v;
    v.setStrValor("-0012345,6");
    // Sign, leading zeros and decimals are all left out: "-0012345,6" is grouped from 12345.
    EXPECT_EQ(v.strEntero_con_miles(), "12.345");
    v.setStrValor("1234567");
    EXPECT_EQ(v.strEntero_con_miles(" "), "1 234 567");
    EXPECT_EQ(v.strEntero_con_miles(""), "1234567");
    // Just the first character of the argument is used as the separator, so the x is ignored.
    EXPECT_EQ(v.strEntero_con_miles("'x"), "1'234'567");
    v.setStrValor("999");
    EXPECT_EQ(v.strEntero_con_miles(), "999");
    v.setStrValor("1000");
    // The shortest integer part that gets a separator: 999 above has three digits and stays whole.
    EXPECT_EQ(v.strEntero_con_miles(), "1.000");
    v.setStrValor("12a");
    EXPECT_EQ(v.strEntero_con_miles(), "");
}

TEST(ValNumero, ANumberBeyondItsCountsOrADoubleIsError100WithTheBox)
{
    struct Caso
    {
        const char *nombre;
        QString texto;
    };
    const Caso casos[] = {
        // 32,768 digits overflow the 16-bit counts
        {"integer digits", QString(32768, u'1')},
        {"leading zeros", QString(32768, u'0') + u'1'},
        {"decimals", QStringLiteral("1,") + QString(32768, u'1')},
        // a part beyond a double
        {"integer value", QString(400, u'9')},
        {"decimal value", QStringLiteral("0,") + QString(400, u'9')},
        // the power of ten of 400 decimals, whatever their value
        {"power of ten", QStringLiteral("0,") + QString(399, u'0') + u'1'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        clsValNumero v;
        // Exactly one critical box is expected, and the call must return normally after it. The
        // error code, the format flag and the value are then checked for the state left behind.
        EXPECT_EQ(common_testing::boxesOf([&] { v.setStrValor(c.texto); }),
                  QStringList({common_testing::line("[ValNumero]Analizar", qv::vbCritical, "[6]:Desbordamiento")}));
        EXPECT_EQ(v.intError(), 100);
        EXPECT_FALSE(v.booFmt_Correcto());
        EXPECT_EQ(v.dblValor_Numerico(), 0);
    }
    // The largest that fit.
    clsValNumero v;
    // 308 nines lie just under 1e308, and a double reaches about 1.8e308. One more nine would not
    // fit.
    v.setStrValor(QString(308, u'9'));
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(std::isfinite(v.dblValor_Numerico()));
    // 301 decimals need the divisor 1e301, which still fits, and 5 / 1e301 = 5e-301 is still above
    // zero.
    v.setStrValor(QStringLiteral("0,") + QString(300, u'0') + u'5');
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_GT(v.dblValor_Numerico(), 0);
}
