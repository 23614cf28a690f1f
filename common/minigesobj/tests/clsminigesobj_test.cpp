// The full build of the small object model: registration and its defaults,
// separators and columns; values created, read and written under the type
// check; SQL texts; possible values; the mandatory check and its errors; and
// the boxes each failure shows, with their exact texts and titles.
#include <gtest/gtest.h>

#include "common/minigesobj/clsminigesobj.h"
#include "common/testing/boxlines.h"
#include "platform/core/librarytitle.h"
#include "platform/core/vb.h"
#include "platform/testing/collections.h"

namespace {

using common_testing::boxes;
using common_testing::boxesOf;
using common_testing::line;
using minigesobj::clsMiniGesObj;
using qv::Variant;
using qv::testing::keysOf;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// Title of the boxes that explain a failure in the class's own words. A box for a trapped run-time
// error carries the name of the failing step instead, so one failure can show both, the trapped
// error first.
const QString kApp = qv::libraryTitle();

// Keys and values, for comparing two sets of values.
QStringList entriesOf(const qv::Collection &c)
{
    QStringList out;
    // Positions start at 1. The order of the entries is part of the result, so two sets with equal
    // values in another order compare as different.
    for (qsizetype i = 1; i <= c.count(); ++i)
        out << c.key(i) + "=" + qv::vb::CStr(c.item(i));
    return out;
}

// An object "PERSONA" with a property of each type.
struct Persona : clsMiniGesObj
{
    // The order of registration matters: tests below reach these properties by position, 2 being
    // lngEdad, 3 booActivo and 5 strNota. The first three are mandatory and the last two are not,
    // which the mandatory check relies on. The blanks around "Nombre" are there to be trimmed from
    // the description.
    Persona()
    {
        booAgregarObjeto("Persona", "Una persona", "PERSONAS");
        booAgregarPropiedad("PERSONA", "strNombre", " Nombre ", strTipoString(), true, "");
        booAgregarPropiedad("PERSONA", "lngEdad", "Edad", strTipoLong(), true, "0");
        booAgregarPropiedad("PERSONA", "booActivo", "Activo", strTipoBoolean(), true, "N");
        booAgregarPropiedad("PERSONA", "curSaldo", "Saldo", strTipoCurrency(), false, "");
        booAgregarPropiedad("PERSONA", "strNota", "Nota", strTipoString(), false, "");
    }
};

TEST(MiniGesObjRegistration, ANameRegisteredTwiceFailsAndKeepsTheFirstDefinition)
{
    clsMiniGesObj m;
    EXPECT_TRUE(m.booAgregarObjeto("obj1", "primero", "TABLA1"));
    qv::testing::MessageBoxRecorder r;
    // Names are compared trimmed and without regard to case, so " OBJ1 " is the same key as
    // "obj1".
    EXPECT_FALSE(m.booAgregarObjeto(" OBJ1 ", "segundo", "TABLA2"));
    EXPECT_EQ(boxes(r), QStringList{line("Agregar Objeto", qv::vbInformation,
                                         "Esta clave ya está asociada con un elemento de esta colección")});
    // The first table is still there: the failed call must not overwrite part of the definition.
    EXPECT_EQ(m.strObjetoTabla("obj1"), "TABLA1");
    EXPECT_TRUE(m.booAgregarObjeto("OBJ2", "sin tabla"));
    EXPECT_EQ(m.strObjetoTabla("Obj2"), "");
}

TEST(MiniGesObjRegistration, APropertyNeedsItsObjectAndOneOfTheFourTypes)
{
    clsMiniGesObj m;
    m.booAgregarObjeto("OBJ", "");
    bool ok = true;
    // Looking up the missing object raises the first box; the second explains it, with both names
    // already trimmed and upper-cased.
    EXPECT_EQ(
        boxesOf([&] { ok = m.booAgregarPropiedad(" nada ", " prop ", "", "STR", false, ""); }),
        (QStringList{
            line("Agregar Propiedad", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
            line(kApp, qv::vbInformation, "Antes de agregar la propiedad 'PROP', debe crear el objeto 'NADA'.")}));
    EXPECT_FALSE(ok);
    // An unknown type is found by comparison, not by a failing lookup, so there is a single box.
    // The type is trimmed and upper-cased before it is compared, which is why " lng " is accepted
    // below.
    EXPECT_EQ(boxesOf([&] { ok = m.booAgregarPropiedad("OBJ", "fecha", "", " dat ", false, ""); }),
              QStringList{line(kApp, qv::vbInformation, "La propiedad 'FECHA' tiene un tipo desconocido: 'DAT'.")});
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m.booAgregarPropiedad("obj", "lngNumero", "", " lng ", false, ""));
    EXPECT_EQ(m.strPropiedadTipo("OBJ", "LNGNUMERO"), "LNG");
    // The upper-casing must cover letters outside ASCII too: "strAño" is stored as "STRAÑO" and
    // found again as "straño".
    EXPECT_TRUE(m.booAgregarPropiedad(" obj", " strAño ", "", "STR", false, ""));
    EXPECT_EQ(m.colPropiedades("OBJ").item(2), "STRAÑO");
    qv::Collection values;
    m.booCrearObjeto("obj ", values);
    m.strValor(values, "OBJ", "straño", "x");
    EXPECT_EQ(m.strValor(values, " Obj ", " STRAÑO"), "x");
    // Creating the values a second time must not touch the definition, which still lists two
    // properties.
    m.booCrearObjeto("OBJ", values);
    EXPECT_EQ(m.colPropiedades("OBJ").count(), 2);
    // A name taken fails and leaves the object as it was.
    EXPECT_EQ(boxesOf([&] { ok = m.booAgregarPropiedad("OBJ", "LNGNUMERO", "otra", "STR", true, "x"); }),
              QStringList{line("Agregar Propiedad", qv::vbInformation,
                               "Esta clave ya está asociada con un elemento de esta colección")});
    EXPECT_FALSE(ok);
    // The refused call asked for "STR"; the type stays "LNG", so nothing of the second definition
    // was taken.
    EXPECT_EQ(m.strPropiedadTipo("OBJ", "lngNumero"), "LNG");
    EXPECT_EQ(m.colPropiedades("OBJ").count(), 2);
}

TEST(MiniGesObjRegistration, DefaultsAreStoredInTheirTypesFromTheirTexts)
{
    struct Case
    {
        const char *type;
        const char *given;
        bool accepted;
        const char *stored; // as strPropiedadValorDefecto gives it
    };
    // A Boolean default is true for "S" or "X", trimmed and in either case; the other texts here
    // give false without an error, even "Verdadero" and "1". In numbers the dot groups and the
    // comma is the decimal sign, so "1.234,5" is kept as 1234.5 and read back as "1234,5". Blank
    // numbers become 0, and a String keeps its blanks.
    const Case cases[] = {
        {"BOO", "s", true, "Verdadero"},
        {"BOO", " x ", true, "Verdadero"},
        {"BOO", "N", true, "Falso"},
        {"BOO", "", true, "Falso"},
        {"BOO", "Verdadero", true, "Falso"},
        {"BOO", "True", true, "Falso"},
        {"BOO", "1", true, "Falso"},
        {"CUR", "", true, "0"},
        {"CUR", "   ", true, "0"},
        {"CUR", "1.234,5", true, "1234,5"},
        {"CUR", "abc", false, ""},
        {"LNG", " 7 ", true, "7"},
        {"LNG", "2,5", true, "2"},
        /* halves to even */ {"LNG", "3,5", true, "4"},
        {"LNG", "abc", false, ""},
        {"LNG", "", true, "0"},
        {"STR", "  con blancos ", true, "  con blancos "},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.given + "'");
        // A new model for each case, so the count of 0 after a refused default speaks for that
        // case alone.
        clsMiniGesObj m;
        m.booAgregarObjeto("OBJ", "");
        const QString name = QStringLiteral("P%1").arg(++n);
        qv::testing::MessageBoxRecorder r;
        EXPECT_EQ(m.booAgregarPropiedad("OBJ", name, "", c.type, false, c.given), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(r.count(), 0);
            EXPECT_EQ(m.strPropiedadValorDefecto("OBJ", name), c.stored);
        } else {
            EXPECT_EQ(boxes(r), QStringList{line("Agregar Propiedad", qv::vbInformation, "No coinciden los tipos")});
            EXPECT_EQ(m.colPropiedades("OBJ").count(), 0);
        }
    }
}

TEST(MiniGesObjRegistration, SeparatorsAndColumnsLeftOutTakeTheirDefaults)
{
    clsMiniGesObj m;
    m.booAgregarObjeto("OBJ", "");
    const struct
    {
        const char *name;
        const char *type;
        // A null pointer makes the loop drop the argument, so the type decides: a quote for STR
        // and BOO, nothing for CUR and LNG. An empty text is a given separator and is stored as it
        // is, which case "E" tells apart from case "A".
        const char *separator; // nullptr: left out
        const char *stored;
    } cases[] = {
        {"A", "STR", nullptr, "'"}, {"B", "BOO", nullptr, "'"}, {"C", "CUR", nullptr, ""}, {"D", "LNG", nullptr, ""},
        {"E", "STR", "", ""},       {"F", "LNG", "#", "#"},     {"G", "BOO", "\"", "\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that it is empty for each case; a name left from the case
        // before would be taken as a given column.
        QString column;
        if (c.separator)
            ASSERT_TRUE(m.booAgregarPropiedad("OBJ", c.name, "", c.type, false, "", &column, c.separator));
        else
            ASSERT_TRUE(m.booAgregarPropiedad("OBJ", c.name, "", c.type, false, "", &column));
        EXPECT_EQ(m.strPropiedadSeparadorBD("OBJ", c.name), c.stored);
        EXPECT_EQ(column, c.name); // an empty column receives the property's name
    }
    // With no column argument at all, the stored column is still the property's name, trimmed and
    // upper-cased.
    m.booAgregarPropiedad(" obj ", " campo ", "", "STR", false, "");
    EXPECT_EQ(m.strPropiedadCampoBD("OBJ", "CAMPO"), "CAMPO");
    // A column that is not empty is stored as given and the caller's text stays as it was.
    QString given = "COLUMNA_X";
    m.booAgregarPropiedad("OBJ", "otro", "", "STR", false, "", &given);
    EXPECT_EQ(m.strPropiedadCampoBD("OBJ", "OTRO"), "COLUMNA_X");
    EXPECT_EQ(given, "COLUMNA_X");
}

TEST(MiniGesObjDefinitions, ReadersGiveOneEntryOrTheEmptyResultAfterTheirBox)
{
    Persona m;
    // A property can be named by its position, counted from 1, or by its key.
    EXPECT_EQ(m.strPropiedadDescripcion("PERSONA", 2), "Edad");
    EXPECT_EQ(m.strPropiedadDescripcion("persona", "strnombre"), "Nombre");
    // The answer is a text, not a bool, which leaves the empty text free to mean that the lookup
    // failed.
    EXPECT_EQ(m.booPropiedadObligatorio("PERSONA", "booActivo"), "Verdadero");
    EXPECT_EQ(m.booPropiedadObligatorio("PERSONA", "strNota"), "Falso");
    EXPECT_EQ(m.strPropiedadValorDefecto("PERSONA", 3), "Falso");
    EXPECT_EQ(m.colPropiedades("PERSONA").item(5), "STRNOTA");
    struct Case
    {
        std::function<QString()> read;
        const char *title;
    };
    // Position 6 is one past the last property. The second case fails because of its leading
    // blank: this reader ignores case but does not trim the object's name, unlike booCrearObjeto,
    // which accepts " persona ".
    const Case cases[] = {
        {[&] { return m.strPropiedadDescripcion("PERSONA", 6); }, "Descripción de Propiedad"},
        {[&] { return m.strPropiedadDescripcion(" PERSONA", "strNombre"); }, "Descripción de Propiedad"},
        {[&] { return m.strPropiedadValorDefecto("PERSONA", "nada"); }, "Valor por defecto de Propiedad"},
        {[&] { return m.strPropiedadCampoBD("NADA", "strNombre"); }, "Campo BD de Propiedad"},
        {[&] { return m.strPropiedadSeparadorBD("PERSONA", "nada"); }, "Separador BD de Propiedad"},
        {[&] { return m.booPropiedadObligatorio("PERSONA", "nada"); }, "Obligatoriedad de la propiedad"},
        {[&] { return m.strPropiedadTipo("PERSONA", "nada"); }, "Tipo de Propiedad"},
        {[&] { return m.strObjetoTabla("NADA"); }, "Tabla del objeto"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        qv::testing::MessageBoxRecorder r;
        EXPECT_EQ(c.read(), "");
        // Asserted before last() is read, since without a box there would be nothing to look at.
        ASSERT_EQ(r.count(), 1);
        EXPECT_EQ(r.last().title, c.title);
        EXPECT_EQ(r.last().style, qv::vbInformation);
    }
    qv::testing::MessageBoxRecorder r;
    // An unknown object gives an empty collection, which callers can loop over, after two boxes
    // with the same title. An unknown property gives a null pointer for its possible values, which
    // callers must test before use.
    EXPECT_EQ(m.colPropiedades("NADA").count(), 0);
    EXPECT_EQ(r.titles(), (QStringList{"Obtener colPropiedades", "Obtener colPropiedades"}));
    EXPECT_EQ(m.colValoresPosibles("PERSONA", "nada"), nullptr);
}

TEST(MiniGesObjValues, AreCreatedWithTheDefaultsInDefinitionOrder)
{
    Persona m;
    qv::Collection values;
    // An entry left from earlier use, to show that creating an object empties the collection
    // before filling it.
    values.add(Variant("viejo"), "OTRO");
    ASSERT_TRUE(m.booCrearObjeto(" persona ", values));
    EXPECT_EQ(keysOf(values), (QStringList{"STRNOMBRE", "LNGEDAD", "BOOACTIVO", "CURSALDO", "STRNOTA"}));
    // These compare typed values, not texts: the default "0" has become a 32-bit integer, "N" a
    // Boolean and the empty text a zero Currency.
    EXPECT_EQ(values.item(2), Variant(qint32(0)));
    EXPECT_EQ(values.item(3), Variant(false));
    EXPECT_EQ(values.item(4), Variant(qv::Currency()));
    // Writing a value moves its entry to the end.
    m.strValor(values, "PERSONA", "strNombre", "  Ana ");
    EXPECT_EQ(keysOf(values).last(), "STRNOMBRE");
    EXPECT_EQ(m.strValor(values, "persona", " STRNOMBRE "), "  Ana ");
    m.lngValor(values, "PERSONA", "lngEdad", 41);
    m.booValor(values, "PERSONA", "booActivo", true);
    m.curValor(values, "PERSONA", "curSaldo", qv::vb::CCur(Variant("12,3456")));
    EXPECT_EQ(m.lngValor(values, "PERSONA", "lngEdad"), 41);
    EXPECT_TRUE(m.booValor(values, "PERSONA", "booActivo"));
    // A Currency counts ten-thousandths, so 12,3456 is held as 123456 ticks with nothing rounded
    // away.
    EXPECT_EQ(m.curValor(values, "PERSONA", "curSaldo").ticks(), 123456);

    // An object nobody registered leaves the caller's values empty.
    bool ok = true;
    EXPECT_EQ(boxesOf([&] { ok = m.booCrearObjeto("nada", values); }),
              (QStringList{line("Crear Objeto", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
                           line(kApp, qv::vbInformation, "No se encuentra la definición del objeto 'NADA'")}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(values.count(), 0);
}

TEST(MiniGesObjValues, AreReadAndWrittenOnlyUnderTheirOwnType)
{
    Persona m;
    qv::Collection values;
    m.booCrearObjeto("PERSONA", values);
    // Taken before the refused calls. As a write moves its entry to the end, the later comparison
    // would also notice a write that put back the same value.
    const QStringList before = entriesOf(values);
    // Starts at -1 so that the 0 seen below must come from the refused read.
    qint32 read = -1;
    EXPECT_EQ(boxesOf([&] { read = m.lngValor(values, "PERSONA", "strNombre"); }),
              QStringList{line(kApp, qv::vbOKOnly,
                               "El tipo de la propiedad 'STRNOMBRE' del objeto 'PERSONA' es 'STR' pretende "
                               "utilizarla como 'LNG'")});
    EXPECT_EQ(read, 0);
    // The same accessor writes when it gets a fourth argument, and the type check guards that
    // direction as well.
    EXPECT_EQ(boxesOf([&] { m.lngValor(values, "PERSONA", "strNombre", 5); }).size(), 1);
    EXPECT_EQ(entriesOf(values), before);

    // The type check looks for the object first and then for the property, and the second box says
    // which of the two was missing. Both failures are reported under "Tipo Correcto", before any
    // value is read or written.
    EXPECT_EQ(boxesOf([&] { m.booValor(values, "NADA", "booActivo"); }),
              (QStringList{line("Tipo Correcto", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
                           line(kApp, qv::vbOKOnly, "El objeto 'NADA' no se encuentra definido.")}));
    EXPECT_EQ(boxesOf([&] { m.curValor(values, "PERSONA", "curNada", qv::Currency()); }),
              (QStringList{
                  line("Tipo Correcto", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
                  line(kApp, qv::vbOKOnly, "La propiedad 'CURNADA' del objeto 'PERSONA' no se encuentra definida.")}));

    // A property the values lack: read gives the empty result, write adds nothing.
    values.remove("STRNOTA");
    // The definition still knows strNota, so the type check passes and the failure comes from the
    // values themselves. That is why the title now names the accessor, "Property get" for a read
    // and "Property Let" for a write.
    QString text = "x";
    EXPECT_EQ(
        boxesOf([&] { text = m.strValor(values, "PERSONA", "strNota"); }),
        (QStringList{line("Property get strValor", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
                     line(kApp, qv::vbOKOnly, "No se encuentra la propiedad 'STRNOTA' del objeto 'PERSONA'.")}));
    EXPECT_EQ(text, "");
    EXPECT_EQ(
        boxesOf([&] { m.strValor(values, "PERSONA", "strNota", "nueva"); }),
        (QStringList{line("Property Let strValor", qv::vbInformation, "Llamada a procedimiento o argumento no válidos"),
                     line(kApp, qv::vbOKOnly, "No se encuentra la propiedad 'STRNOTA' del objeto 'PERSONA'.")}));
    EXPECT_FALSE(values.contains("STRNOTA"));
}

TEST(MiniGesObjValues, GiveTheirSqlTextsWithoutSeparators)
{
    Persona m;
    qv::Collection values;
    m.booCrearObjeto("PERSONA", values);
    // The text is trimmed and its quotes are doubled, but no quotes are put around it; the caller
    // adds the separator. A false Boolean gives an empty text, not "N". The whole part of a
    // Currency is cut, not rounded: -0,5 gives "0", without a sign.
    const struct
    {
        const char *property;
        Variant value;
        const char *sql;
    } cases[] = {
        {"strNombre", " O'Brien y D'Arcy ", "O''Brien y D''Arcy"},
        {"booActivo", true, "S"},
        {"booActivo", false, ""},
        {"lngEdad", qint32(42), "42"},
        {"lngEdad", qint32(-7), "-7"},
        {"lngEdad", qint32(0), "0"},
        // The regional decimal comma leaves the whole part only.
        {"curSaldo", qv::vb::CCur(Variant("1234,5678")), "1234"},
        {"curSaldo", qv::vb::CCur(Variant("-0,5")), "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.property);
        // The value is put in directly, past the typed accessors, so one loop serves all types.
        // The old entry has to go first, because adding under a taken key fails.
        values.remove(QString(c.property));
        values.add(c.value, QString(c.property).toUpper());
        EXPECT_EQ(m.strValorSQL(values, " persona ", c.property), c.sql);
    }
    // An unknown property already fails when its type is looked up, so this box carries that
    // reader's title and no explanation follows.
    EXPECT_EQ(
        boxesOf([&] { EXPECT_EQ(m.strValorSQL(values, "PERSONA", "nada"), ""); }),
        QStringList{line("Tipo de Propiedad", qv::vbInformation, "Llamada a procedimiento o argumento no válidos")});
    values.remove("LNGEDAD");
    // The type is known here but the value is gone. The title is strValor's although the property
    // is a Long, and the result is an empty text rather than "0".
    EXPECT_EQ(boxesOf([&] { EXPECT_EQ(m.strValorSQL(values, "PERSONA", "lngEdad"), ""); }),
              QStringList{
                  line("Property get strValor", qv::vbInformation, "Llamada a procedimiento o argumento no válidos")});
}

TEST(MiniGesObjPossibleValues, AreThePropertysOwnCollectionKeyedByCode)
{
    Persona m;
    // Held through the whole test: the value added later by name must appear here, and the pointer
    // must stay good while more properties are registered. A copy would still count 0.
    const auto own = m.colValoresPosibles("PERSONA", "strNombre");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->count(), 0);
    EXPECT_TRUE(m.booAgregarValorPosible("PERSONA", "strNombre", "A", "Ana"));
    m.booAgregarPropiedad("PERSONA", "strMas", "", "STR", false, ""); // the registry grows meanwhile
    EXPECT_EQ(own->count(), 1);
    // The code "A" is found as "a", as keys ignore case.
    EXPECT_EQ(own->item("a").item("DESCRIPCION"), "Ana");
    bool ok = true;
    // The title is empty, so the message itself names the step with the code and description it
    // was given, followed by the error.
    EXPECT_EQ(boxesOf([&] { ok = m.booAgregarValorPosible("PERSONA", "strNombre", "A", "Otra"); }),
              QStringList{line("", qv::vbInformation,
                               "Agregar Valor  (A,Otra).\r\nEsta clave ya está asociada con un elemento de esta "
                               "colección")});
    EXPECT_FALSE(ok);
    EXPECT_EQ(own->count(), 1);
    EXPECT_EQ(m.colValoresPosibles("PERSONA", "STRNOMBRE"), own);
    // The property's type is looked up first and shows its own box; the failed addition then shows
    // a second one. Only the beginnings are compared, which leaves the error texts open.
    const QStringList missing = boxesOf([&] { ok = m.booAgregarValorPosible("PERSONA", "nada", "B", "Beñat"); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(missing.size(), 2);
    EXPECT_TRUE(missing[0].startsWith("Tipo de Propiedad | 64 | "));
    EXPECT_TRUE(missing[1].startsWith(" | 64 | Agregar Valor  (B,Beñat).\r\n"));
}

TEST(MiniGesObjMandatoryData, MissingValuesBecomeErrorsInDefinitionOrder)
{
    Persona m;
    // Mandatory with a default other than zero, so it must not be reported; a zero Currency would
    // count as missing.
    m.booAgregarPropiedad("PERSONA", "curCuota", "Cuota", "CUR", true, "12,5");
    qv::Collection values;
    m.booCrearObjeto("PERSONA", values);
    // This write also moves strNombre behind the other values. It is still the first error below,
    // which shows that the check follows the definition and not the order of the values.
    m.strValor(values, "PERSONA", "strNombre", "   ");
    ListaRegistros errors;
    // An error from before, which the check must clear: the count below is 2, not 3.
    RegistroBAS old;
    old.add("x", "CAMPO");
    errors.add(old);
    {
        qv::testing::MessageBoxRecorder r;
        EXPECT_FALSE(m.booValidarDatosObligatorios("PERSONA", values, errors));
        // Missing data is an expected answer, so it goes into the list and shows no box.
        EXPECT_EQ(r.count(), 0);
    }
    // The blank text and the zero are missing; a Boolean never is.
    ASSERT_EQ(errors.count(), 2);
    const char *expected[][3] = {{"STRNOMBRE", "Nombre", "Falta dato obligatorio."},
                                 {"LNGEDAD", "Edad", "Falta dato obligatorio."}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(errors.item(i + 1).item("CAMPO"), expected[i][0]);
        EXPECT_EQ(errors.item(i + 1).item("DESCRIPCION"), expected[i][1]);
        EXPECT_EQ(errors.item(i + 1).item("ERROR"), expected[i][2]);
        // Callers may read an error by position: the field's name is first, its description second
        // and the message third.
        EXPECT_EQ(errors.item(i + 1).key(1), "CAMPO");
        EXPECT_EQ(errors.item(i + 1).key(3), "ERROR");
    }
    m.strValor(values, "PERSONA", "strNombre", "Ana");
    m.lngValor(values, "PERSONA", "lngEdad", 3);
    EXPECT_TRUE(m.booValidarDatosObligatorios("PERSONA", values, errors));
    // The two errors of the first check are gone: the list is emptied on success too.
    EXPECT_EQ(errors.count(), 0);

    // A value the collection lacks is a failure, the next ones are still checked.
    values.remove("STRNOMBRE");
    // A zero placed after the absent name in definition order, to show that the check reaches it.
    m.lngValor(values, "PERSONA", "lngEdad", 0);
    qv::testing::MessageBoxRecorder r;
    EXPECT_FALSE(m.booValidarDatosObligatorios("PERSONA", values, errors));
    // A value that is absent, unlike one that is blank, gives a box and no entry in the list, so
    // the single error left is lngEdad's.
    EXPECT_EQ(r.titles(), QStringList{"Validar Datos Obligatorios"});
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.item(1).item("CAMPO"), "LNGEDAD");
    // An object nobody registered is no success.
    r.clear();
    EXPECT_FALSE(m.booValidarDatosObligatorios("NADA", values, errors));
    // The list is emptied even when the object is unknown, so an empty list alone does not mean
    // success; the result has to be tested.
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(r.titles(), (QStringList{"Obtener colPropiedades", "Obtener colPropiedades"}));
}

TEST(MiniGesObjErrors, AreShownWithTheFieldOnlyWhenTheyHaveOne)
{
    clsMiniGesObj m;
    ListaRegistros errors;
    // Errors are appended in the order of the calls, and item() counts them from 1.
    m.AgregarError("LNGEDAD", "Edad", "Falta dato obligatorio.", errors);
    m.AgregarError("STRNOTA", "", "Demasiado largo.", errors);
    // A record without any field: its message must read as empty, without a further box for the
    // failed lookup.
    RegistroBAS bare;
    // The line "Campo:" depends on the description, not on the field's name: the second error has
    // the name STRNOTA but an empty description, so only its "Error:" line is shown.
    EXPECT_EQ(boxesOf([&] {
                  m.MostrarError("Validar", errors.item(1));
                  m.MostrarError("", errors.item(2));
                  m.MostrarError("Sin nada", bare);
              }),
              (QStringList{line("Validar", qv::vbInformation, "Campo: Edad\r\nError: Falta dato obligatorio."),
                           line("", qv::vbInformation, "Error: Demasiado largo."),
                           line("Sin nada", qv::vbInformation, "Error: ")}));
}

} // namespace
