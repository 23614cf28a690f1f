// Loading the definitions table: object and property order, the box-number
// index, refused rows with their boxes, and the metadata questions with the
// box each one shows for an undefined object or property.
#include <QCoreApplication>
#include <QStringList>

#include <functional>

#include "platform/core/system.h"

#include "data/gesodao/tests/definitionsfixture.h"

using definitions_fixture::Definitions;
using definitions_fixture::Libre;
using gesodao::clsgestorObjetos;
using registrobas::ListaNombres;

namespace {

// Walks the names by index from 1 to the count, so the list shows the manager's own order.
// Out-of-range indexes are probed separately by the tests.
QStringList objectNames(const clsgestorObjetos &gestor)
{
    QStringList names;
    for (qint32 i = 1; i <= gestor.lngNumObjetos(); ++i)
        names << gestor.strNombreObjeto(i);
    return names;
}

// The list goes in already holding "STALE". None of the expected lists contains it, so
// ObtenerListaPropiedades has to replace what the caller's list held, not append to it.
QStringList propertyNames(clsgestorObjetos &gestor, const QString &objeto)
{
    ListaNombres lista;
    lista.add(QStringLiteral("STALE"));
    gestor.ObtenerListaPropiedades(objeto, lista);
    return QStringList(lista.begin(), lista.end());
}

} // namespace

// kFilas inserts DEC847 first and AAA last, and NOTA (ORDEN 9) ahead of NIF (ORDEN 1), so an order
// taken from insertion would fail the lists below.
TEST_F(Definitions, ObjectsComeByNameAndPropertiesByOrden)
{
    loadShipped();
    EXPECT_EQ(objectNames(gestor), (QStringList{"AAA", "DEC847", "DECLARANTE"}));
    EXPECT_EQ(gestor.strNombreObjeto(0), "");
    EXPECT_EQ(gestor.strNombreObjeto(4), "");
    EXPECT_EQ(propertyNames(gestor, "DEC847"), (QStringList{"NIF", "EJERCICIO", "IMPORTE", "FECHA", "PORCENTAJE",
                                                            "COMPLEMENTARIA", "PERIODO", "CUOTA", "NOTA"}));
    EXPECT_EQ(propertyNames(gestor, "declarante"), (QStringList{"NIF", "NOMBRE"}));
    // Both indexes count from 1: the second object by name is DEC847, and its third property by
    // ORDEN is IMPORTE.
    EXPECT_EQ(gestor.Objetos->item(2)->strPropiedad(3), "IMPORTE");

    // The two results start non-empty so that the call must really write them.
    QString objeto = "x", propiedad = "y";
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(7, objeto, propiedad));
    EXPECT_EQ(QStringList({objeto, propiedad}), (QStringList{"DEC847", "IMPORTE"}));
    EXPECT_TRUE(gestor.booExisteNumeroPartida(13));
    // Three kinds of miss: 0 is the PARTIDA stored in AAA.UNO and still counts as no box number,
    // 99 stands in no row, and -7 must not match box 7.
    for (qint32 none : {0, 99, -7}) {
        EXPECT_FALSE(gestor.booObtenerObjetoyPropiedadPorPartida(none, objeto, propiedad)) << none;
        // On the first pass the strings still hold DEC847 and IMPORTE from the successful lookup,
        // so a miss has to empty both.
        EXPECT_EQ(objeto + propiedad, "");
        EXPECT_FALSE(gestor.booExisteNumeroPartida(none));
    }
    // Names asked for at 0 and 4, and box numbers not found, give an empty or false answer without
    // showing a box.
    EXPECT_EQ(boxes.count(), 0);

    // A second load replaces everything, the index included.
    EXPECT_EQ(gestor.lngNumero("DEC847", "NIF"), 9);
    // The row given leaves its box number empty, so box 7 can be found afterwards only if the old
    // index survived the load.
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({{"SOLO", "P", 1}}), "LIBRE"));
    EXPECT_EQ(objectNames(gestor), QStringList{"SOLO"});
    EXPECT_FALSE(gestor.booExisteNumeroPartida(7));
    // The same question answered 9 before the reload. Now the object is undefined, so it gives 0
    // and shows the one box checked next.
    EXPECT_EQ(gestor.lngNumero("DEC847", "NIF"), 0);
    EXPECT_EQ(boxes.titles(), QStringList{"Numero"});
}

TEST_F(Definitions, AnEmptyTableLoadsNoObject)
{
    // The fixture's rows go into OBJETOS, so this table exists but stays empty. Loading no rows
    // counts as success, unlike a missing table.
    EXPECT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(), "MI_OBJETOS"));
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    EXPECT_EQ(gestor.strNombreObjeto(1), "");
    EXPECT_EQ(boxes.count(), 0);
    // Objetos is a public handle that can be null. The count and the name lookup must then answer
    // as for an empty set.
    gestor.Objetos.reset();
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    EXPECT_EQ(gestor.strNombreObjeto(1), "");
}

TEST_F(Definitions, AMissingTableShowsTheReadersBoxAndLoadsNothing)
{
    EXPECT_FALSE(gestor.booCargarGestorObjetos(makeDatabase(), "NO_EXISTE"));
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    // An assertion that stops the test, because first() on an empty list is undefined.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "booBAS_CargarColeccion");
    EXPECT_FALSE(gestor.booCargarGestorObjetos(nullptr, "OBJETOS"));
}

// "a" repeats "A" because property keys ignore case. The object keeps what was loaded before the
// clash (A, B), C is never reached, and OTRO still loads. The load returns false although the
// manager holds usable objects.
TEST_F(Definitions, ARepeatedPropertyStopsItsObjectWhileTheOthersLoad)
{
    const auto db =
        makeDatabase({{"OBJ", "A", 1}, {"OBJ", "B", 2}, {"OBJ", "a", 3}, {"OBJ", "C", 4}, {"OTRO", "X", 1}});
    EXPECT_FALSE(gestor.booCargarGestorObjetos(db, "LIBRE"));
    EXPECT_EQ(objectNames(gestor), (QStringList{"OBJ", "OTRO"}));
    EXPECT_EQ(propertyNames(gestor, "OBJ"), (QStringList{"A", "B"}));
    // Two boxes in a fixed order: first the property's, with the duplicate-key text, then the
    // object's, which names OBJ.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].title, "Cargar Propiedad");
    EXPECT_EQ(boxes.boxes()[0].prompt, qv::VbError::duplicateKey().description());
    EXPECT_EQ(boxes.boxes()[1].prompt, "Error al cargar el objeto 'OBJ'.");
    EXPECT_EQ(boxes.boxes()[1].title, "QV06_GesODAO_tests");
    EXPECT_EQ(boxes.boxes()[1].style, qv::vbOKOnly);
}

// A clash of box numbers touches the index alone: 7 stays with AOBJ.P, yet BOBJ keeps both Q and
// R. A repeated property name, by contrast, ends the loading of its object. The result is false in
// both cases.
TEST_F(Definitions, ABoxNumberBelongsToThePropertyLoadedFirst)
{
    Libre a{"AOBJ", "P", 1}, b{"BOBJ", "Q", 1}, c{"BOBJ", "R", 2}, d{"AOBJ", "S", 2};
    a.partida = "7";
    b.partida = "7";
    c.partida = "8";
    d.partida = "";
    EXPECT_FALSE(gestor.booCargarGestorObjetos(makeDatabase({a, b, c, d}), "LIBRE"));
    QString objeto, propiedad;
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(7, objeto, propiedad));
    EXPECT_EQ(objeto + "." + propiedad, "AOBJ.P");
    EXPECT_TRUE(gestor.booExisteNumeroPartida(8)); // rows after the clash are still taken
    EXPECT_EQ(boxes.prompts(), (QStringList{"Hay dos propiedades con el mismo número de partida '7'",
                                            "Error al cargar el objeto 'BOBJ'."}));
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Indice");
    EXPECT_EQ(propertyNames(gestor, "BOBJ"), (QStringList{"Q", "R"}));
    // The property still reports its own 7 although the index leads from 7 to AOBJ.P, so the two
    // directions need not agree.
    EXPECT_EQ(gestor.lngPartida("BOBJ", "Q"), 7);
    EXPECT_EQ(gestor.lngPartida("AOBJ", "S"), 0); // an empty box number is none
}

TEST_F(Definitions, MetadataAnswersAndTheBoxesOfUndefinedObjectsAndProperties)
{
    loadShipped();
    using Question = std::function<QString(clsgestorObjetos &, const QString &, const QString &)>;
    // n and t wrap a pointer to a member function so that questions of different result types fit
    // one table of texts. n is for numbers; t goes through QVariant, which turns a bool into
    // "true" or "false" and leaves a string as it is.
    auto n = [](auto f) -> Question {
        return [f](clsgestorObjetos &g, const QString &o, const QString &p) { return QString::number((g.*f)(o, p)); };
    };
    auto t = [](auto f) -> Question {
        return
            [f](clsgestorObjetos &g, const QString &o, const QString &p) { return QVariant((g.*f)(o, p)).toString(); };
    };
    struct Case
    {
        const char *member;
        Question ask;
        const char *property;
        const char *answer;
        const char *objectTitle;   // box for an undefined object
        const char *propertyTitle; // box for an undefined property
        const char *fallback;
    };
    // Answers are the normalised values: TAG is stored as 'clave ' and comes back as "CLAVE", and
    // SUBPARTIDA 'X' reads as true. CUOTA has counter 8 and alternative counter 1, so mixing up
    // the two columns would show.
    const Case cases[] = {
        {"booAdmiteNegativo", t(&clsgestorObjetos::booAdmiteNegativo), "IMPORTE", "true", "Comprobar Admite Negativos",
         "Admite Negativo", "false"},
        {"lngContadorAlternativo", n(&clsgestorObjetos::lngContadorAlternativo), "CUOTA", "1",
         "Comprobar Admite Negativos", "Contador", "0"},
        {"strTipoMemoria", t(&clsgestorObjetos::strTipoMemoria), "importe", "CUR", "Tipo", "Tipo Memoria", ""},
        {"strTipoExterno", t(&clsgestorObjetos::strTipoExterno), "NIF", "AN", "Tipo externo", "Tipo Externo", ""},
        {"strTipoSalida", t(&clsgestorObjetos::strTipoSalida), "NIF", "A", "Tipo salida", "Tipo Salida", ""},
        {"strModalidad", t(&clsgestorObjetos::strModalidad), "NIF", "M1", "Modalidad", "Modalidad", ""},
        {"strTag", t(&clsgestorObjetos::strTag), "NIF", "CLAVE", "TAG", "Tag", ""},
        {"booSubPartida", t(&clsgestorObjetos::booSubPartida), "IMPORTE", "true", "SubPartida", "SubPartida", "false"},
        {"lngContador", n(&clsgestorObjetos::lngContador), "CUOTA", "8", "Contador", "Contador", "0"},
        {"lngPartida", n(&clsgestorObjetos::lngPartida), "IMPORTE", "7", "Partida", "Partida", "0"},
        {"intDecimales", n(&clsgestorObjetos::intDecimales), "PORCENTAJE", "2", "Partida", "Decimales", "0"},
        {"strTipoDato", t(&clsgestorObjetos::strTipoDato), "FECHA", "FECHA", "Partida", "Tipo Dato", ""},
        {"lngNumero", n(&clsgestorObjetos::lngNumero), "NOTA", "40", "Numero", "Longitud del campo", "0"},
        {"lngLongitudExterna", n(&clsgestorObjetos::lngLongitudExterna), "IMPORTE", "14", "Longitud externa",
         "Longitud externa del campo", "0"},
        {"lngLongitudSalida", n(&clsgestorObjetos::lngLongitudSalida), "IMPORTE", "12", "Longitud salida",
         "Longitud salida del campo", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        // The previous case left three boxes behind; the counts below are per question.
        boxes.clear();
        EXPECT_EQ(c.ask(gestor, "DEC847", c.property), c.answer);
        EXPECT_EQ(c.ask(gestor, "dec847", c.property), c.answer);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(c.ask(gestor, "NADA", c.property), c.fallback);
        EXPECT_EQ(c.ask(gestor, "DEC847", "NADA"), c.fallback);
        EXPECT_EQ(c.ask(gestor, " DEC847", c.property), c.fallback); // names are not trimmed
        // One title for each failed ask, in order: unknown object, unknown property, then the name
        // with a leading space, which fails as an unknown object.
        EXPECT_EQ(boxes.titles(), (QStringList{c.objectTitle, c.propertyTitle, c.objectTitle}));
        EXPECT_EQ(boxes.prompts(), QStringList(3, qv::VbError::invalidCall().description()));
    }
}

// Basque needs exactly "E" once spaces and case are set aside. Anything else, "EU" and the empty
// text included, falls back to the Spanish description.
TEST_F(Definitions, DescriptionsInTheLanguageAskedFor)
{
    loadShipped();
    const std::pair<const char *, const char *> cases[] = {
        {"E", "Aitorpen-egilearen IFZ"}, {"e", "Aitorpen-egilearen IFZ"}, {" E ", "Aitorpen-egilearen IFZ"},
        {"C", "NIF del declarante"},     {"", "NIF del declarante"},      {"EU", "NIF del declarante"},
    };
    for (const auto &[idioma, expected] : cases) {
        EXPECT_EQ(gestor.strDescripcion("DEC847", "NIF", idioma), expected) << idioma;
        EXPECT_EQ(gestor.Objetos->item("DEC847")->strDescripcion("nif", idioma), expected) << idioma;
    }
    EXPECT_EQ(gestor.strDescripcion("X", "NIF", "C"), "");
    // The single box belongs to the undefined object, which also shows that an unknown language is
    // answered silently.
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener Descripción"});
}

// Each row bends one or two columns of the loose table, whose text columns accept values such as
// "cinco". Loading succeeds without a box, because an unreadable column keeps its failure until
// its question is asked.
TEST_F(Definitions, ColumnsAreReadAsTheirQuestionsReadThem)
{
    Libre numVacio{"OBJ", "NUMVACIO", 1}, numTexto{"OBJ", "NUMTEXTO", 2}, decimal{"OBJ", "DECIMAL", 3},
        redondeo{"OBJ", "REDONDEO", 4}, sub{"OBJ", "SUB", 5}, equis{"OBJ", "EQUIS", 6};
    numVacio.num = "";
    numTexto.num = "cinco";
    decimal.decimales = " 2.5 ";
    redondeo.decimales = "3.5abc";
    sub.subPartida = "S";
    sub.obligatorio = " s ";
    equis.subPartida = " x ";
    equis.num = " 12 ";
    ASSERT_TRUE(
        gestor.booCargarGestorObjetos(makeDatabase({numVacio, numTexto, decimal, redondeo, sub, equis}), "LIBRE"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(gestor.lngNumero("OBJ", "NUMVACIO"), 0);
    EXPECT_EQ(gestor.lngNumero("OBJ", "NUMTEXTO"), 0);
    // An unreadable number shares its title with an undefined property; the type-mismatch prompt
    // tells them apart.
    EXPECT_EQ(boxes.titles(), QStringList(2, "Longitud del campo"));
    EXPECT_EQ(boxes.prompts(), QStringList(2, qv::VbError::typeMismatch().description()));
    boxes.clear();
    // Surrounding spaces are accepted in NUM, while empty text and words are not. DECIMALES is
    // more lenient: "3.5abc" reads as 3.5 and rounds to 4, and a value left unset gives 0.
    EXPECT_EQ(gestor.lngNumero("OBJ", "EQUIS"), 12);
    EXPECT_EQ(gestor.intDecimales("OBJ", "DECIMAL"), 2); // halves to even
    EXPECT_EQ(gestor.intDecimales("OBJ", "REDONDEO"), 4);
    EXPECT_EQ(gestor.intDecimales("OBJ", "SUB"), 0);
    // The two flags use different letters: "S" marks a property as obligatory but does not mark a
    // SubPartida, which "x" does. Both ignore case and surrounding spaces.
    EXPECT_FALSE(gestor.booSubPartida("OBJ", "SUB"));
    EXPECT_TRUE(gestor.booSubPartida("OBJ", "EQUIS"));
    EXPECT_TRUE(gestor.Objetos->item("OBJ")->booObligatorio("SUB"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Definitions, TheVersionIsTheBuildsAndThePathTheLibrarysFolder)
{
    const qv::sys::BuildVersion version = qv::sys::buildVersion();
    EXPECT_EQ(gestor.VersionMajor(), version.major);
    EXPECT_EQ(gestor.VersionMinor(), version.minor);
    // applicationDirPath needs a living QCoreApplication and gives the folder without a trailing
    // slash, so VersionPath has to match that form.
    EXPECT_EQ(gestor.VersionRevision(), version.revision);
    // Linked into this test program, the library's folder is the program's.
    EXPECT_EQ(gestor.VersionPath(), QCoreApplication::applicationDirPath());
}

TEST_F(Definitions, PropertiesLoadInOrdenWhateverOrderTheRowsStandIn)
{
    // Written in reverse and interleaved, in a table without an index that
    // would give the order by itself.
    ASSERT_TRUE(gestor.booCargarGestorObjetos(
        makeDatabase({{"OTRO", "Y", 20}, {"OBJ", "C", 10}, {"OTRO", "X", 3}, {"OBJ", "B", 2}, {"OBJ", "A", 1}}),
        "LIBRE"));
    EXPECT_EQ(objectNames(gestor), (QStringList{"OBJ", "OTRO"}));
    // C has ORDEN 10 and B has 2, so the order must be numeric: compared as text, "10" would come
    // before "2" and give A, C, B.
    EXPECT_EQ(propertyNames(gestor, "OBJ"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(propertyNames(gestor, "OTRO"), (QStringList{"X", "Y"}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(Definitions, RowsWhoseObjectDiffersOnlyInCaseLoadAsOneObject)
{
    ASSERT_TRUE(
        gestor.booCargarGestorObjetos(makeDatabase({{"obj", "A", 1}, {"OBJ", "B", 2}, {"Obj", "C", 3}}), "LIBRE"));
    // The three spellings must fall into one object holding all three properties. Which spelling
    // the object keeps is not checked here.
    EXPECT_EQ(gestor.lngNumObjetos(), 1);
    EXPECT_EQ(propertyNames(gestor, "OBJ"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}
