// The filing file's format: the rows of the format table read into element
// definitions by section, in ORDEN order, and the groups a section's
// elements are written in.
#include <gtest/gtest.h>

#include "platform/testing/collections.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/gesximg/tests/xmlfixture.h"

using gesximg::clsCampo_XML;
using gesximg::clsGestor_XML;
using namespace gesximg_tests;

namespace {

// The base class supplies the test databases and the record of message boxes that the tests
// compare.
class Formato : public qv::testing::DatabaseTest
{
protected:
    gesdllext_testing::Carpetas carpetas;
};

// Keeps the list's order, so a comparison checks the order of the elements as well as their names.
QStringList nombres(const gesximg::ListaCampos &campos)
{
    QStringList n;
    for (const auto &c : campos)
        n << c->strNombre;
    return n;
}

} // namespace

TEST_F(Formato, EachRowIsAnElementOfItsSectionReadAsTheTableSays)
{
    // The rows carry blanks and mixed case, and HASH with ORDEN 3 stands before APLICACION with 1,
    // so the expectations show that names are trimmed and put in capitals and that ORDEN, not the
    // row's place, decides.
    const QString db =
        databaseFile("REF.MDB", formato({{" rc ", 3, " hash "},
                                         {"RC", 1, "aplicacion", "", " QVM84706 "},
                                         {"", 5, "SUELTO"},
                                         {"RI", 10, "nif", " 12abc", "", " s ", "n", "", "", " n "},
                                         {"RI", 11, "nombre", "", "v", "", "", " tabla1 ", "00", "", " S "},
                                         {"RI", 12, "otro", "x", "", "N", "S", "", "", "s", "x"}}));
    clsGestor_XML g;
    ASSERT_TRUE(g.booCargarFormato(qv::store::Database::open(db, qv::store::OpenFlag::ReadOnly), "MI_FORMATO_XML"))
        << boxes.prompts().join('|').toStdString();
    // Rows without a section are read and dropped.
    EXPECT_EQ(qv::testing::keysOf(g.colFormato()), (QStringList{"RC", "RI"}));
    EXPECT_EQ(nombres(*g.colFormato().item("RC")), (QStringList{"APLICACION", "HASH"}));
    const auto &ri = *g.colFormato().item("RI");
    EXPECT_EQ(nombres(ri), (QStringList{"NIF", "NOMBRE", "OTRO"}));
    EXPECT_EQ(g.colFormato().item("RC")->item(1)->strVDefecto, "QVM84706");
    // The leading digits count: " 12abc" gives 12, while the "x" of the third row gives 0.
    EXPECT_EQ(ri.item(1)->lngContador, 12);
    EXPECT_TRUE(ri.item(1)->booTratable);
    EXPECT_FALSE(ri.item(1)->booImprimible);
    EXPECT_FALSE(ri.item(1)->booGenerable);
    EXPECT_EQ(ri.item(2)->strVDefecto, "v") << "the value keeps its case";
    EXPECT_EQ(ri.item(2)->strTabla, "TABLA1");
    EXPECT_TRUE(ri.item(2)->booCampoTabla());
    EXPECT_TRUE(ri.item(2)->booBiling);
    // An empty cell leaves an element generable, and only the "n" of the first row takes that
    // away. booBiling works the other way round: it needs an "S", and neither an empty cell nor
    // "x" will do.
    EXPECT_TRUE(ri.item(2)->booGenerable);
    EXPECT_EQ(ri.item(3)->lngContador, 0);
    EXPECT_TRUE(ri.item(3)->booGenerable);
    EXPECT_FALSE(ri.item(3)->booBiling);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Formato, ASectionWhoseRowsComeBackLaterLosesItsSecondRun)
{
    // By ORDEN the sections run R0, RI, R0, RC. The second run of R0 is refused with a box and
    // makes the result false, yet loading goes on: RC is there at the end and only C is lost.
    const QString db =
        databaseFile("REF.MDB", formato({{"R0", 1, "A"}, {"RI", 2, "B"}, {"R0", 3, "C"}, {"RC", 4, "D"}}));
    clsGestor_XML g;
    EXPECT_FALSE(g.booCargarFormato(qv::store::Database::open(db, qv::store::OpenFlag::ReadOnly), "MI_FORMATO_XML"));
    EXPECT_EQ(qv::testing::keysOf(g.colFormato()), (QStringList{"R0", "RI", "RC"}));
    EXPECT_EQ(nombres(*g.colFormato().item("R0")), QStringList{"A"});
    EXPECT_EQ(boxes.titles(), QStringList{"booCargarFormato"});

    // An empty table loads nothing and succeeds; a missing one fails.
    boxes.clear();
    // The same generator loads again, so the count of 0 also shows that a load drops what the one
    // before it left.
    const QString vacia = databaseFile("VACIA.MDB", kTablaFormato);
    EXPECT_TRUE(g.booCargarFormato(qv::store::Database::open(vacia, qv::store::OpenFlag::ReadOnly), "MI_FORMATO_XML"));
    EXPECT_EQ(g.colFormato().count(), 0);
    EXPECT_FALSE(g.booCargarFormato(qv::store::Database::open(vacia, qv::store::OpenFlag::ReadOnly), "NO_HAY"));
    EXPECT_EQ(boxes.prompts().last(), "Error al cargar el formato XML.");
}

TEST_F(Formato, TwoTablesInASectionGiveTwoGroupsInTheOrderOfTheirFirstElements)
{
    // The key is SEC_COMUN for elements without a table and SEC_COMUN_ plus the table for the
    // others. D joins A in T2 although B and C came between, and a group's place is fixed by its
    // first element.
    gesximg::ListaGrupos grupos;
    auto campo = [](const char *nombre, const char *tabla) {
        auto c = std::make_shared<clsCampo_XML>();
        c->strNombre = nombre;
        c->strTabla = tabla;
        return c;
    };
    for (auto c : {campo("A", "T2"), campo("B", ""), campo("C", "T1"), campo("D", "T2"), campo("E", "")})
        clsGestor_XML::AgregarCampo(grupos, c);
    EXPECT_EQ(qv::testing::keysOf(grupos), (QStringList{"SEC_COMUN_T2", "SEC_COMUN", "SEC_COMUN_T1"}));
    EXPECT_EQ(nombres(grupos.item("SEC_COMUN_T2").CAMPOS), (QStringList{"A", "D"}));
    EXPECT_EQ(grupos.item("SEC_COMUN_T2").TABLA, "T2");
    EXPECT_EQ(nombres(grupos.item("SEC_COMUN").CAMPOS), (QStringList{"B", "E"}));
    EXPECT_EQ(grupos.item("SEC_COMUN").TABLA, "");
}

TEST_F(Formato, TheOperationsGenerationDoesNotCall)
{
    qv::KeyedCollection<QString> partes;
    // The text splits into four parts, the last one empty, and five are asked for: the fifth is
    // filled with an empty text. Trimming takes tabs and line ends as well as blanks.
    ASSERT_TRUE(clsGestor_XML::DescomponerRegistro(" a |b\t| c\r\n|", partes, "|", 5));
    EXPECT_EQ(QStringList(partes.begin(), partes.end()), (QStringList{"a", "b", "c", "", ""}));

    auto objetos = qv::newCollection();
    auto dec = qv::newCollection();
    // A value is reached in two steps: strObjeto picks this collection by its key DEC847, and
    // strPropiedad the entry in it.
    dec->add(QStringLiteral(" 123456 "), "IMPORTE");
    dec->add(QStringLiteral("0"), "CERO");
    dec->add(QStringLiteral("  Texto largo  "), "TEXTO");
    dec->add(QStringLiteral("42"), "CODIGO");
    objetos->add(qv::Variant(dec), "DEC847");
    auto campo = [](const char *propiedad, const char *tipo, qint32 longitud) {
        clsCampo_XML c;
        c.strObjeto = "DEC847";
        c.strPropiedad = propiedad;
        c.strFTO_XML = tipo;
        c.lngLongitud = longitud;
        return c;
    };
    // CUR takes the last two digits as decimals, so 123456 becomes 1.234,56, and a zero gives an
    // empty text. NUM leaves the digits alone.
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("IMPORTE", "CUR", 0)), "1.234,56");
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("CERO", "CUR", 0)), "");
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("IMPORTE", "NUM", 0)), "123456");
    // COD fills up with zeros on the left to lngLongitud: 42 in 5 places is 00042.
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("CODIGO", "COD", 5)), "00042");
    // Trimmed before and after the cut: six characters of "Texto largo" are "Texto " with a blank,
    // which goes too. An unknown type is only trimmed, and its length is not applied.
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("TEXTO", "STR", 6)), "Texto");
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("TEXTO", "OTRO", 6)), "Texto largo");
    EXPECT_EQ(boxes.count(), 0);
    // An unknown property gives an empty text and one box, the first of this test.
    EXPECT_EQ(clsGestor_XML::strFormatearValorXML(*objetos, campo("NO_HAY", "STR", 6)), "");
    EXPECT_EQ(boxes.titles(), QStringList{"Formatear valor XML"});
}
