// The one build option of the print module's build: it prints text values
// as they come, where the attached documents' build turns every "#" (which
// the document packages store for a quote) into an apostrophe. Built into
// both test programs, each checking its own build.
#include <gtest/gtest.h>

#include "platform/ui/picturebox.h"
#include "printing/gesiimg/dibujopagina.h"
#include "printing/gesiimg/tests/impresorafixture.h"

namespace gesiimg {
namespace {

class OpcionTest : public testing::ImpresoraTest
{
};

TEST_F(OpcionTest, AHashPrintsAsAnApostropheInTheAttachedDocumentsBuildOnly)
{
    auto impresora = pi->objProcesadorImpresion_ModoImpresion(QString());
    ASSERT_TRUE(impresora);
    impresora->ImprimirPagina(*testing::valores({{1, "D#ARC"}, {2, "#1"}}), QStringLiteral("D02"), QString(), true,
                              qv::Collection());
    impresora->FinalizarDocumento();
    ASSERT_EQ(paginas().size(), 1);
#ifdef QV_GIIMG_MODULO_IMPRESION
    EXPECT_EQ(testing::textos(paginas()[0]), (QStringList{"D#ARC@1000,1200", "#1@9000,1200"}));
#else
    EXPECT_EQ(testing::textos(paginas()[0]), (QStringList{"D'ARC@1000,1200", "'1@9000,1200"}));
#endif
}

// On the page picture too: an apostrophe leaves the lower half of its cell
// clear, a "#" does not.
TEST(OpcionDibujo, AHashIsDrawnAsAnApostropheInTheAttachedDocumentsBuildOnly)
{
    QWidget ventana;
    const qv::ui::Control caja(new qv::ui::PictureBox(&ventana));
    caja.setAutoSize(true);
    caja.setPicture(qv::printer::Picture::fromData("<svg xmlns='http://www.w3.org/2000/svg' width='1in' "
                                                   "height='1in'><rect width='96' height='96' fill='white'/></svg>"));
    EscribirValorEnPicBox(caja, 300, 500, QStringLiteral("#"), QStringLiteral("TXT"));
    const QImage imagen = caja.image().image();
    ASSERT_GE(imagen.height(), 600 / 15);
    bool abajo = false;
    for (int y = (500 - 40 + 95) / 15; y < (500 - 40 + 140) / 15; ++y)
        for (int x = 300 / 15; x < (300 + 96) / 15; ++x)
            abajo = abajo || imagen.pixelColor(x, y).lightness() < 160;
#ifdef QV_GIIMG_MODULO_IMPRESION
    EXPECT_TRUE(abajo);
#else
    EXPECT_FALSE(abajo);
#endif
}

} // namespace
} // namespace gesiimg
