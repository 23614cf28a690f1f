// Texts of a megabyte through every validator and text helper: what the fuzz
// targets once tried by repeating a seed, which under the sanitizers took
// seconds an input. Each gives its verdict within the test's time and keeps
// the promises its fuzz target checks on short texts.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalbanco.h"
#include "validation/orvix40/clsvalfecha.h"
#include "validation/orvix40/clsvalmatricula.h"
#include "validation/orvix40/clsvalnif.h"
#include "validation/orvix40/clsvalnifintra.h"
#include "validation/orvix40/clsvalnumero.h"
#include "validation/orvix40/clsvalnumfijo.h"
#include "validation/orvix40/general.h"

using orvix40::General;

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

// The piece repeated up to a megabyte.
QString largo(const QString &trozo)
{
    QString out;
    out.reserve(kMegabyte + trozo.size());
    while (out.size() < kMegabyte)
        out += trozo;
    return out;
}

} // namespace

TEST(TextosLargos, ValidatorsRefuseAMegabyteOfText)
{
    qv::testing::MessageBoxRecorder boxes;
    for (const QString &texto : {largo("1"), largo("B1"), largo("X") + "1234567L"}) {
        for (int forma = 0; forma < 3; ++forma) {
            orvix40::clsValNIF v;
            v.setBooAutoFormato(forma == 0);
            if (forma == 0)
                v.setStrValor(texto);
            else if (forma == 1)
                v.setStrValorNIF(texto);
            else
                v.setStrValorCIF(texto);
            EXPECT_FALSE(v.booVal_Correcto()) << forma << " " << texto.left(8);
            EXPECT_GT(v.intError(), 0);
            EXPECT_LE(v.intError(), 5);
            EXPECT_LE(v.strValor().size(), texto.size());
        }
    }

    orvix40::clsValBanco banco;
    banco.setStrEntidad("2085");
    banco.setStrSucursal("0103");
    banco.setStrDC("00");
    banco.setStrCuenta(largo("1234"));
    EXPECT_FALSE(banco.booValidar());
    banco.setStrCuenta("0300080000");
    banco.setStrEntidad(largo("1"));
    EXPECT_FALSE(banco.booValidar());

    for (const QString &texto : {largo("/"), largo("1"), largo("01/")}) {
        for (int formato = 0; formato < 4; ++formato) {
            orvix40::clsValFecha fecha;
            fecha.setFormato(orvix40::tipFormatoFecha(formato));
            fecha.setStrValor(texto);
            EXPECT_FALSE(fecha.booVal_Correcto()) << formato << " " << texto.left(8);
            EXPECT_EQ(fecha.booVal_Correcto(), fecha.intError() == 0 && fecha.booFmt_Correcto());
        }
    }

    orvix40::clsValNumFijo fijo;
    fijo.setStrValor(largo("K"));
    EXPECT_FALSE(fijo.booValCorrecto());
    fijo.setBooAutoFormato(true);
    fijo.setStrValor(largo("1"));
    EXPECT_FALSE(fijo.booValCorrecto());

    for (const QString &texto : {largo("SE-"), largo("1"), "M" + largo("1") + "Z"}) {
        orvix40::clsValMatricula matricula;
        matricula.setStrValor(texto);
        EXPECT_FALSE(matricula.booVal_Correcto()) << texto.left(8);
    }

    orvix40::ClsValNifIntra intra;
    intra.setStrCodPais("DE");
    intra.setStrNifIntraComunitario(largo("1"));
    EXPECT_FALSE(intra.booValidarNifIntracomunitario());
    intra.setStrCodPais(largo("DE"));
    intra.setStrNifIntraComunitario("123456789");
    EXPECT_FALSE(intra.booValidarNifIntracomunitario());
}

// A number of a megabyte is too long for its counts and for a double: a
// run-time failure (100), never a wrapped count or an infinite value; one
// with thousands separators is a wrong form.
TEST(TextosLargos, ANumberOfAMegabyteIsRefused)
{
    const struct
    {
        QString texto;
        qint16 error;
    } casos[] = {{largo("9"), 100}, {"0," + largo("0"), 100}, {"-1," + largo("25"), 100}, {largo("1."), 3}};
    for (const auto &c : casos) {
        orvix40::clsValNumero v;
        v.setStrValor(c.texto);
        EXPECT_EQ(v.intError(), c.error) << c.texto.left(8);
        EXPECT_FALSE(v.booVal_Correcto());
        EXPECT_EQ(v.dblValor_Numerico(), 0.0);
        EXPECT_TRUE(v.strValor_Entero().isEmpty());
    }
}

TEST(TextosLargos, TextHelpersOverAMegabyte)
{
    qv::testing::MessageBoxRecorder boxes;
    const QString linea = largo("a|");
    QStringList partes;
    EXPECT_EQ(General::intTrocear(linea, "|", partes), kMegabyte / 2);
    EXPECT_EQ(partes.join(u'|') + u'|', linea);

    const QString apostrofos = largo("'");
    EXPECT_EQ(General::strSustituirString(apostrofos, "'", "''", true, -1), QString(2 * kMegabyte, u'\''));
    EXPECT_EQ(General::strSustituirString(linea, "A", "aXa", false, 3).size(), kMegabyte + 6);

    // A key repeated all along: each part that cannot be added goes with the
    // next, so the keys grow; the split ends, and says so.
    qv::Collection col;
    EXPECT_FALSE(General::booDescomponerCadena(linea, col, "|", false, true));
    EXPECT_GT(col.count(), 0);
    qsizetype letras = 0;
    for (const qv::Variant &parte : col)
        letras += parte.asString().size();
    EXPECT_LE(letras, kMegabyte / 2);
    EXPECT_GE(boxes.count(), 1);

    const QString blancos = largo(" ab |");
    EXPECT_TRUE(General::booDescomponerCadena(blancos, col, "|", true, false));
    EXPECT_EQ(col.count(), blancos.size() / 5 + 1) << "the parts, and the empty one after the last separator";
    EXPECT_EQ(col.item(1).asString(), "ab");
}
