// The XRP scanner against a plain reading of the same bytes (the oracle
// keeps every field as its own keyed collection and searches the whole
// accumulator): fields, values, attributes, the log and the boxes agree for
// a table of inputs, for every cut of a sample and for the sample placed
// across the 1000-byte read at every offset; each field is found by its
// name in any case. Built into the tests of both builds of the library.
#include <gtest/gtest.h>

#include "platform/core/codec.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "printing/gesiimg/clsparserxml.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/tests/xrpreferencia.h"

namespace gesiimg {
namespace {

class XrpLecturaTest : public ::testing::Test
{
protected:
    void SetUp() override { EstablecerLogActivo(true); }
    void TearDown() override { EstablecerLogActivo(false); }

    // Reads the bytes both ways and compares all that either reports.
    void comparar(const QByteArray &bytes)
    {
        LogKWE errores;
        cajas.clear();
        const auto campos = clsParserXML().colObtenerDatosXRP(carpeta.write(QStringLiteral("f.xrp"), bytes), errores);
        ASSERT_TRUE(campos);
        const QStringList cajasEscaneo = cajas.prompts() + cajas.titles();
        LogKWE erroresPlanos;
        cajas.clear();
        const auto planos = testing::leerReferencia(bytes, erroresPlanos);
        EXPECT_EQ(testing::plana(*campos), testing::plana(planos));
        EXPECT_EQ(testing::lineas(errores), testing::lineas(erroresPlanos));
        EXPECT_EQ(cajasEscaneo, cajas.prompts() + cajas.titles());
        ASSERT_EQ(campos->count(), planos.count());
        for (qsizetype i = 1; i <= planos.count(); ++i) {
            const testing::referencia::Campo &p = planos.item(i);
            EXPECT_EQ(campos->item(i).NOMBRE, p.NOMBRE);
            for (const QString &n : {p.NOMBRE, p.NOMBRE.toLower(), p.NOMBRE.toCaseFolded()}) {
                const auto c = campos->find(n);
                EXPECT_EQ(bool(c), planos.contains(n)) << n.toStdString();
                if (c) {
                    EXPECT_EQ(c->VALOR, planos.item(n).VALOR);
                }
            }
        }
        for (const char *n : {"", "NINGUNO", "CAMPO_"})
            EXPECT_EQ(bool(campos->find(QString::fromLatin1(n))), planos.contains(QString::fromLatin1(n)));
    }

    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder cajas;
};

// A sample of most of what the scan tolerates, in the system's code page.
QByteArray muestra()
{
    return qv::codec::toAnsi(QString::fromUtf8(
        "cabecera <fiel <Fields>\r\n"
        "  <FIELD NAME=\"NIF\" TIPO='T'><VALUE>12345678Z</VALUE></FIELD>\r\n"
        "  <FIELD name=importe><VALUE>1\r\n500</VALUE></field>\r\n"
        "  <FIELD NAME=Importe><VALUE>otro</VALUE></FIELD>\r\n"
        "  <FIELD NAME=\"ÑANDÚ\"><VALUE>«dijo \"sí\" y l'otro»</VALUE></FIELD>\r\n"
        "  <FIELD NAME=\"ñandú\"><VALUE>repetido</VALUE></FIELD>\r\n"
        "  <FIELD NAME=straße A=1 a=2><VALUE>dos iguales</VALUE></FIELD>\r\n"
        "  <FIELD NAME=STRASSE><VALUE>ß</VALUE></FIELD>\r\n"
        "  <FIELD NAME=\"\"><VALUE>sin nombre</VALUE></FIELD>\r\n"
        "  <FIELD NAME=VACIO><VALUE></VALUE></FIELD><FIELD NAME=SINVALOR></FIELD>\r\n"
        "  <field NAME=MINUSCULA><VALUE>no</VALUE></FIELD>\r\n"
        "  basura<FIELD\tNAME=\"A B\" X=Y=Z =v =w><VALUE>\t€ Ÿ ‰</VALUE></FIELD>\r\n"
        "  <FIELD NAME=\"VAL\"><value>minúsculas</value><VALUE>uno</VALUE><VALUE>dos</VALUE></FIELD>\r\n"
        "</FIE\r\nLDS><FIELD NAME=DESPUES><VALUE>no</VALUE></FIELD>"));
}

TEST_F(XrpLecturaTest, TheScanReadsWhatAPlainReadingReadsForATableOfInputs)
{
    QByteArray muchos = "<FIELDS>";
    for (int i = 0; i < 300; ++i)
        muchos += "<FIELD NAME=CAMPO_" + QByteArray::number(i % 250) + " N=" + QByteArray::number(i) + "><VALUE>" +
                  QByteArray::number(i) + "</VALUE></FIELD>";
    QByteArray atributos = "<FIELDS><FIELD NAME=MUCHOS";
    for (int i = 0; i < 12; ++i)
        atributos += " A" + QByteArray::number(i) + "=" + QByteArray::number(i);
    static const char nulos[] = "<FIE\0LDS><FIELD NAME=N\tUL><VALUE>v\0w</VALUE></FI\0ELD>";
    const QByteArray casos[] = {
        muestra(),
        muchos + "</FIELDS>",
        // More attributes than the scan keeps at hand, one name twice.
        atributos + "><VALUE>v</VALUE></FIELD>" + atributos + " a11=x><VALUE>w</VALUE></FIELD></FIELDS>",
        // Two attributes without a name, two NAME, a NAME without a value.
        "<FIELDS><FIELD =a =b NAME=C><VALUE>1</VALUE></FIELD><FIELD NAME= NAME=D><VALUE>2</VALUE></FIELD>"
        "<FIELD NAME NAME=E><VALUE>3</VALUE></FIELD><FIELD \"NAME\"=\"F\"\"><VALUE>4</VALUE></FIELD>",
        // More "<" and ">" in one field than the scan notes as it reads,
        // before the field's tag and in its value.
        "<FIELDS>" + QByteArray(41, '<') + QByteArray(40, '>') + "<FIELD NAME=N><VALUE>" +
            QByteArray("a<b>").repeated(40) + "</VALUE></FIELD><FIELD NAME=O><VALUE>o</VALUE></FIELD>",
        // Tags across blanks and line ends, the field tag without its ">".
        "<FIELDS <FIELDS><FIELD NAME=A</FIELD><FIELD NAME=B><VALUE>x</FIELD><FIELD NAME=C>y</VALUE></FIELD>",
        "<FIELDS></FIELD></FIELD>   </FIELDS>",
        "<FIELDS><FIELD NAME=A><VALUE>a</VALUE></FIELD></FIELDS></FIELDS><FIELDS><FIELD NAME=B></FIELD>",
        // Truncated: in a field, in the list's end, before the list.
        "<FIELDS><FIELD NAME=A><VALUE>a</VALUE></FIELD><FIELD NAME=B><VALUE>b</VAL",
        "<FIELDS><FIELD NAME=A><VALUE>a</VALUE></FIELD></FIELDS",
        "<FIELD",
        "",
        // NUL and tab inside names and tags.
        QByteArray(nulos, sizeof nulos - 1),
    };
    for (const QByteArray &c : casos) {
        SCOPED_TRACE(c.left(120).toStdString());
        comparar(c);
    }
}

TEST_F(XrpLecturaTest, EveryCutOfTheSampleAndEveryPlaceAcrossTheReadBlockReadsAlike)
{
    const QByteArray m = muestra();
    for (qsizetype n = 0; n <= m.size(); ++n) {
        SCOPED_TRACE(n);
        comparar(m.left(n));
        if (HasFailure())
            return;
    }
    // The sample starting from 900 to 1000 bytes in, so that each of its
    // first tags and fields straddles the read of 1000 bytes once.
    for (qsizetype relleno = 900; relleno <= 1000; ++relleno) {
        SCOPED_TRACE(relleno);
        comparar(QByteArray(relleno, ' ') + m);
        if (HasFailure())
            return;
    }
}

// The scan compares its tags as ASCII without regard to case; the code page
// decodes no other character that folds to an ASCII letter.
TEST(XrpCodePage, OnlyAsciiLettersFoldToTheTagsLetters)
{
    for (int b = 0; b < 256; ++b) {
        const QString c = qv::codec::fromAnsi(QByteArray(1, char(b)));
        for (const char l : QByteArrayView("FIELDSVAU")) {
            const bool iguales = c.compare(QString(QLatin1Char(l)), Qt::CaseInsensitive) == 0;
            EXPECT_EQ(iguales, b == l || b == l + 32) << b << ' ' << l;
        }
    }
}

} // namespace
} // namespace gesiimg
