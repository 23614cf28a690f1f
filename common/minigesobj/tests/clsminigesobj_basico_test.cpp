// The older build of the small object model: where it differs from the full
// build (Boolean defaults read as Boolean texts, no "SIN_DEFINIR" marker, an
// empty separator handed back as "'"), and the registration and values the
// older control manager relies on.
#include <gtest/gtest.h>

#include "common/minigesobj/clsminigesobj.h"
#include "common/testing/boxlines.h"

namespace {

using common_testing::boxesOf;
using minigesobj::clsMiniGesObj;

// Written as a template so that a missing strValorSQL makes the concept false; the same
// requires-expression on the concrete class would not compile.
template <class T>
concept GivesSqlTexts = requires(T m, qv::Collection c)
{
    m.strValorSQL(c, "", "");
};
static_assert(!GivesSqlTexts<clsMiniGesObj>, "the older build gives no SQL texts");

TEST(MiniGesObjBasico, BooleanDefaultsAreBooleanTexts)
{
    // Blank texts count as false, the words are read whatever their case, and a number is true
    // when it is not zero, so "-2" gives true. "S" and "X" are refused here.
    const struct
    {
        const char *given;
        bool accepted;
        bool value;
    } cases[] = {
        {"", true, false},    {"   ", true, false}, {"Verdadero", true, true}, {"falso", true, false},
        {"True", true, true}, {"1", true, true},    {"0", true, false},        {"-2", true, true},
        {"S", false, false},  {"X", false, false},  {"quizá", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        clsMiniGesObj m;
        m.booAgregarObjeto("OBJ", "");
        // Starts as the opposite of the expected result, so the check below fails if the step does
        // not assign it.
        bool ok = !c.accepted;
        const QStringList boxes =
            boxesOf([&] { ok = m.booAgregarPropiedad("OBJ", "booP", "", "BOO", false, c.given); });
        EXPECT_EQ(ok, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(boxes.isEmpty());
            qv::Collection values;
            ASSERT_TRUE(m.booCrearObjeto("OBJ", values));
            EXPECT_EQ(m.booValor(values, "OBJ", "booP"), c.value);
        } else {
            EXPECT_EQ(boxes, QStringList{"Agregar Propiedad | 64 | No coinciden los tipos"});
            // A refused default leaves no property behind, not even one without a default.
            EXPECT_EQ(m.colPropiedades("OBJ").count(), 0);
        }
    }
}

TEST(MiniGesObjBasico, AnEmptySeparatorBecomesAQuoteForEveryTypeAndIsHandedBack)
{
    clsMiniGesObj m;
    m.booAgregarObjeto("OBJ", "");
    for (const char *type : {"STR", "CUR", "LNG", "BOO"}) {
        SCOPED_TRACE(type);
        const QString name = QStringLiteral("P") + type;
        QString column, separator;
        // The call fills the empty texts behind both pointers: the column with the property's
        // name, the separator with the quote. The second registration below leaves both arguments
        // out and must store the same separator.
        ASSERT_TRUE(m.booAgregarPropiedad("OBJ", name, "", type, false, "", &column, &separator));
        EXPECT_EQ(separator, "'");
        EXPECT_EQ(column, name);
        EXPECT_EQ(m.strPropiedadSeparadorBD("OBJ", name), "'");
        ASSERT_TRUE(m.booAgregarPropiedad("OBJ", name + "2", "", type, false, ""));
        EXPECT_EQ(m.strPropiedadSeparadorBD("OBJ", name + "2"), "'");
    }
    // Here this text is an ordinary separator, stored and handed back unchanged.
    QString marker = "SIN_DEFINIR";
    QString column;
    ASSERT_TRUE(m.booAgregarPropiedad("OBJ", "lngMarca", "", "LNG", false, "-1", &column, &marker));
    EXPECT_EQ(m.strPropiedadSeparadorBD("OBJ", "lngMarca"), "SIN_DEFINIR");
    EXPECT_EQ(marker, "SIN_DEFINIR");
    qv::Collection values;
    m.booCrearObjeto("OBJ", values);
    EXPECT_EQ(m.lngValor(values, "OBJ", "lngMarca"), -1);
    m.lngValor(values, "OBJ", "lngMarca", 5);
    // Blanks around the object's name and another case in the property's still reach the value
    // written just above.
    EXPECT_EQ(m.lngValor(values, " obj ", "LNGMARCA"), 5);
}

} // namespace
