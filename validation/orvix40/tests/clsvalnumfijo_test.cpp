// The fixed-number validator: completion, the lengths around the optional
// kind letter, the control letter from the digit sums and the province
// setting with its default.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalnumfijo.h"

using orvix40::clsValNumFijo;

namespace {

// The options file of a folder of the test's own.
class NumFijo : public ::testing::Test
{
protected:
    // The temporary folder is a member, so it exists before this body runs. The variable must be
    // set before a test builds a validator, so that the options come from this folder and not from
    // the machine's own.
    NumFijo()
    {
        // Kept so that the destructor can put it back for the tests that run later in the same
        // process.
        m_anterior = qgetenv("QV_WINDOWS_DIR");
        qputenv("QV_WINDOWS_DIR", carpeta.path().toLocal8Bit());
    }
    ~NumFijo() override { qputenv("QV_WINDOWS_DIR", m_anterior); }

    qv::testing::TempFolder carpeta;

private:
    QByteArray m_anterior;
};

} // namespace

TEST_F(NumFijo, ReadsEachTextAsItsRulesSay)
{
    struct Caso
    {
        bool autoFormato;
        QString texto, valor;
        bool formato, correcto;
        qint16 error;
        QString letra, tipo;
    };
    // Province 48: "10" "48" and the digits; A and B the sums of the odd and
    // even places, the letter at (100 A + B) mod 23.
    const Caso casos[] = {
        {false, "1234567E", "1234567E", true, true, 0, "E", ""},
        {false, " k1234567e ", "K1234567E", true, true, 0, "E", "K"},
        {false, "1234567A", "1234567A", true, false, 0, "E", ""},
        // B below 10 keeps its leading zero: 908, not 98
        {false, "1010101L", "1010101L", true, true, 0, "L", ""},
        {false, "0000000C", "0000000C", true, true, 0, "C", ""},
        {false, "1234567", "1234567", false, false, 2, "", ""},
        {false, "123456789", "123456789", false, false, 1, "", ""},
        {false, "K123456789", "K123456789", false, false, 1, "", ""},
        {false, "KA234567E", "KA234567E", false, false, 5, "", ""},
        {false, "123A567E", "123A567E", false, false, 5, "", ""},
        {false, "12345678", "12345678", true, false, 0, "E", ""},
        {true, "1234Y", "0001234Y", true, true, 0, "Y", ""},
        {true, "K1234Y", "K0001234Y", true, true, 0, "Y", "K"},
        {true, "1234", "0001234", false, false, 2, "", ""},
        {false, QString::fromUtf8("123456\u0667E"), QString::fromUtf8("123456\u0667E"), false, false, 5, "", ""},
        {false, "", "", false, false, 0, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        clsValNumFijo v;
        // Set before the text, because completion is done while the text is taken in. It fills the
        // digits with zeros up to seven, after the kind letter if there is one: "K1234Y" becomes
        // "K0001234Y".
        v.setBooAutoFormato(c.autoFormato);
        v.setStrValor(c.texto);
        // The stored text is trimmed and in capitals. Completion also stays in it when the text is
        // then rejected, as with "1234", which ends as "0001234" with error 2.
        EXPECT_EQ(v.strValor(), c.valor);
        EXPECT_EQ(v.booFmtCorrecto(), c.formato);
        // Format and correctness are separate: "1234567A" is well formed but has the wrong letter.
        // Its error stays 0, so the error code alone does not tell that a number is right.
        EXPECT_EQ(v.booValCorrecto(), c.correcto);
        EXPECT_EQ(v.intError(), c.error);
        // This is the letter worked out, not the one typed. For 1234567 with province 48, A =
        // 1+4+1+3+5+7 = 21 and B = 0+8+2+4+6 = 20; 2120 mod 23 = 4, which is E.
        EXPECT_EQ(v.strLetraControl(), c.letra);
        EXPECT_EQ(v.strTipo().toString(), c.tipo);
    }
}

TEST_F(NumFijo, AnEmptyTextLeavesTheKindLetterOfTheTextBefore)
{
    clsValNumFijo v;
    v.setStrValor("K1234567E");
    v.setStrValor("");
    // The empty text clears the control letter but not the kind. The next text that has no kind
    // letter clears it, as the last check shows.
    EXPECT_EQ(v.strTipo().toString(), "K");
    EXPECT_EQ(v.strLetraControl(), "");
    v.setStrValor("1234567E");
    EXPECT_EQ(v.strTipo().toString(), "");
}

TEST_F(NumFijo, TheProvinceIsASettingOfTheSharedOptionsFileWithOneDefault)
{
    const QString ini = QDir(carpeta.path()).filePath("KWE.INI");
    ASSERT_TRUE(qv::profile::writeString(ini, "Orvix40", "CodigoProvinciaNumeroFijo", "20"));
    {
        // "10" "20" "1234567": A = 1+2+1+3+5+7 = 19, B = 0+0+2+4+6 = 12.
        clsValNumFijo v;
        v.setStrValor("1234567A");
        // 1912 = 23 * 83 + 3, so the letter is D. The typed A is wrong here, and the getter still
        // gives the right one.
        EXPECT_EQ(v.strLetraControl(), QString("ABCDEFGHYJKLMNXPQRSTUVW").at(1912 % 23));
    }
    // One digit, a letter among them, three digits or nothing: none is a two-digit code, so the
    // default 48 applies. E is the right letter for 48, while province 20 would ask for D.
    for (const QString &malo : {QStringLiteral("2"), QStringLiteral("2a"), QStringLiteral("123"), QString()}) {
        ASSERT_TRUE(qv::profile::writeString(ini, "Orvix40", "CodigoProvinciaNumeroFijo", malo));
        clsValNumFijo v;
        v.setStrValor("1234567E");
        EXPECT_TRUE(v.booValCorrecto()) << malo.toStdString();
    }
}
