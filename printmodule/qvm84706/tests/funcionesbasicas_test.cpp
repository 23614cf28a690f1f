// The folding to the host character set, its OEM form and the version text.
#include <gtest/gtest.h>

#include "platform/core/codec.h"
#include "platform/testing/printers.h"
#include "printmodule/qvm84706/funcionesbasicas.h"

namespace {

using namespace qvm84706;

// Both foldings work in place and give one character for each one taken, so fields cut by position
// stay aligned. They differ in the second case: the strict one turns "<va>*" into "(VA) ", while
// the basic one keeps the three signs.
TEST(HostFolding, GivesTheHostsCharactersKeepingTheLength)
{
    struct Case
    {
        QString texto;
        QString estricta;
        QString basica;
    };
    const Case cases[] = {
        {QStringLiteral("España, año 2006"), QStringLiteral("ESPAÑA, AÑO 2006"), QStringLiteral("ESPAÑA, AÑO 2006")},
        {QStringLiteral("ça<va>*"), QStringLiteral("CA(VA) "), QStringLiteral("CA<VA>*")},
        {QStringLiteral("a\tb\nc\"d'e"), QStringLiteral("A B C D E"), QStringLiteral("A B C D E")},
        {QStringLiteral("Ø÷ß€¥Ðþ©"), QStringLiteral("0/BEÑÑPC"), QStringLiteral("0/BEÑÑPC")},
        {QStringLiteral("ŠŽšžŸªº¿¡«»°\u00A0"), QString(13, u' '), QString(13, u' ')},
        {QStringLiteral("[]^`{|}~"), QString(8, u' '), QString(8, u' ')},
        {QStringLiteral("!#$%&()+,-./:;=?\\_@"), QStringLiteral("!#$%&()+,-./:;=?\\_@"),
         QStringLiteral("!#$%&()+,-./:;=?\\_@")},
        {QString(), QString(), QString()},
        // Outside the code page: "?" as the conversion gives it.
        {QStringLiteral("x\u4E2Dy"), QStringLiteral("X?Y"), QStringLiteral("X?Y")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        // Two copies are needed because the functions rewrite their argument; folding one string
        // twice would test the second function on folded text.
        QString estricta = c.texto, basica = c.texto;
        EXPECT_TRUE(booConvertir_Cadena_HOST_Estricta(estricta));
        EXPECT_EQ(estricta, c.estricta);
        EXPECT_TRUE(booConvertir_Cadena_HOST_Basica(basica));
        EXPECT_EQ(basica, c.basica);
    }
}

TEST(HostFolding, TheOemFormOfMunozHasTheOemN)
{
    QString strTexto = QStringLiteral("Muñoz");
    // The call folds strTexto itself and returns the OEM form besides. That form holds the OEM
    // byte of the Ñ, 0xA5, as the ANSI character of the same number, which is why toAnsi brings
    // the byte back.
    const QString strOem = strConvertir_Cadena_HOST_OEM(strTexto);
    EXPECT_EQ(strTexto, QStringLiteral("MUÑOZ"));
    EXPECT_EQ(qv::codec::toAnsi(strOem), QByteArray("MU\xA5OZ"));
}

TEST(VersionText, IsTheNumbersTheOriginAndTheText)
{
    // The third number appears when it is not zero, and the origin is 1 for true and 2 for false.
    // A text that is empty or blank drops its hyphen too.
    EXPECT_EQ(strObtenerVersion(VersionPrograma{1, 1, 0}, true, QStringLiteral("2006")), "V1.1 1-2006");
    EXPECT_EQ(strObtenerVersion(VersionPrograma{1, 1, 3}, true, QString()), "V1.1.3 1");
    EXPECT_EQ(strObtenerVersion(VersionPrograma{1, 0, 0}, false, QStringLiteral("   ")), "V1.0 2");
}

} // namespace
