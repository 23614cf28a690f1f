// A print field: its definition from a row, the fitting of its value to its
// length and alignment, placeholders printed whole, and its test value.
#include <gtest/gtest.h>

#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/b_impresion.h"
#include "printing/gesiimg/clscampoimpresion.h"
#include "printing/gesiimg/clsdocumentoimpresion.h"

namespace gesiimg {
namespace {

using namespace b_impresion;

// Builds a row holding all eleven columns that the field tests draw on, each empty at first, and
// then overwrites those given. A test therefore names only the columns it cares about, and a box
// it counts comes from a value and not from a missing column.
RegistroBAS fila(std::initializer_list<std::pair<const char *, const char *>> columnas)
{
    RegistroBAS r;
    // add takes the value first and the column name second.
    for (const char *c :
         {"PX", "PY", "CONTADORPARTIDA", "NUM", "TIPO", "ALINEACION", "VITAL", "TABLA", "TAG", "LST_ID", "LST_TIPO"})
        r.add(QString(), QString::fromLatin1(c));
    for (const auto &[columna, valor] : columnas)
        r.item(QString::fromLatin1(columna)) = QString::fromUtf8(valor);
    return r;
}

TEST(CampoImpresion, ARowGivesTheFieldItsTypeAlignmentAndNumbers)
{
    qv::testing::MessageBoxRecorder boxes;
    struct Caso
    {
        const char *tipo, *alineacion, *px;
        const char16_t *strTipo, *strAlineacion;
        qint32 lngPx;
        bool valido;
    };
    // PX is rounded half to even (1500.5 gives 1500, 1501.5 gives 1502), is read up to the first
    // character that is no digit (" 12abc" gives 12) and is 0 when empty. Alignment "R" or empty
    // becomes I. The unknown type "X" fails with one box, yet the field is still filled, as TXT
    // with its own alignment and PX.
    const Caso casos[] = {
        {"%", "d", "1500.5", u"NUM", u"D", 1500, true}, {"$", "C", "1501.5", u"IMP", u"C", 1502, true},
        {"b", "R", "", u"BMP", u"I", 0, true},          {"q", "", " 12abc", u"NUM", u"I", 12, true},
        {"T", " i ", "7", u"TXT", u"I", 7, true},       {"X", "D", "1", u"TXT", u"D", 1, false},
    };
    for (const Caso &c : casos) {
        clsCampoImpresion campo;
        boxes.clear();
        const RegistroBAS r = fila({{"TIPO", c.tipo}, {"ALINEACION", c.alineacion}, {"PX", c.px}});
        EXPECT_EQ(campo.booAsignarPropiedades(&r, false), c.valido) << c.tipo;
        EXPECT_EQ(campo.strTipo, c.strTipo) << c.tipo;
        EXPECT_EQ(campo.strAlineacion, c.strAlineacion) << c.tipo;
        EXPECT_EQ(campo.lngPx, c.lngPx) << c.tipo;
        EXPECT_EQ(boxes.count(), c.valido ? 0 : 1) << c.tipo;
    }
    // A missing column fails the fill unless it is quiet; TIPO always does.
    RegistroBAS corta;
    corta.add(QStringLiteral("T"), QStringLiteral("TIPO"));
    clsCampoImpresion campo;
    boxes.clear();
    EXPECT_FALSE(campo.booAsignarPropiedades(&corta, false));
    // One box for each of the eleven columns except TIPO, the only one this row has: the fill goes
    // on after a missing column instead of stopping at the first.
    EXPECT_EQ(boxes.titles(), QStringList(10, QStringLiteral("Asignar Propiedades")));
    boxes.clear();
    EXPECT_TRUE(campo.booAsignarPropiedades(&corta, true));
    EXPECT_EQ(boxes.count(), 0);
    // Quiet mode excuses missing columns, not a missing row.
    EXPECT_FALSE(campo.booAsignarPropiedades(nullptr, true));
    // VITAL "N" alone is not vital.
    for (const auto &[vital, esVital] : {std::pair{"N", false}, std::pair{"", true}, std::pair{"S", true}}) {
        const RegistroBAS r = fila({{"TIPO", "T"}, {"VITAL", vital}});
        // The same field is filled again each time, so the empty VITAL after "N" also shows that a
        // fill replaces the earlier flag.
        campo.booAsignarPropiedades(&r, false);
        EXPECT_EQ(campo.booVital(), esVital) << vital;
    }
}

TEST(CampoImpresion, AValueIsFittedToTheFieldsLengthByItsAlignment)
{
    qv::testing::MessageBoxRecorder boxes;
    struct Caso
    {
        const char *alineacion;
        const char *tipo;
        qint32 longitud;
        const char16_t *valor, *ajustado;
    };
    const Caso casos[] = {
        {"D", "T", 4, u"123456", u"3456"},
        {"I", "T", 4, u"123456", u"1234"},
        {"C", "T", 4, u"123456", u"1234"},
        {"C", "T", 7, u"AB", u"   AB  "},
        {"I", "T", 5, u"", u"     "},
        {"D", "T", 0, u"abc", u""},
        {"I", "T", 4, u"($0003$NOMBRE$)", u"($0003$NOMBRE$)"},
        {"I", "T", 4, u" ($0003$nombre$) ", u" ($0"},
        {"I", "T", 4, u"($0003$nombre$)", u"($0003$NOMBRE$)"},
        {"I", "T", 4, u"($$X$)", u"($$X"},
        {"I", "T", 4, u"($12X$)", u"($12"},
        {"I", "T", 4, u"($123$)", u"($12"},
        {"I", "B", 4, u"/ruta/larga/codigo.bmp", u"/ruta/larga/codigo.bmp"},
    };
    for (const Caso &c : casos) {
        clsCampoImpresion campo;
        const RegistroBAS r =
            fila({{"TIPO", c.tipo}, {"ALINEACION", c.alineacion}, {"NUM", QByteArray::number(c.longitud).constData()}});
        ASSERT_TRUE(campo.booAsignarPropiedades(&r, false));
        EXPECT_EQ(campo.strAjustarValorImpresion(QString::fromUtf16(c.valor)), QString::fromUtf16(c.ajustado))
            << QString::fromUtf16(c.valor).toStdString();
    }
    // A length beyond 32767 cannot fit: the value stays as it is.
    clsCampoImpresion largo;
    largo.lngLongitud = 40000;
    EXPECT_EQ(largo.strAjustarValorImpresion(QStringLiteral("abc")), u"abc");
    // The single title covers the whole test, so none of the table's cases showed a box.
    EXPECT_EQ(boxes.titles(), QStringList{"strAjustarValorImpresion"});
}

TEST(CampoImpresion, TheFittingProceduresCutOrPadWithBlanks)
{
    qv::testing::MessageBoxRecorder boxes;
    // An odd number of blanks is split so that the left side gets the odd half: 7 blanks give 3
    // and 4, 5 give 3 and 2, 1 gives 1 and 0. This matches a start column, counted from 1, rounded
    // half to even: (10 - 3) / 2 + 1 = 4.5 becomes 4, which leaves 3 blanks before the text.
    EXPECT_EQ(strAlinearCentro(QStringLiteral("abc"), 10), u"   abc    ");
    EXPECT_EQ(strAlinearCentro(QStringLiteral("abc"), 8), u"   abc  ");
    EXPECT_EQ(strAlinearCentro(QStringLiteral("abc"), 4), u" abc");
    EXPECT_EQ(strAlinearCentro(QStringLiteral("abc"), 2), u"ab");
    EXPECT_EQ(strAlinearDerecha(QStringLiteral("abcdefghijkl"), 10), u"cdefghijkl");
    EXPECT_EQ(strAlinearIzquierda(QStringLiteral("abcdefghijkl"), 10), u"abcdefghij");
    // Length 0 empties the text, while a negative length returns it unchanged.
    for (auto f : {strAlinearCentro, strAlinearDerecha, strAlinearIzquierda}) {
        EXPECT_EQ(f(QStringLiteral("abc"), 0), u"");
        EXPECT_EQ(f(QStringLiteral("abc"), -1), u"abc");
    }
    EXPECT_EQ(strAlinear(QStringLiteral(" d "), QStringLiteral("ab"), 4), u"  ab");
    EXPECT_EQ(strAlinear(QStringLiteral("c"), QStringLiteral("ab"), 5), u" ab  ");
    EXPECT_EQ(strAlinear(QStringLiteral("I"), QStringLiteral("ab"), 3), u"ab ");
    // An empty or unknown alignment gives "" without a box. strAlinear has no fallback to I,
    // unlike the fill of a field, which turns "R" into I.
    EXPECT_EQ(strAlinear(QString(), QStringLiteral("ab"), 3), u"");
    EXPECT_EQ(strAlinear(QStringLiteral("R"), QStringLiteral("ab"), 3), u"");
    EXPECT_EQ(boxes.count(), 0);
    // One past the 32767 limit: the result is "" with a box, whereas strAjustarValorImpresion
    // hands back the value itself.
    EXPECT_EQ(strAlinear(QStringLiteral("D"), QStringLiteral("ab"), 32768), u"");
    EXPECT_EQ(boxes.titles(), QStringList{"Alinear"});
}

TEST(CampoImpresion, TheTestValueIsTheCounterFilledWithX)
{
    const auto prueba = [](qint32 contador, qint32 longitud) {
        clsCampoImpresion campo;
        campo.lngContador = contador;
        campo.lngLongitud = longitud;
        return campo.StrDatoPrueba();
    };
    EXPECT_EQ(prueba(123, 3), u"123");
    // A counter with more digits than the length is not cut to "12": the whole field becomes X, so
    // the digits shown are always the complete counter.
    EXPECT_EQ(prueba(123, 2), u"XX");
    EXPECT_EQ(prueba(123, 6), u"123XXX");
    EXPECT_EQ(prueba(7, 5), u"7XXXX");
    EXPECT_EQ(prueba(123, 0), u"");
}

TEST(DocumentoImpresion, TheMarksOfADocumentAreItsRegisteredNames)
{
    qv::testing::MessageBoxRecorder boxes;
    RegistroBAS r;
    r.add(QStringLiteral(" d1 "), QStringLiteral("ID_DOCUMENTO"));
    r.add(QStringLiteral(" Uno "), QStringLiteral("DESCRIPCION"));
    r.add(QStringLiteral("net, cop"), QStringLiteral("MARCAS"));
    clsDocumentoImpresion documento;
    EXPECT_FALSE(documento.booMarcaRegistrada(QStringLiteral("NET")));
    // Before the first fill there is no collection at all, and asking for a mark is simply false,
    // without a box.
    EXPECT_FALSE(documento.colMarcasRegistradas());
    ASSERT_TRUE(documento.booAsignarPopiedades(r));
    // The code is trimmed and upper-cased; the description is only trimmed.
    EXPECT_EQ(documento.strCodigo, u"D1");
    EXPECT_EQ(documento.strDescripcion, u"Uno");
    // "net, cop" is split at the comma into two marks, looked up by trimmed name in any case and
    // as a whole, so "NETO" does not match "NET".
    EXPECT_EQ(documento.colMarcasRegistradas()->count(), 2);
    EXPECT_TRUE(documento.booMarcaRegistrada(QStringLiteral(" net ")));
    EXPECT_FALSE(documento.booMarcaRegistrada(QStringLiteral("NETO")));
    // A row without MARCAS fills the rest, registers nothing and fails.
    r.remove(QStringLiteral("MARCAS"));
    EXPECT_FALSE(documento.booAsignarPopiedades(r));
    EXPECT_EQ(documento.strCodigo, u"D1");
    // The failed fill leaves an empty collection, not a null one, and the marks of the earlier row
    // are gone.
    EXPECT_TRUE(documento.colMarcasRegistradas()->isEmpty());
    EXPECT_EQ(boxes.titles(), QStringList{"booAsignarPopiedades"});
}

} // namespace
} // namespace gesiimg
