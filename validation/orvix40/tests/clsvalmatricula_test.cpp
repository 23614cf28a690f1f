// The vehicle registration validator: the layouts of the format codes, the
// provincial prefixes, the separators and the errors of each reading step.
#include <gtest/gtest.h>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalmatricula.h"

using orvix40::clsValMatricula;

TEST(ValMatricula, ReadsEachTextAsItsRulesSay)
{
    struct Caso
    {
        QString texto;
        bool formato, correcto;
        qint16 error;
        QString codigo, provincia, conSeparadores;
    };
    // A correct form is not yet a valid registration. SE-1234-BBB splits into its three parts but
    // fits no layout, so its code stays empty; XX-1234-AB fits layout 11 but XX is no province. In
    // layout 13 a one-letter province must fill two characters: "M 123456" passes and M-123456
    // does not. After five digits the suffix chooses the code: VE gives 14, R gives 15 and A gives
    // 12.
    const Caso casos[] = {
        {"1234BBB", true, true, 0, "2N", "", "1234-BBB"},
        {"C-1234-BBB", true, true, 0, "2C", "", "C-1234-BBB"},
        {"E1234BBB", true, true, 0, "2E", "", "E-1234-BBB"},
        {"R-1234-BBB", true, true, 0, "2R", "", "R-1234-BBB"},
        {"C 1234BBB", true, false, 0, "", "", "C -1234-BBB"},
        {"SE-1234-AB", true, true, 0, "11", "SE", "SE-1234-AB"},
        {"SE1234AB", true, true, 0, "11", "SE", "SE-1234-AB"},
        {"XX-1234-AB", true, false, 0, "11", "", "XX-1234-AB"},
        {"SE-12345-VE", true, true, 0, "14", "SE", "SE-12345-VE"},
        {"SE-12345-R", true, true, 0, "15", "SE", "SE-12345-R"},
        {"SE-12345-A", true, true, 0, "12", "SE", "SE-12345-A"},
        {"SE-123456", true, true, 0, "13", "SE", "SE-123456"},
        {"M 123456", true, true, 0, "13", "M", "M -123456"},
        {"M-123456", true, false, 0, "", "", "M-123456"},
        {"SE-1234-BBB", true, false, 0, "", "", "SE-1234-BBB"},
        {"se-1234-ab", false, false, 1, "", "", ""},
        {"ABC1234", false, false, 2, "", "", ""},
        {"SE-1234567", false, false, 3, "", "", ""},
        {"SE-1234/AB", false, false, 3, "", "", ""},
        {"1234BBBB", false, false, 4, "", "", ""},
        {"1234 BBB", false, false, 4, "", "", ""},
        {"SE/1234/AB", false, false, 1, "", "", ""},
        {"-1234", false, false, 1, "", "", ""},
        {" -1234", false, false, 1, "", "", ""},
        {"SE-", false, false, 2, "", "", ""},
        {QString::fromUtf8("SE-\u0661\u0662\u0663\u0664-AB"), false, false, 2, "", "", ""},
        {QString::fromUtf8("\u00c91234BBB"), false, false, 1, "", "", ""},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // A new validator for each case, because the format code and the province outlive the text
        // they came from and would show up in the next one.
        clsValMatricula v;
        v.setStrValor(c.texto);
        EXPECT_EQ(v.booFmt_Correcto(), c.formato);
        EXPECT_EQ(v.booVal_Correcto(), c.correcto);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strFormato(), c.codigo);
        EXPECT_EQ(v.strProvincia(), c.provincia);
        // The rewritten form puts hyphens between the parts even where the text had none, and
        // keeps the blank of a padded prefix: "M 123456" becomes "M -123456".
        EXPECT_EQ(v.strMatriculaS(), c.conSeparadores);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ValMatricula, PartsAreReadOnlyWhileTheFormIsCorrect)
{
    clsValMatricula v;
    v.setStrValor("M 123456");
    // The blank after M is part of the prefix, which therefore counts two characters. It is no
    // separator, so the separator reads "0".
    EXPECT_EQ(v.strPrefijo(), "M ");
    EXPECT_TRUE(v.booHay_Espacio_Prefijo());
    EXPECT_EQ(v.intNum_Car_Prefijo(), 2);
    EXPECT_EQ(v.strDigitos(), "123456");
    EXPECT_EQ(v.intNum_Digitos(), 6);
    EXPECT_EQ(v.strSufijo(), "");
    EXPECT_EQ(v.strSeparador(), "0");
    EXPECT_FALSE(v.booHay_Separador());
    EXPECT_EQ(v.strMatricula(), "M 123456");

    v.setStrValor("SE-1234-AB");
    EXPECT_EQ(v.strSeparador(), "-");
    EXPECT_TRUE(v.booHay_Separador());
    EXPECT_EQ(v.intNum_Car_Sufijo(), 2);

    // The empty text: every gated part reads its default, while the format
    // code and the province keep the last analysis.
    v.setStrValor("");
    EXPECT_EQ(v.strPrefijo(), "");
    EXPECT_EQ(v.intNum_Digitos(), 0);
    EXPECT_EQ(v.strMatriculaS(), "");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.strFormato(), "11");
    EXPECT_EQ(v.strProvincia(), "SE");
}

TEST(ValMatricula, ChangingTheSeparatorsAnalysesThePresentTextAgain)
{
    clsValMatricula v;
    v.setStrValor("SE/1234/AB");
    ASSERT_EQ(v.intError(), 1);
    // The slash was refused as a separator at first. Once it is listed, the setter analyses the
    // stored text again, and the rewritten form uses that slash instead of a hyphen.
    v.setStrSeparadores_Validos("-/");
    EXPECT_EQ(v.strFormato(), "11");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strMatriculaS(), "SE/1234/AB");
    // The empty list accepts any character as separator, here an asterisk.
    v.setStrSeparadores_Validos("");
    v.setStrValor("SE*1234*AB");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strSeparador(), "*");
}

TEST(ValMatricula, EveryProvincialCodeIsFound)
{
    const QStringList codigos = QString("VI AB A AL O AV BA B BU CC CA S CS CR CO CU GI GR GU SS H HU IB J LE L LU M "
                                        "MA MU NA OU P GC PO LO SA TF SG SE SO T TE TO V VA BI ZA Z CE ML C")
                                    .split(u' ');
    // Guards the list itself: a lost blank would join two codes into one, and the loop below would
    // then test fewer provinces than it seems to.
    ASSERT_EQ(codigos.size(), 52);
    for (const QString &codigo : codigos) {
        clsValMatricula v;
        // One-letter codes are padded with a blank, as the layout of six digits without suffix
        // needs: M becomes "M -123456". The province comes back without that blank.
        v.setStrValor(codigo.leftJustified(2, u' ') + "-123456");
        EXPECT_TRUE(v.booVal_Correcto()) << codigo.toStdString();
        EXPECT_EQ(v.strProvincia(), codigo);
    }
}
