// The NIF and CIF validator against the examples and edge cases of its rules:
// completion, the two families, the control characters and the unknown flag.
#include <gtest/gtest.h>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "validation/orvix40/clsvalnif.h"

using orvix40::clsValNIF;

namespace {

// The family a text may belong to: a person's number, an entity's, or whichever of the two its
// characters show.
enum Modo { kAmbos, kNif, kCif };

// The validator takes its mode from the setter called, so the choice of method is what each mode
// tests.
void asignar(clsValNIF &v, Modo modo, const QString &texto)
{
    if (modo == kNif)
        v.setStrValorNIF(texto);
    else if (modo == kCif)
        v.setStrValorCIF(texto);
    else
        v.setStrValor(texto);
}

struct Caso
{
    Modo modo;
    bool autoFormato;
    QString texto;
    // The text as the validator keeps it, after trimming, upper-casing and any completion.
    QString valor;
    bool correcto;
    qint16 error;
    bool pf, pj;
    // The control characters worked out from the number, not the one typed: 12345678A still gives
    // Z. Both stay empty when neither family is recognised.
    QString letra, digito;
};

} // namespace

TEST(ValNif, ReadsEachTextAsItsRulesSay)
{
    // For B12345674 the control digit comes from 1234567: the even places add 2 + 4 + 6 = 12, the
    // odd ones doubled, with their digits added, give 2 + 6 + 1 + 5 = 14. The sum 26 needs 4 to
    // reach 30, and the fourth letter is D. Completion puts zeros after a kind letter, or in front
    // when there is none, up to nine characters. The last character then counts as the control: X1
    // becomes X00000001, whose number 0 asks for T, so the 1 fails.
    const Caso casos[] = {
        // trimmed and upper-cased; 12345678 mod 23 = 14, Z
        {kAmbos, false, "  12345678z ", "12345678Z", true, 0, true, false, "Z", ""},
        {kAmbos, false, "12345678A", "12345678A", false, 0, true, false, "Z", ""},
        // the kind letter counts as 0: 1234567 mod 23 = 19, L
        {kAmbos, false, "X1234567L", "X1234567L", true, 0, true, false, "L", ""},
        {kAmbos, false, "K1234567L", "K1234567L", true, 0, true, false, "L", ""},
        // the number 1 gets no letter, not even R
        {kAmbos, false, "00000001R", "00000001R", false, 0, true, false, "", ""},
        {kAmbos, false, "X0000001R", "X0000001R", false, 0, true, false, "", ""},
        {kAmbos, false, "00000023T", "00000023T", true, 0, true, false, "T", ""},
        // completion
        {kAmbos, true, "1234567L", "01234567L", true, 0, true, false, "L", ""},
        {kAmbos, true, "1234567Z", "01234567Z", false, 0, true, false, "L", ""},
        {kCif, true, "B123456", "B00123456", false, 0, false, true, "E", "5"},
        {kAmbos, true, "1234567", "01234567", false, 2, false, false, "", ""},
        {kAmbos, true, "X1", "X00000001", false, 0, true, false, "T", ""},
        // entities: control digit or letter; P, Q, S and N only the letter
        {kAmbos, false, "B12345674", "B12345674", true, 0, false, true, "D", "4"},
        {kAmbos, false, "B1234567D", "B1234567D", true, 0, false, true, "D", "4"},
        {kAmbos, false, "B12345675", "B12345675", false, 4, false, true, "D", "4"},
        {kAmbos, false, "P12345674", "P12345674", false, 4, false, true, "D", "4"},
        {kAmbos, false, "P1234567D", "P1234567D", true, 0, false, true, "D", "4"},
        {kAmbos, false, "N12345674", "N12345674", false, 4, false, true, "D", ""},
        {kAmbos, false, "N1234567D", "N1234567D", true, 0, false, true, "D", ""},
        // a sum that is a multiple of 10 gives 0 and J
        {kCif, false, "A00000000", "A00000000", true, 0, false, true, "J", "0"},
        {kCif, false, "A0000000J", "A0000000J", true, 0, false, true, "J", "0"},
        // lengths and characters
        {kAmbos, false, "12345678", "12345678", false, 2, false, false, "", ""},
        {kAmbos, false, "123456789A", "123456789A", false, 1, false, false, "", ""},
        {kAmbos, false, "1B2345678", "1B2345678", false, 3, false, false, "", ""},
        {kNif, false, "1B2345678", "1B2345678", false, 5, false, false, "", ""},
        {kAmbos, false, "Z1234567R", "Z1234567R", false, 4, false, false, "", ""},
        {kCif, false, "12345678Z", "12345678Z", false, 3, false, false, "", ""},
        {kNif, false, "B12345674", "B12345674", false, 4, false, false, "", ""},
        // W with digits is a person's number in the first two modes
        {kAmbos, false, "W1234567L", "W1234567L", true, 0, true, false, "L", ""},
        {kCif, false, "W1234567D", "W1234567D", true, 0, false, true, "D", "4"},
        {kAmbos, false, "WA234567D", "WA234567D", false, 5, false, false, "", ""},
        // digits are the ten ASCII digits only; upper-casing maps one to one
        {kNif, false, QString::fromUtf8("1234567\u0668Z"), QString::fromUtf8("1234567\u0668Z"), false, 5, false, false,
         "", ""},
        {kAmbos, true, QString::fromUtf8("\u00df1"), QString::fromUtf8("\u00df00000001"), false, 4, false, false, "",
         ""},
        {kAmbos, false, "", "", false, 0, false, false, "", ""},
        {kAmbos, false, "   ", "", false, 0, false, false, "", ""},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        clsValNIF v;
        // The flag must be set before the text, since it acts when a text is set and not on one
        // already stored.
        v.setBooAutoFormato(c.autoFormato);
        asignar(v, c.modo, c.texto);
        EXPECT_EQ(v.strValor(), c.valor);
        // Correctness and error are checked apart because a wrong letter in a person's number, as
        // in 12345678A, leaves the error at 0.
        EXPECT_EQ(v.booVal_Correcto(), c.correcto);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.booPF(), c.pf);
        EXPECT_EQ(v.booPJ(), c.pj);
        EXPECT_EQ(v.strLetra_Control(), c.letra);
        EXPECT_EQ(v.strDigito_Control(), c.digito);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ValNif, EachKindLetterReportsItsKindWhateverTheControlCharacter)
{
    struct Tipo
    {
        QString texto;
        Modo modo;
        // The one kind query that must answer true for this text.
        bool (clsValNIF::*tipo)() const;
    };
    // Every text ends in A, which is the wrong control for each of them: 12345678 asks for Z, and
    // 1234567 for L as a person's number or D as an entity's. The kinds must be told all the same.
    // W stands twice, since the mode decides its family.
    const Tipo tipos[] = {
        {"12345678A", kAmbos, &clsValNIF::booPFNormal},
        {"K1234567A", kAmbos, &clsValNIF::booPFMenorDeEdad},
        {"L1234567A", kAmbos, &clsValNIF::booPFResidenteEnExtranjero},
        {"X1234567A", kAmbos, &clsValNIF::booPFExtranjeroConNie},
        {"M1234567A", kAmbos, &clsValNIF::booPFExtranjeroConNieNoResidente},
        {"T1234567A", kAmbos, &clsValNIF::booPFExtranjeroSinNie},
        {"W1234567A", kAmbos, &clsValNIF::booPFProvisionalKwe},
        {"A1234567A", kAmbos, &clsValNIF::booPJSociedadAnonima},
        {"B1234567A", kAmbos, &clsValNIF::booPJSociedadLimitada},
        {"C1234567A", kAmbos, &clsValNIF::booPJSociedadColectiva},
        {"D1234567A", kAmbos, &clsValNIF::booPJSociedadComanditaria},
        {"E1234567A", kAmbos, &clsValNIF::booPJComunidadDeBienes},
        {"F1234567A", kAmbos, &clsValNIF::booPJSociedadCooperativa},
        {"G1234567A", kAmbos, &clsValNIF::booPJAsociacion},
        {"H1234567A", kAmbos, &clsValNIF::booPJComunidadDePropietarios},
        {"N1234567A", kAmbos, &clsValNIF::booPJEntidadNoResidente},
        {"P1234567A", kAmbos, &clsValNIF::booPJCorporacionLocal},
        {"Q1234567A", kAmbos, &clsValNIF::booPJOrganismoAutonomo},
        {"S1234567A", kAmbos, &clsValNIF::booPJOrganoDeLaAdministracion},
        {"W1234567A", kCif, &clsValNIF::booPJProvisionalKwe},
    };
    // Every kind query in the table above is listed here too, so that each text is put to all of
    // them. A new kind needs an entry in both arrays; missing here, its query would not be called
    // at all.
    bool (clsValNIF::*const todos[])() const = {
        &clsValNIF::booPFNormal,
        &clsValNIF::booPFMenorDeEdad,
        &clsValNIF::booPFResidenteEnExtranjero,
        &clsValNIF::booPFExtranjeroConNie,
        &clsValNIF::booPFExtranjeroConNieNoResidente,
        &clsValNIF::booPFExtranjeroSinNie,
        &clsValNIF::booPFProvisionalKwe,
        &clsValNIF::booPJSociedadAnonima,
        &clsValNIF::booPJSociedadLimitada,
        &clsValNIF::booPJSociedadColectiva,
        &clsValNIF::booPJSociedadComanditaria,
        &clsValNIF::booPJComunidadDeBienes,
        &clsValNIF::booPJSociedadCooperativa,
        &clsValNIF::booPJAsociacion,
        &clsValNIF::booPJComunidadDePropietarios,
        &clsValNIF::booPJEntidadNoResidente,
        &clsValNIF::booPJCorporacionLocal,
        &clsValNIF::booPJOrganismoAutonomo,
        &clsValNIF::booPJOrganoDeLaAdministracion,
        &clsValNIF::booPJProvisionalKwe,
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.texto.toStdString() + (t.modo == kCif ? " as CIF" : ""));
        clsValNIF v;
        asignar(v, t.modo, t.texto);
        // Exactly one query may answer true for a text, so a letter that also raised a second kind
        // would fail here.
        for (auto tipo : todos)
            EXPECT_EQ((v.*tipo)(), tipo == t.tipo);
        // This query groups the three kinds P, Q and S. It is checked apart because it answers
        // true together with one of the single kinds, which the loop above would take for a
        // failure.
        const bool estatal = t.texto[0] == u'P' || t.texto[0] == u'Q' || t.texto[0] == u'S';
        EXPECT_EQ(v.booPJOrganismoEstatalLocal(), estatal);
    }
}

TEST(ValNif, TheSameTextSetAgainIsNotAnalysedAgainAndANewOneIs)
{
    clsValNIF v;
    v.setStrValor("12345678A");
    ASSERT_FALSE(v.booVal_Correcto());
    // A text that differs only in letter case or blanks comes out the same
    // after trimming and upper-casing, and keeps the verdict.
    v.setStrValor(" 12345678a ");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.strLetra_Control(), "Z");
    v.setStrValor("12345678Z");
    EXPECT_TRUE(v.booVal_Correcto());
    // The empty text clears the family, the control letter and the verdict, so the number set
    // after it is analysed afresh.
    v.setStrValor("");
    EXPECT_EQ(v.strValor(), "");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_EQ(v.strLetra_Control(), "");
    EXPECT_EQ(v.intError(), 0);
    v.setStrValor("12345678Z");
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValNif, AnUnknownNumberAcceptsAnyTextUntilTheFlagIsCleared)
{
    clsValNIF v;
    v.setStrValor("12345678A");
    ASSERT_FALSE(v.booVal_Correcto());
    // Takes effect at once on the stored text. The family and the expected letter are still worked
    // out, but the wrong A no longer counts; lowering the flag brings the refusal back.
    v.setBooDesconocido(true);
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPF());
    EXPECT_EQ(v.strLetra_Control(), "Z");
    v.setBooDesconocido(false);
    EXPECT_FALSE(v.booVal_Correcto());

    v.setBooDesconocido(true);
    // A text of neither family is accepted too, with error 0, yet it reports no family. Callers
    // cannot infer from a correct value that booPF or booPJ is true.
    v.setStrValor("cualquier cosa");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPJ());
    EXPECT_EQ(v.intError(), 0);
    // The flag does not make an empty text correct.
    v.setStrValor("");
    EXPECT_FALSE(v.booVal_Correcto());

    // No completion while unknown.
    clsValNIF w;
    w.setBooAutoFormato(true);
    w.setBooDesconocido(true);
    w.setStrValor("1234567Z");
    // With the flag down this text would become 01234567Z, as in the table of cases, and be
    // refused, since 1234567 asks for L.
    EXPECT_EQ(w.strValor(), "1234567Z");
    EXPECT_TRUE(w.booVal_Correcto());
}

TEST(ValNif, DeclaringTheNumberUnknownAnalysesAnEntityAgainAsEitherFamily)
{
    // The new analysis runs in the first mode even after strValorCIF: W with
    // digits is then a person's number.
    clsValNIF v;
    // D is the right control for the entity but not for a person's number, where 1234567 asks for
    // L. After the change of family the value stays correct thanks to the unknown flag alone.
    v.setStrValorCIF("W1234567D");
    ASSERT_TRUE(v.booPJProvisionalKwe());
    v.setBooDesconocido(true);
    EXPECT_TRUE(v.booPFProvisionalKwe());
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValNif, ChangingAutoFormatActsOnTheNextTextOnly)
{
    clsValNIF v;
    v.setStrValor("1234567Z");
    EXPECT_EQ(v.intError(), 2);
    // Turning completion on leaves the stored text and its error 2 for the missing character as
    // they were.
    v.setBooAutoFormato(true);
    EXPECT_EQ(v.strValor(), "1234567Z");
    EXPECT_EQ(v.intError(), 2);
    // The same eight characters are now completed to nine, so they differ from the stored text and
    // are analysed. Error 2 goes and the family is recognised, although Z is still the wrong
    // letter.
    v.setStrValor("1234567Z");
    EXPECT_EQ(v.strValor(), "01234567Z");
    EXPECT_EQ(v.intError(), 0);
    EXPECT_TRUE(v.booPF());
}
