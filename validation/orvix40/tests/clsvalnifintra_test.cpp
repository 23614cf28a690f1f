// The intra-community VAT number validator over its country table.
#include <gtest/gtest.h>

#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalnifintra.h"

using orvix40::ClsValNifIntra;

TEST(ValNifIntra, ANewInstanceChecksDanishNumbers)
{
    ClsValNifIntra v;
    // The country starts as DK, so a number can be checked without choosing one first.
    EXPECT_EQ(v.strCodPais(), "DK");
    v.setStrNifIntraComunitario("12345678");
    EXPECT_TRUE(v.booValidarNifIntracomunitario());
}

TEST(ValNifIntra, LengthsAndDigitsByCountry)
{
    struct Caso
    {
        QString pais, numero;
        bool valido;
    };
    // Some countries allow several lengths with gaps between them: LT takes 9 or 12 digits but not
    // 10 or 11, and GB takes 5, 9 or 12. Country codes are compared exactly, so "de" fails, and
    // Greece goes by EL, not GR. The number comes without its country prefix: DE123456789 is
    // refused. Blanks around either text are ignored, but one inside the number is not, and digits
    // must be ASCII.
    const Caso casos[] = {
        {"DE", "123456789", true},
        {"DE", "12345678", false},
        {"DE", "12345678A", false},
        {"AT", "U12345678", true},
        {"FR", "AB123456789", true},
        {"GB", "12345", true},
        {"GB", "123456789", true},
        {"GB", "123456789012", true},
        {"GB", "1234567890", false},
        {"CZ", "12345678", true},
        {"CZ", "123456789", true},
        {"CZ", "1234567890", true},
        {"CZ", "12345678901", false},
        {"LT", "123456789", true},
        {"LT", "123456789012", true},
        {"LT", "1234567890", false},
        {"LT", "12345678901", false},
        {"IE", "1234567X", true},
        {"NL", "123456789B01", true},
        {"SE", "123456789012", true},
        {"SE", "12345678901A", false},
        {"EL", "123456789", true},
        {"PL", "1234567890", true},
        {"IT", "12345678901", true},
        {"de", "123456789", false},
        {"ES", "123456789", false},
        {"GR", "123456789", false},
        {"", "12345678", false},
        {" DE ", " 123456789 ", true},
        {"DE", "123 56789", false},
        {"DE", "DE123456789", false},
        {"DE", "", false},
        {"GB", "", false},
        {"DE", QString::fromUtf8("12345678\u0669"), false},
    };
    for (const Caso &c : casos) {
        ClsValNifIntra v;
        v.setStrCodPais(c.pais);
        v.setStrNifIntraComunitario(c.numero);
        EXPECT_EQ(v.booValidarNifIntracomunitario(), c.valido) << c.pais.toStdString() << " " << c.numero.toStdString();
        // The getters return what was set, blanks included: " DE " passes the check yet reads back
        // untrimmed, so a caller must not expect a tidied value.
        EXPECT_EQ(v.strCodPais(), c.pais);
        EXPECT_EQ(v.strNifIntraComunitario(), c.numero);
    }
}
