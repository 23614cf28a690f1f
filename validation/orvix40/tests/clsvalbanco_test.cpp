// The bank account validator: the setters' formatting, the control digits of
// the published scheme and the widths that a valid account must have.
#include <gtest/gtest.h>

#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalbanco.h"

using orvix40::clsValBanco;

namespace {

clsValBanco cuenta(const QString &entidad, const QString &sucursal, const QString &dc, const QString &numero)
{
    clsValBanco v;
    v.setStrEntidad(entidad);
    v.setStrSucursal(sucursal);
    v.setStrDC(dc);
    v.setStrCuenta(numero);
    return v;
}

} // namespace

TEST(ValBanco, ANewAccountIsAllZerosAndNotValid)
{
    clsValBanco v;
    EXPECT_EQ(v.strEntidad(), "0000");
    EXPECT_EQ(v.strSucursal(), "0000");
    EXPECT_EQ(v.strDC(), "00");
    EXPECT_EQ(v.strCuenta(), "0000000000");
    EXPECT_FALSE(v.booValidar());
}

TEST(ValBanco, SettersWriteATextOfDigitsAsItsNumberAndKeepAnyOtherText)
{
    struct Caso
    {
        QString dado, entidad, dc;
    };
    const Caso casos[] = {
        {"21", "0021", "21"},
        {"5", "0005", "05"},
        {"00021", "0021", "21"},
        {"123456", "123456", "123456"},
        {"0", "0000", "00"},
        {"00000", "0000", "00"},
        {"12A4", "12A4", "12A4"},
        {" 21", " 21", " 21"},
        {"-21", "-21", "-21"},
        {"2,1", "2,1", "2,1"},
        {"", "", ""},
        {QString::fromUtf8("\u0661\u0662"), QString::fromUtf8("\u0661\u0662"), QString::fromUtf8("\u0661\u0662")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dado.toStdString());
        clsValBanco v;
        v.setStrEntidad(c.dado);
        v.setStrDC(c.dado);
        EXPECT_EQ(v.strEntidad(), c.entidad);
        EXPECT_EQ(v.strDC(), c.dc);
    }
}

TEST(ValBanco, ThePublishedExampleIsValidAndNoOtherControlDigitsAre)
{
    // 1234 5678: weighted sum 231, a multiple of 11, gives 0; the account's
    // 280 leaves 5 and gives 6.
    EXPECT_TRUE(cuenta("1234", "5678", "06", "1234567890").booValidar());
    EXPECT_EQ(cuenta("1234", "5678", "00", "1234567890").strDigitosControl(), "06");
    for (int dc = 0; dc < 100; ++dc) {
        if (dc != 6) {
            EXPECT_FALSE(cuenta("1234", "5678", QString::number(dc), "1234567890").booValidar()) << dc;
        }
    }
    // The shorter forms are padded by the setters.
    EXPECT_TRUE(cuenta("1234", "5678", "6", "1234567890").booValidar());
}

TEST(ValBanco, ARemainderOfOneGivesTheDigitOne)
{
    // Account 1000000000: sum 1 (the first digit's weight), 11 - 1 = 10,
    // written 1. Office 0001 0000: 10 (the fourth entity digit's weight),
    // 11 - 10 = 1.
    EXPECT_EQ(cuenta("0001", "0000", "", "1000000000").strDigitosControl(), "11");
    EXPECT_TRUE(cuenta("0001", "0000", "11", "1000000000").booValidar());
}

TEST(ValBanco, AZeroEntityOrAccountIsNeverValidAndAZeroBranchIs)
{
    const QString dcCero = cuenta("0000", "5678", "", "1234567890").strDigitosControl();
    EXPECT_FALSE(cuenta("0000", "5678", dcCero, "1234567890").booValidar());
    const QString dcCuentaCero = cuenta("1234", "5678", "", "0000000000").strDigitosControl();
    EXPECT_FALSE(cuenta("1234", "5678", dcCuentaCero, "0000000000").booValidar());
    EXPECT_FALSE(cuenta("", "5678", "", "1234567890").booValidar());
    const QString dcSucursal = cuenta("1234", "0000", "", "1234567890").strDigitosControl();
    EXPECT_TRUE(cuenta("1234", "0000", dcSucursal, "1234567890").booValidar());
}

TEST(ValBanco, AValidAccountWithALetterOrAFifthDigitInAnyPartIsNotValid)
{
    // By the weights alone a letter counts 0 (1234 → 12A4 keeps the sums of
    // 1204) and a longer part is cut: each must fail.
    const QString partes[4] = {"1234", "5678", "06", "1234567890"};
    for (int parte = 0; parte < 4; ++parte) {
        for (const QString &cambio : {QStringLiteral("letra"), QStringLiteral("quinto")}) {
            QString p[4] = {partes[0], partes[1], partes[2], partes[3]};
            if (cambio == "letra")
                p[parte][1] = u'A';
            else
                p[parte] += u'5';
            SCOPED_TRACE((p[0] + ' ' + p[1] + ' ' + p[2] + ' ' + p[3]).toStdString());
            EXPECT_FALSE(cuenta(p[0], p[1], p[2], p[3]).booValidar());
        }
    }
    // The same digits with the letter counted 0 would pass.
    const QString dc = cuenta("1204", "5678", "", "1234567890").strDigitosControl();
    EXPECT_EQ(cuenta("12A4", "5678", "", "1234567890").strDigitosControl(), dc);
    EXPECT_FALSE(cuenta("12A4", "5678", dc, "1234567890").booValidar());
}
