// The column definition in either build (this file is built once plainly and
// once with QV_CAMPOCONSULTA_GESCS): what a row of the column table loads,
// the language of its heading and of its query column, the filter value as
// SQL text and values fitted to the field's width.
#include <gtest/gtest.h>

#include "filing/gespre/clscampoconsulta.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"

#ifndef QV_CAMPOCONSULTA_GESCS
// The plain build reads its language from the filing job.
#include "filing/gespre/clsgespresentacion.h"
#endif

namespace {

using gespre::clsCampoConsulta;
using registrobas::RegistroBAS;

// Each pair is column then value, but add takes the value first and the column as its key, so the
// two are swapped here. Values are read as UTF-8, column names as Latin-1.
RegistroBAS fila(std::initializer_list<std::pair<const char *, const char *>> p_valores)
{
    RegistroBAS r;
    for (const auto &[columna, valor] : p_valores)
        r.add(QString::fromUtf8(valor), QString::fromLatin1(columna));
    return r;
}

// The stray blanks and lower case are there to be normalised: " nif " loads as NIF, " d" as D and
// "s" as true, while DES_CAS keeps its leading blank. Tests that change a row work on a copy of
// this one.
const RegistroBAS kFila = fila({{"CAMPO", " nif "},
                                {"TIPO", "str "},
                                {"LONGITUD", "1500.5"},
                                {"ALINEACION", " d"},
                                {"DES_CAS", " NIF del declarante"},
                                {"DES_EUS", "Aitortzailearen IFZ"},
                                {"VISIBLE", "s"},
                                {"ORDENABLE", "S"},
                                {"ORDEN_INICIAL", "2"},
                                {"CAMPO_TABLA_CAS", ""},
                                {"CAMPO_TABLA_EUS", ""},
                                {"TIT_CAS", "NIF"},
                                {"TIT_EUS", "IFZ"},
                                {"FORMATEO", " importe"},
                                {"ORDEN", "1"}});

class CampoTest : public ::testing::Test
{
protected:
    // A field to be loaded in the language.
    void idioma(const QString &p_strIdioma)
    {
#ifdef QV_CAMPOCONSULTA_GESCS
        // In this build the field holds its own language.
        campo.strIdioma = p_strIdioma;
#else
        trabajo->strIdioma = p_strIdioma;
        // The field is handed a plain pointer to the job. The job is declared before the field, so
        // it is destroyed after it.
        campo.objGesPresentacion = trabajo.get();
#endif
    }
    qv::testing::MessageBoxRecorder boxes;
#ifndef QV_CAMPOCONSULTA_GESCS
    std::shared_ptr<gespre::clsGesPresentacion> trabajo = std::make_shared<gespre::clsGesPresentacion>();
#endif
    clsCampoConsulta campo;
};

TEST_F(CampoTest, ARowLoadsTheFieldInTheLanguageOfTheLoading)
{
    idioma(QStringLiteral("C"));
    // A filter value set before the loading shows that booCargar clears it.
    campo.strValorSeleccion = QStringLiteral("x");
    ASSERT_TRUE(campo.booCargar(kFila));
    EXPECT_EQ(campo.strNombre, "NIF");
    EXPECT_EQ(campo.strTipo, "STR");
    // 1500.5 lies exactly between two integers and goes to the even one, 1500; rounding halves up
    // would give 1501.
    EXPECT_EQ(campo.lngLongitud, 1500) << "halves to even";
    EXPECT_EQ(campo.strAlinecion, "D");
    EXPECT_EQ(campo.lngColAlignment(), 1);
    EXPECT_EQ(campo.strDescripcion, " NIF del declarante") << "as stored";
    EXPECT_EQ(campo.strTitulo, "NIF");
    EXPECT_TRUE(campo.booVisible);
    EXPECT_EQ(campo.strValorSeleccion, "");
#ifdef QV_CAMPOCONSULTA_GESCS
    // No query columns are read: they stay as the creator leaves them.
    EXPECT_EQ(campo.strCampoTabla(), "");
#else
    EXPECT_TRUE(campo.booOrdenable);
    EXPECT_EQ(campo.intOrdenInicial, 2);
    EXPECT_EQ(campo.strFormateo, "IMPORTE");
    // Both query columns are empty in the row, so each takes the upper-cased name, NIF.
    EXPECT_EQ(campo.strCampoTablaCas, "NIF") << "empty: the field's name";
    EXPECT_EQ(campo.strCampoTablaEus, "NIF");
#endif

    // The query column follows the language at each call; the texts keep
    // that of the loading.
    campo.strCampoTablaCas = QStringLiteral("NOMBRE_CAS");
    campo.strCampoTablaEus = QStringLiteral("NOMBRE_EUS");
    EXPECT_EQ(campo.strCampoTabla(), "NOMBRE_CAS");
    // Only the language changes here, with no new loading: strCampoTabla picks the other column,
    // while strTitulo keeps the text it was loaded with.
    idioma(QStringLiteral("E"));
    EXPECT_EQ(campo.strCampoTabla(), "NOMBRE_EUS");
    EXPECT_EQ(campo.strTitulo, "NIF");

    clsCampoConsulta vasco;
#ifdef QV_CAMPOCONSULTA_GESCS
    vasco.strIdioma = QStringLiteral("");
#else
    // The job still has the language E from the last call of idioma, so none is set here.
    vasco.objGesPresentacion = trabajo.get();
#endif
    ASSERT_TRUE(vasco.booCargar(kFila));
    EXPECT_EQ(vasco.strTitulo, "IFZ") << "any language but C is Basque";
    EXPECT_EQ(vasco.strDescripcion, "Aitortzailearen IFZ");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CampoTest, AnInvisibleFieldAndAMissingColumn)
{
    idioma(QStringLiteral("C"));
    RegistroBAS r = kFila;
    // item gives access to the stored value itself, so the assignment changes the copied row and
    // leaves kFila as it was.
    r.item(QStringLiteral("VISIBLE")) = QStringLiteral("n");
    r.item(QStringLiteral("ALINEACION")) = QStringLiteral("C");
    ASSERT_TRUE(campo.booCargar(r));
    EXPECT_FALSE(campo.booVisible);
#ifdef QV_CAMPOCONSULTA_GESCS
    EXPECT_EQ(campo.strAlinecion, "C") << "this build keeps the alignment of an invisible field";
    EXPECT_EQ(campo.lngColAlignment(), 2);
#else
    // The row asks for C, but in this build an invisible field is set to I, whose grid alignment
    // is 0.
    EXPECT_EQ(campo.strAlinecion, "I");
    EXPECT_EQ(campo.lngColAlignment(), 0);
#endif

    // Two columns go missing, and the loading reports one box for each under the same title, hence
    // the two equal titles expected below.
    r.remove(QStringLiteral("TIT_CAS"));
    r.remove(QStringLiteral("LONGITUD"));
    // A fresh field is used, so that the name and description found after the failed loading
    // cannot be left over from the first one.
    clsCampoConsulta otro;
#ifdef QV_CAMPOCONSULTA_GESCS
    otro.strIdioma = QStringLiteral("C");
#else
    otro.objGesPresentacion = trabajo.get();
#endif
    EXPECT_FALSE(otro.booCargar(r));
    EXPECT_EQ(boxes.titles(), QStringList(2, QStringLiteral("Cargar Valores de Campo")));
    EXPECT_EQ(otro.strNombre, "NIF") << "the step goes on past its missing column";
    EXPECT_EQ(otro.strDescripcion, " NIF del declarante") << "the next steps run";
}

TEST_F(CampoTest, TheFilterValueIsWrittenAsSqlThatCannotBecomeSqlOfItsOwn)
{
    // A blank value becomes NULL for either type, a quote in a text is doubled, and a number is
    // trimmed and left bare. A NUM value that does not read as a number is quoted whole, so 1 OR
    // 1=1 stays one literal.
    const struct
    {
        const char *tipo, *valor, *sql;
    } casos[] = {
        {"STR", "   ", "NULL"},  {"STR", "1T", "'1T'"},     {"STR", "O'Hara", "'O''Hara'"},
        {"NUM", "2006", "2006"}, {"NUM", " 12.5 ", "12.5"}, {"NUM", "1 OR 1=1", "'1 OR 1=1'"},
        {"NUM", "", "NULL"},
    };
    for (const auto &c : casos) {
        // The same field serves every case, since strValorSQL works from the type and value as
        // they stand at the call.
        campo.strTipo = QString::fromLatin1(c.tipo);
        campo.strValorSeleccion = QString::fromLatin1(c.valor);
        EXPECT_EQ(campo.strValorSQL(), QString::fromLatin1(c.sql)) << c.tipo << " " << c.valor;
    }
    campo.strTipo = QStringLiteral("STR");
    // A null character inside the text makes the conversion fail: the result is empty and one box
    // is shown.
    campo.strValorSeleccion = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(campo.strValorSQL(), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "");
}

TEST_F(CampoTest, ValuesAreFittedToTheWidthByTheAlignment)
{
    // A value that is too long loses its right end whatever the alignment. Centring "ab" in 5
    // leaves 3 blanks, 1 before and 2 after. The value " ab " is trimmed before it is padded, so D
    // gives three blanks and "ab". An empty alignment pads like I, and a width of 0 gives an empty
    // text.
    const struct
    {
        const char *alineacion;
        qint32 ancho;
        const char *valor, *resultado;
    } casos[] = {
        {"I", 4, "abcdefg", "abcd"}, {"D", 4, "abcdefg", "abcd"}, {"C", 4, "abcdefg", "abcd"}, {"C", 5, "ab", " ab  "},
        {"D", 5, " ab ", "   ab"},   {"", 5, "ab", "ab   "},      {"X", 0, "ab", ""},
    };
    for (const auto &c : casos) {
        campo.strAlinecion = QString::fromLatin1(c.alineacion);
        campo.lngLongitud = c.ancho;
        EXPECT_EQ(campo.strValorFormateado(QString::fromLatin1(c.valor)), QString::fromLatin1(c.resultado))
            << c.alineacion << " " << c.ancho << " " << c.valor;
    }
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
