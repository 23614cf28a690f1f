// The one build option of the print module's build: it prints text values
// as they come, where the attached documents' build turns every "#" (which
// the document packages store for a quote) into an apostrophe. Built into
// both test programs, each checking its own build.
#include <gtest/gtest.h>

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

} // namespace
} // namespace gesiimg
