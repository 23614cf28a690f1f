// The validator state: when a text waits for analysis, and which verdicts
// may be read.
#include <gtest/gtest.h>

#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalidacion.h"

using orvix40::clsValidacion;

TEST(Validacion, ATextWaitsForAnalysisUntilItsValidatorHasAnalysedIt)
{
    clsValidacion e;
    EXPECT_FALSE(e.booPorAnalizar());
    EXPECT_EQ(e.strValor(), "");
    e.setStrValor("abc");
    EXPECT_TRUE(e.booValor_Iniciado());
    EXPECT_TRUE(e.booPorAnalizar());
    // The test plays the validator's part here: it stores the verdicts and then lowers the changed
    // flag, which marks the analysis as done.
    e.setBooFormato_Correcto(true);
    e.setIntError(3);
    e.setBooValor_Cambiado(false);
    // The same text analysed: nothing changes, the error stays.
    e.setStrValor("abc");
    EXPECT_FALSE(e.booPorAnalizar());
    EXPECT_TRUE(e.booFormato_Correcto());
    EXPECT_EQ(e.intError(), 3);
    // Another case or blanks make another text.
    for (const char *otro : {"ABC", " abc"}) {
        // Comparison is exact, so each variant counts as new, drops the earlier verdict and error,
        // and waits until the flag is lowered for the next round.
        e.setStrValor(otro);
        EXPECT_TRUE(e.booPorAnalizar()) << otro;
        EXPECT_FALSE(e.booFormato_Correcto());
        EXPECT_EQ(e.intError(), 0);
        e.setBooValor_Cambiado(false);
    }
    // A new analysis asked for runs on the same text.
    e.setBooValor_Cambiado(true);
    e.setStrValor(" abc");
    EXPECT_TRUE(e.booPorAnalizar());
}

TEST(Validacion, TheEmptyTextClearsTheVerdictsAndTheSameTextAfterItIsNew)
{
    clsValidacion e;
    e.setStrValor("abc");
    e.setBooFormato_Correcto(true);
    e.setBooValor_Correcto(true);
    e.setBooValor_Cambiado(false);
    // Nothing is left to analyse in an empty text, so it does not wait; it also replaces the
    // stored text, which makes the same "abc" new afterwards.
    e.setStrValor("");
    EXPECT_EQ(e.strValor(), "");
    EXPECT_FALSE(e.booFormato_Correcto());
    EXPECT_FALSE(e.booValor_Correcto());
    EXPECT_EQ(e.intError(), 0);
    EXPECT_FALSE(e.booPorAnalizar());
    e.setStrValor("abc");
    EXPECT_TRUE(e.booPorAnalizar());
}

TEST(Validacion, VerdictsReadOnlyWhileWhatTheyRestOnHolds)
{
    clsValidacion e;
    e.setStrValor("abc");
    e.setIntError(7);
    // Order matters: the value's verdict reads true only once the form is correct, yet setting it
    // already clears the error.
    e.setBooValor_Correcto(true);
    EXPECT_EQ(e.intError(), 0) << "a correct value clears the error";
    EXPECT_FALSE(e.booValor_Correcto()) << "the form is not correct";
    e.setBooFormato_Correcto(true);
    e.setBooValor_Correcto(true);
    e.setBooProvincia_Correcto(true);
    EXPECT_TRUE(e.booValor_Correcto());
    EXPECT_TRUE(e.booProvincia_Correcto());
    // Lowering the form drops the stored value verdict, so raising it again does not bring that
    // back; the province's verdict survives.
    e.setBooFormato_Correcto(false);
    e.setBooFormato_Correcto(true);
    EXPECT_FALSE(e.booValor_Correcto()) << "clearing the form cleared the value";
    EXPECT_TRUE(e.booProvincia_Correcto());
    e.setIntError(5);
    e.setBooProvincia_Correcto(true);
    EXPECT_EQ(e.intError(), 0);
    // With no value started, the verdicts and the text read as their defaults.
    e.setBooValor_Iniciado(false);
    EXPECT_FALSE(e.booFormato_Correcto());
    EXPECT_FALSE(e.booProvincia_Correcto());
    EXPECT_EQ(e.strValor(), "");

    // The tags belong to the caller and outlast a change of text.
    e.setIntTag(4);
    e.setStrTag("t");
    e.setStrValor("otro");
    EXPECT_EQ(e.intTag(), 4);
    EXPECT_EQ(e.strTag(), "t");
}
