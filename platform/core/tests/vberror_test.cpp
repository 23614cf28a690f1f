// The table of the language's failures: each number has one text, the same
// through its named failure, its number and a trapped step of any kind.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/core/trap.h"
#include "platform/testing/failures.h"
#include "platform/testing/printers.h"

namespace {

using qv::Failure;
using qv::VbError;
using qv::testing::failureOf;

// Each text is reached in four ways: the named failure, textOf, of, and a VbError built from the
// Failure code. All must agree.
TEST(Failures, EachNumberHasOneTextWhicheverWayItIsRaised)
{
    struct Case
    {
        VbError named;
        const char *text;
    };
    const Case cases[] = {
        {VbError::invalidCall(), "Llamada a procedimiento o argumento no válidos"},
        {VbError::outOfMemory(), "Memoria insuficiente"},
        {VbError::internalError(), "Error interno"},
        {VbError::invalidPropertyValue(), "El valor de la propiedad no es válido"},
        {VbError::duplicateKey(), "Esta clave ya está asociada con un elemento de esta colección"},
        {VbError::itemNotFound(), "Elemento no encontrado en esta colección."},
    };
    for (const Case &c : cases) {
        // Adds the number to the report of any check that fails in this pass, since the checks
        // themselves do not name the row.
        SCOPED_TRACE(c.named.number());
        EXPECT_EQ(c.named.description(), QString::fromUtf8(c.text));
        EXPECT_EQ(VbError::textOf(c.named.number()), c.named.description());
        EXPECT_EQ(VbError::of(c.named.number()).description(), c.named.description());
        EXPECT_EQ(VbError(Failure(c.named.number())).description(), c.named.description());
    }
    // A number outside the table has no text, yet of() keeps the number instead of replacing it.
    EXPECT_EQ(VbError::textOf(0), "");
    EXPECT_EQ(VbError::textOf(1234), "");
    EXPECT_EQ(VbError::of(1234).number(), 1234);
}

TEST(Failures, ADetailFollowsTheTextAndASentenceKeepsItsStopLast)
{
    // The table's text ends in a full stop, so the detail goes before it; "Error interno" has none
    // and the detail is simply appended.
    EXPECT_EQ(VbError::itemNotFound("DES_CAS").description(), "Elemento no encontrado en esta colección: DES_CAS.");
    EXPECT_EQ(VbError::internalError("vector::at").description(), "Error interno: vector::at");
    EXPECT_EQ(VbError::internalError("vector::at").number(), 51);
}

TEST(Failures, AStepThatThrowsAnythingFailsWithTheTablesText)
{
    // The results match currentFailure in trap.h. There bad_alloc must be caught before
    // std::exception, its base, or it would come out as 51 instead of 7.
    const VbError memory = failureOf([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.number(), 7);
    EXPECT_EQ(memory.description(), VbError::outOfMemory().description());
    // Any other standard exception becomes an internal error with what() as its detail.
    const VbError standard = failureOf([] { throw std::out_of_range("fuera"); });
    EXPECT_EQ(standard.number(), 51);
    EXPECT_EQ(standard.description(), "Error interno: fuera");
    // A thrown int carries no message, so the text stays without a detail.
    const VbError other = failureOf([] { throw 42; });
    EXPECT_EQ(other.number(), 51);
    EXPECT_EQ(other.description(), VbError::internalError().description());
    // A VbError passes through with its own number and is not wrapped as an internal error.
    EXPECT_EQ(failureOf([] { throw VbError::itemNotFound(); }).number(), 3265);
}

} // namespace
