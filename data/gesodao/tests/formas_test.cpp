// The screen, file and box-table forms of a property's value for each data
// type, and the print, file and box-table maps built from an object.
#include <QStringList>

#include <functional>

#include "data/gesodao/tests/definitionsfixture.h"

using definitions_fixture::Definitions;
using definitions_fixture::Libre;
using gesodao::ObjetoMEM;
using qv::Currency;
using qv::Variant;

namespace {

// A tick is a ten-thousandth of a unit, so amount(25000) is 2.50 and amount(-300) is -0.03.
// Working in ticks keeps the expected values exact, with no floating-point rounding before the
// code under test does its own.
Currency amount(qint64 ticks)
{
    return Currency::fromTicks(ticks);
}

// Writes a map as "key=value" texts in item order, counting from 1 as the collections do.
// Comparing the result with a list therefore checks the order of the items as well as their keys
// and values.
QStringList entries(const qv::Collection &map)
{
    QStringList out;
    for (qsizetype i = 1; i <= map.count(); ++i)
        out << map.key(i) + "=" + map.item(i).toString();
    return out;
}

// Writes a box table as "key:PARTIDA=VALOR" texts in item order, such as "K_7:7=1250". Each item
// must itself be a collection holding PARTIDA and VALOR, so this cannot be used on a table into
// which a plain text was put.
QStringList boxItems(const qv::Collection &table)
{
    QStringList out;
    for (qsizetype i = 1; i <= table.count(); ++i) {
        const qv::Collection &item = table.item(i).asCollection();
        out << table.key(i) + ":" + item.item("PARTIDA").toString() + "=" + item.item("VALOR").toString();
    }
    return out;
}

// OBJ of a file map: an amount (counter 3), a name (1), a property without a
// counter and a year (7), in that order.
QList<Libre> mapaLibre()
{
    // The third value is the place of the property in the object. The counters given below (3, 1,
    // 7) do not rise with it, so a map sorted by counter would differ from one built in property
    // order.
    Libre cuota{"OBJ", "CUOTA", 1}, nombre{"OBJ", "NOMBRE", 2}, sin{"OBJ", "SIN", 3}, anyo{"OBJ", "ANYO", 4};
    cuota.tipo = "CUR";
    cuota.tipoDato = "IMPORTE";
    anyo.tipo = "LNG";
    anyo.tipoDato = "ENTERO";
    cuota.contador = "3";
    nombre.contador = "1";
    anyo.contador = "7";
    return {cuota, nombre, sin, anyo};
}

} // namespace

// Builds an object with a single property for each row and asks for its forms straight from the
// definition, without going through the maps.
TEST_F(Definitions, EachDataTypeHasItsScreenFileAndBoxTableForm)
{
    loadShipped();
    const gesodao::clsDefinicionObjeto &dec = *gestor.Objetos->item("DEC847");
    // The last two columns are the same box-table form asked with its flag off and on. In these
    // rows the flag makes a difference for a date alone.
    struct Case
    {
        const char *property;
        Variant value;
        const char *screen, *screenBasque, *file, *boxTable, *boxTableRenta;
    };
    // Zero is blank on screen and in the box table for amounts and years, but "0" in the file. A
    // period is padded to three digits on screen and not cut when longer. The box table drops the
    // decimal separator and keeps the decimals: -5000 ticks is -0.50 and gives "-050". CUOTA is
    // rounded to whole units: 12345000 ticks is 1234.5 and gives "1235". A date reaches the box
    // table just when the flag is on and it is held as eight bare digits.
    const Case cases[] = {
        {"IMPORTE", amount(0), "", "", "0", "", ""},
        {"IMPORTE", amount(25000), "2,50", "2,50", "2.50", "250", "250"},
        {"IMPORTE", amount(12345678910), "1.234.567,89", "1.234.567,89", "1234567.89", "123456789", "123456789"},
        {"IMPORTE", amount(-5000), "-0,50", "-0,50", "-0.50", "-050", "-050"},
        {"CUOTA", amount(12345000), "1.235", "1.235", "1235", "1235", "1235"},
        {"CUOTA", amount(0), "", "", "0", "", ""},
        {"EJERCICIO", qint32(0), "", "", "0", "", ""},
        {"EJERCICIO", qint32(2006), "2006", "2006", "2006", "2006", "2006"},
        {"PERIODO", qint32(0), "000", "000", "0", "", ""},
        {"PERIODO", qint32(7), "007", "007", "7", "7", "7"},
        {"PERIODO", qint32(12345), "12345", "12345", "12345", "12345", "12345"},
        {"FECHA", "25/12/2006", "25-12-2006", "2006-12-25", "20061225", "", ""},
        {"FECHA", "25122006", "25-12-2006", "2006-12-25", "20061225", "", "20061225"},
        {"FECHA", "25-12-2006", "25-12-2006", "2006-12-25", "20061225", "", ""},
        {"FECHA", "31/04/2006", "", "", "", "", ""},
        {"COMPLEMENTARIA", false, "", "", "", "", ""},
        {"COMPLEMENTARIA", true, "X", "X", "X", "1", "1"},
        {"PORCENTAJE", amount(125000), "12,50", "12,50", "12.50", "1250", "1250"},
        {"PORCENTAJE", amount(123456), "12,35", "12,35", "12.35", "1235", "1235"},
        {"PORCENTAJE", amount(0), "", "", "0", "", ""},
        {"NOTA", "  una nota ", "una nota", "una nota", "una nota", "una nota", "una nota"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.value.toString().toStdString());
        // A new object for each row, because many rows use the same property and a collection does
        // not take a key twice.
        ObjetoMEM objeto;
        objeto.add(c.value, c.property);
        EXPECT_EQ(dec.strValorPAN(c.property, objeto, "C"), c.screen);
        EXPECT_EQ(dec.strValorPAN(c.property, objeto, "E"), c.screenBasque);
        EXPECT_EQ(dec.strValorFIC(c.property, objeto), c.file);
        EXPECT_EQ(dec.strValorTablaPartidas(c.property, objeto, false), c.boxTable);
        EXPECT_EQ(dec.strValorTablaPartidas(c.property, objeto, true), c.boxTableRenta);
    }
    // The Basque form is asked with "E" exactly.
    ObjetoMEM fecha;
    fecha.add(Variant("25/12/2006"), "FECHA");
    EXPECT_EQ(dec.strValorPAN("FECHA", fecha, "e"), "25-12-2006");
    // No row shows a box, not even 31/04/2006: a date that does not exist gives empty texts
    // silently, unlike the type errors of the next test.
    EXPECT_EQ(boxes.count(), 0);
}

// The forms return an empty text on failure, so the box is what tells a failed value from one that
// is blank. Each box carries the title of the form that was asked for.
TEST_F(Definitions, AValueThatDoesNotFitItsFormOrIsMissingGivesTheEmptyTextWithTheFormsBox)
{
    Libre raro{"OBJ", "RARO", 1}, entero{"OBJ", "ENTERO", 2}, epigrafe{"OBJ", "EPI", 3};
    raro.tipoDato = "XYZ";
    entero.tipoDato = "ENTERO";
    epigrafe.tipoDato = "EPIGRAFE";
    // Loading accepts the unknown data type XYZ. It is judged later, when a form of the property
    // is asked for, which is why the load must succeed here.
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({raro, entero, epigrafe}), "LIBRE"));
    const gesodao::clsDefinicionObjeto &def = *gestor.Objetos->item("OBJ");
    ObjetoMEM objeto;
    objeto.add(Variant("abc"), "RARO");
    objeto.add(Variant("abc"), "ENTERO");
    objeto.add(Variant("Epígrafe 1"), "EPI");

    EXPECT_EQ(def.strValorPAN("RARO", objeto, "C"), "");
    EXPECT_EQ(def.strValorFIC("RARO", objeto), "");
    EXPECT_EQ(def.strValorTablaPartidas("RARO", objeto, true), "");
    EXPECT_EQ(boxes.titles(), (QStringList{"Valor PAN", "Valor FIC", "Valor Tabla Partidas"}));
    // The three forms give the same prompt, naming property, object and type, and differ in their
    // titles alone.
    EXPECT_EQ(boxes.prompts(), QStringList(3, "La propiedad 'RARO' del objeto 'OBJ' tiene un tipo desconocido 'XYZ'"));
    boxes.clear();

    // "abc" is held under a whole-number type, so turning it into a number fails with a type
    // mismatch. FALTA is neither in the definition nor in the object and fails as an invalid call
    // instead.
    EXPECT_EQ(def.strValorPAN("ENTERO", objeto, "C"), "");
    EXPECT_EQ(def.strValorTablaPartidas("ENTERO", objeto, true), "");
    EXPECT_EQ(def.strValorPAN("FALTA", objeto, "C"), "");
    EXPECT_EQ(boxes.titles(), (QStringList{"Valor PAN", "Valor Tabla Partidas", "Valor PAN"}));
    EXPECT_EQ(boxes.prompts(),
              (QStringList{qv::VbError::typeMismatch().description(), qv::VbError::typeMismatch().description(),
                           qv::VbError::invalidCall().description()}));
    boxes.clear();
    // The other text types are texts in every form.
    EXPECT_EQ(def.strValorPAN("EPI", objeto, "C"), "Epígrafe 1");
    EXPECT_EQ(def.strValorTablaPartidas("EPI", objeto, true), "Epígrafe 1");
    EXPECT_EQ(boxes.count(), 0);
}

// Takes one object through the print map, the file map and the box table, so that the forms, the
// keys and the choice of properties are checked together.
TEST_F(Definitions, MapsCarryTheFormsOfCountedPropertiesInPropertyOrder)
{
    loadShipped();
    ObjetoMEM dec;
    // The new object starts with the defaults of its definition. The year 2006, the 12.50 of
    // IMPORTE and the X of COMPLEMENTARIA in the maps below come from there, not from the writes
    // that follow.
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    // Each write moves the item to the end of the object, so after these four NIF, FECHA,
    // PORCENTAJE and NOTA stand last. The maps must still come out in the order of the definition.
    gestor.AsignarValor("DEC847", "NIF", "12345678Z", dec);
    gestor.AsignarValor("DEC847", "FECHA", "25122006", dec);
    gestor.AsignarValor("DEC847", "PORCENTAJE", amount(125000), dec);
    gestor.AsignarValor("DEC847", "NOTA", "texto", dec);
    ASSERT_EQ(boxes.count(), 0);

    gesodao::MAC_IMP imp;
    // An item already in the map must stay and keep its place, since the builders append to what
    // they are given. This lets several objects share one map.
    imp.add(Variant("previo"), "K_99");
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(dec, "DEC847", imp));
    // NOTA has no counter and is absent. CUOTA is zero, which prints as blank, yet its key K_8 is
    // there: an empty value does not drop the entry from a print map.
    EXPECT_EQ(entries(imp), (QStringList{"K_99=previo", "K_1=12345678Z", "K_2=2006", "K_3=12,50", "K_4=25-12-2006",
                                         "K_5=12,50", "K_6=X", "K_7=000", "K_8="}));
    gesodao::MAC_IMP euskera;
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(dec, "DEC847", euskera, false, "E"));
    EXPECT_EQ(euskera.item("K_4").asString(), "2006-12-25");

    gesodao::MAC_FIC fic;
    EXPECT_TRUE(gestor.booObtenerMAC_FIC(dec, "DEC847", fic));
    // The same object as in the print map, with points for commas, the date as year, month and
    // day, and "0" where the screen form has "000" or a blank.
    EXPECT_EQ(entries(fic), (QStringList{"K_1=12345678Z", "K_2=2006", "K_3=12.50", "K_4=20061225", "K_5=12.50", "K_6=X",
                                         "K_7=0", "K_8=0"}));
    // With the alternative counters only CUOTA takes part, under its own counter.
    gesodao::MAC_FIC alternativo;
    // The flag is a Variant and may be given as text: "Verdadero" counts as true. K_1 then belongs
    // to CUOTA, while in the ordinary map it is the key of NIF.
    EXPECT_TRUE(gestor.booObtenerMAC_FIC(dec, "DEC847", alternativo, Variant("Verdadero")));
    EXPECT_EQ(entries(alternativo), QStringList{"K_1=0"});

    gesodao::TablaPartidas partidas;
    EXPECT_TRUE(gestor.booObtenerTablaPartidas(dec, "DEC847", partidas));
    // Without the flag for texts, box 8 (the date) and box 13 (the note) are left out. With it
    // both come in; the date can do so because it was written as "25122006", without separators.
    EXPECT_EQ(boxItems(partidas), (QStringList{"K_7:7=1250", "K_9:9=1250", "K_10:10=1"}));
    gesodao::TablaPartidas conTexto;
    EXPECT_TRUE(gestor.booObtenerTablaPartidas(dec, "DEC847", conTexto, true));
    EXPECT_EQ(boxItems(conTexto),
              (QStringList{"K_7:7=1250", "K_8:8=20061225", "K_9:9=1250", "K_10:10=1", "K_13:13=texto"}));
    EXPECT_EQ(boxes.count(), 0);

    // Objects without counters leave the maps as they were.
    gesodao::MAC_IMP vacio;
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(dec, "DECLARANTE", vacio));
    EXPECT_EQ(vacio.count(), 0);
    // An object that is not defined makes the builder return false with a box. These titles differ
    // from those of a key already taken: "Obtener MAC_IMP" here, "Obtener MAC" in the next test.
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(dec, "NADA", vacio));
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(dec, "NADA", vacio));
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(dec, "NADA", vacio));
    EXPECT_EQ(boxes.titles(), (QStringList{"Obtener MAC_IMP", "Obtener MAC_FIC", "Obtener Tabla de Partidas"}));
}

// A false result does not mean that the map is untouched. One key is refused, the walk goes on,
// and the caller is left with the other properties in the map.
TEST_F(Definitions, ACounterTakenInTheMapKeepsTheFirstValueAndTheRestStillComeIn)
{
    loadShipped();
    ObjetoMEM dec;
    gestor.booCrearObjeto("DEC847", dec);
    gesodao::MAC_IMP imp;
    // Takes the key of IMPORTE, whose counter is 3, before the map is built.
    imp.add(Variant("otro objeto"), "K_3");
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(dec, "DEC847", imp));
    EXPECT_EQ(imp.item("K_3").asString(), "otro objeto");
    // DEC847 has eight counted properties. Seven were added and the eighth key is the one that was
    // already there, so the count is 8 and a single box was shown.
    EXPECT_EQ(imp.count(), 8);
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener MAC"});
    EXPECT_EQ(boxes.prompts(), QStringList{qv::VbError::duplicateKey().description()});

    boxes.clear();
    gesodao::MAC_FIC fic;
    // An item with an empty value still holds its key. Here the clash falls on the last counter,
    // where the earlier test of the print map had it in the middle.
    fic.add(Variant(), "K_8");
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(dec, "DEC847", fic));
    EXPECT_EQ(fic.count(), 8);
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener MAC FIC"});

    boxes.clear();
    gesodao::TablaPartidas partidas;
    // A plain text stands where a box item would be, so the table is checked by key and not
    // through boxItems. K_10 comes after K_7 in the walk, and its presence shows that the walk did
    // not stop at the clash.
    partidas.add(Variant("ocupada"), "K_7");
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(dec, "DEC847", partidas));
    EXPECT_EQ(partidas.item("K_7").asString(), "ocupada");
    EXPECT_TRUE(partidas.contains("K_10"));
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener Tabla de Partidas"});
}

// Puts all rows into one object, a property for each, so that each takes its decimals from its own
// definition.
TEST_F(Definitions, RealAndPercentageTakeTheirOwnDecimalsInEveryForm)
{
    struct Case
    {
        const char *tipoDato, *decimales;
        qint64 ticks;
        const char *screen, *file, *boxTable;
    };
    // 123456 ticks is 12.3456, which three decimals make 12,346 and the box table 12346. REAL has
    // no thousands point: 1234.56 with one decimal is "1234,6". Halves go away from zero, so 12.5
    // without decimals is 13 and 0.0005 with three is 0.001. The box table then gives "1", without
    // leading zeros.
    const Case cases[] = {
        {"REAL", "3", 123456, "12,346", "12.346", "12346"},
        {"REAL", "1", 12345600, "1234,6", "1234.6", "12346"},
        {"REAL", "4", -123456, "-12,3456", "-12.3456", "-123456"},
        {"PORCENTAJE", "0", 125000, "13", "13", "13"},
        {"PORCENTAJE", "3", 5, "0,001", "0.001", "1"},
        // No decimals given counts as none.
        {"PORCENTAJE", "", 124999, "12", "12", "12"},
    };
    QList<Libre> libres;
    for (const Case &c : cases) {
        // The size is read before the row is appended, so the first case becomes P1 at place 1.
        // The loop below relies on libres and cases having the same index.
        Libre l{"MEDIDAS", QStringLiteral("P%1").arg(libres.size() + 1), int(libres.size()) + 1};
        l.tipo = "CUR";
        l.tipoDato = c.tipoDato;
        l.decimales = c.decimales;
        libres << l;
    }
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(libres), "LIBRE"));
    const gesodao::clsDefinicionObjeto &def = *gestor.Objetos->item("MEDIDAS");
    for (qsizetype i = 0; i < libres.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(std::string(c.tipoDato) + " " + c.decimales + " " + std::to_string(c.ticks));
        ObjetoMEM objeto;
        objeto.add(amount(c.ticks), libres[i].campo);
        EXPECT_EQ(def.strValorPAN(libres[i].campo, objeto, "C"), c.screen);
        EXPECT_EQ(def.strValorFIC(libres[i].campo, objeto), c.file);
        EXPECT_EQ(def.strValorTablaPartidas(libres[i].campo, objeto, false), c.boxTable);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// Covers the three possibilities: A has just the ordinary counter, B has both and C just the
// alternative one.
TEST_F(Definitions, WithTheAlternativeCountersOnlyPropertiesThatHaveOneTakePartUnderIt)
{
    Libre a{"OBJ", "A", 1}, b{"OBJ", "B", 2}, c{"OBJ", "C", 3};
    a.contador = "1";
    b.contador = "2";
    b.contadorAlternativo = "5";
    c.contadorAlternativo = "3";
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({a, b, c}), "LIBRE"));
    ObjetoMEM objeto;
    objeto.add(Variant("uno"), "A");
    objeto.add(Variant("dos"), "B");
    objeto.add(Variant("tres"), "C");

    gesodao::MAC_IMP normal, alternativo;
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(objeto, "OBJ", normal));
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(objeto, "OBJ", alternativo, true));
    EXPECT_EQ(entries(normal), (QStringList{"K_1=uno", "K_2=dos"}));
    // A is absent, since there is no falling back to the ordinary counter. K_5 comes before K_3
    // because B precedes C in the definition; the numbers do not sort the map.
    EXPECT_EQ(entries(alternativo), (QStringList{"K_5=dos", "K_3=tres"}));
    gesodao::MAC_FIC fic;
    EXPECT_TRUE(gestor.booObtenerMAC_FIC(objeto, "OBJ", fic, true));
    // All the values are texts, which have the same form on screen and in the file, so both maps
    // must be equal.
    EXPECT_EQ(entries(fic), entries(alternativo));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// The maps ask for each property by its name trimmed and upper-cased: a
// CAMPO held in another case is found regardless of case, a padded one finds
// the property of the trimmed name or none, and the object's values are
// found by name whatever their order or case.
TEST_F(Definitions, MapsAskForEachPropertyByItsTrimmedUpperCasedName)
{
    // " DOS" and " tres " are held with their blanks in the definition, while the maps ask for DOS
    // and TRES. That makes " DOS" meet another property and " tres " meet none.
    Libre cuota{"OBJ", "cuota", 1}, dos{"OBJ", "DOS", 2}, dosPad{"OBJ", " DOS", 3}, tres{"OBJ", " tres ", 4},
        real{"OBJ", "Real", 5}, raro{"OBJ", "RARO", 6};
    cuota.tipo = real.tipo = "CUR";
    cuota.tipoDato = "IMPORTE";
    real.tipoDato = "REAL";
    real.decimales = "3";
    raro.tipoDato = "XYZ";
    int n = 0;
    // The loop goes over pointers so that it changes the rows themselves. Property n gets counter
    // and box number n and alternative counter 10 + n, so a key tells which property it came from.
    for (Libre *l : {&cuota, &dos, &dosPad, &tres, &real, &raro}) {
        ++n;
        l->contador = l->partida = QString::number(n);
        l->contadorAlternativo = QString::number(10 + n);
    }
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({cuota, dos, dosPad, tres, real, raro}), "LIBRE"));
    ASSERT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    ObjetoMEM objeto;
    // The items stand in another order and case than the definition. The value "pad" under " DOS"
    // must not turn up in any of the maps below, because DOS is what is asked for.
    objeto.add(Variant("x"), "RARO");
    objeto.add(Variant(amount(12345)), "real");
    objeto.add(Variant("pad"), " DOS");
    objeto.add(Variant("dos"), "DOS");
    objeto.add(Variant(amount(-250000)), "Cuota");

    // " DOS" asks for DOS, whose counter and box number are taken by then;
    // " tres " finds nothing.
    const QString tomada = qv::VbError::duplicateKey().description();
    const QString desconocido = "La propiedad 'RARO' del objeto 'OBJ' tiene un tipo desconocido 'XYZ'";
    gesodao::MAC_FIC fic;
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(objeto, "OBJ", fic));
    // -250000 ticks is -25.00, and 12345 ticks is 1.2345, which three decimals make 1.235. K_3 and
    // K_4 are missing: " DOS" came back with the taken key K_2, and TRES has no counter to give.
    // RARO keeps its key with an empty text.
    EXPECT_EQ(entries(fic), (QStringList{"K_1=-25.00", "K_2=dos", "K_5=1.235", "K_6="}));
    EXPECT_EQ(boxes.titles(), (QStringList{"Obtener MAC FIC", "Contador", "Valor FIC"}));
    EXPECT_EQ(boxes.prompts(), (QStringList{tomada, qv::VbError::invalidCall().description(), desconocido}));
    boxes.clear();

    // Limited to some counters, the map holds theirs alone; a property whose
    // counter cannot be asked for (" tres ") tells so each time, and other
    // counters give their own map.
    for (const auto &[contadores, esperadas, titulos] :
         {std::tuple{QSet<qint32>{2, 6}, QStringList{"K_2=dos", "K_6="},
                     QStringList{"Obtener MAC FIC", "Contador", "Valor FIC"}},
          std::tuple{QSet<qint32>{2, 6}, QStringList{"K_2=dos", "K_6="},
                     QStringList{"Obtener MAC FIC", "Contador", "Valor FIC"}},
          std::tuple{QSet<qint32>{1, 5}, QStringList{"K_1=-25.00", "K_5=1.235"}, QStringList{"Contador"}}}) {
        gesodao::MAC_FIC limitado;
        // The result is false when a key is refused as taken. A counter that cannot be found shows
        // its box but leaves the result true, which is the case for {1, 5}, the one row with a
        // single title. The set {2, 6} is asked twice running and must show its boxes both times.
        EXPECT_EQ(gestor.booObtenerMAC_FIC(objeto, "OBJ", limitado, false, &contadores), titulos.size() == 1);
        EXPECT_EQ(entries(limitado), esperadas);
        EXPECT_EQ(boxes.titles(), titulos);
        boxes.clear();
    }

    gesodao::MAC_IMP imp;
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(objeto, "OBJ", imp, true, "E"));
    // The alternative counters give keys from 11 on, and the clash moves with them: " DOS" now
    // meets K_12. There is no date here, so "E" changes no value.
    EXPECT_EQ(entries(imp), (QStringList{"K_11=-25,00", "K_12=dos", "K_15=1,235", "K_16="}));
    EXPECT_EQ(boxes.titles(), (QStringList{"Obtener MAC", "Contador", "Valor PAN"}));
    boxes.clear();

    // Asked again, the table tells the same.
    for (int vez = 1; vez <= 2; ++vez) {
        gesodao::TablaPartidas partidas;
        EXPECT_FALSE(gestor.booObtenerTablaPartidas(objeto, "OBJ", partidas, true));
        // Unlike the file map, the table has no entry for RARO: an empty value is left out. -25.00
        // becomes -2500 and 1.235 becomes 1235.
        EXPECT_EQ(boxItems(partidas), (QStringList{"K_1:1=-2500", "K_2:2=dos", "K_5:5=1235"}));
        EXPECT_EQ(boxes.titles(), (QStringList{"Obtener Tabla de Partidas", "Partida", "Valor Tabla Partidas"}));
        boxes.clear();
    }
}

// Covers booReponerMAC_FIC, which puts new values into the places of a map already built instead
// of building another. Its result is compared with a map built from the start.
TEST_F(Definitions, AFileMapWrittenAgainInItsPlacesIsTheMapMadeAnew)
{
    // Another definition with a property of the same name but counter 9, so its key K_9 does not
    // match the K_3 that stands in the map.
    Libre otro{"OTRO", "CUOTA", 1};
    otro.contador = "9";
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(mapaLibre() << otro), "LIBRE"));
    auto objeto = [](qint64 ticks, const char *texto, qint32 numero) {
        ObjetoMEM o;
        o.add(Variant(amount(ticks)), "CUOTA");
        o.add(Variant(QString::fromLatin1(texto)), "NOMBRE");
        o.add(Variant(QStringLiteral("-")), "SIN");
        o.add(Variant(numero), "ANYO");
        return o;
    };
    // The map of one object, after an item of another's.
    gesodao::MAC_FIC mapa;
    // K_0 takes place 1, so the entries of OBJ start at place 2 and a rewrite has to be told where
    // to begin.
    mapa.add(Variant(QStringLiteral("antes")), "K_0");
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(objeto(12500, "UNO", 2006), "OBJ", mapa));
    gesodao::MAC_FIC nuevo;
    nuevo.add(Variant(QStringLiteral("antes")), "K_0");
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(objeto(-300, "DOS", 2007), "OBJ", nuevo));

    // Its keys checked, then another object's values in their places.
    qsizetype desde = 2;
    // Without an object the keys are checked and no value is written. The place is passed by
    // reference and moves past the entries: three from place 2 on leave it at 5. SIN has no
    // counter and takes no place.
    EXPECT_TRUE(gestor.booReponerMAC_FIC(nullptr, "OBJ", mapa, desde));
    EXPECT_EQ(desde, 5);
    // The check moved the place to 5, so it must be set back before the values are written over
    // the same entries.
    desde = 2;
    const ObjetoMEM segundo = objeto(-300, "DOS", 2007);
    EXPECT_TRUE(gestor.booReponerMAC_FIC(&segundo, "OBJ", mapa, desde));
    EXPECT_EQ(desde, 5);
    EXPECT_EQ(entries(mapa), entries(nuevo));
    EXPECT_EQ(entries(mapa), (QStringList{"K_0=antes", "K_3=-0.03", "K_1=DOS", "K_7=2007"}));

    // Keys at other places, another definition's, or an object not defined:
    // nothing checked true, nothing changed, no box.
    const QStringList antes = entries(mapa);
    for (const auto &[objetoDefinido, lugar] :
         {std::pair{"OBJ", 1}, std::pair{"OBJ", 3}, std::pair{"OTRO", 2}, std::pair{"NINGUNO", 2}}) {
        SCOPED_TRACE(std::string(objetoDefinido) + " " + std::to_string(lugar));
        // A copy, since the call needs a place it can change. Place 1 holds K_0 and place 3 holds
        // K_1, where K_3 is expected first; OTRO expects K_9 at place 2, and NINGUNO has no
        // definition.
        qsizetype d = lugar;
        EXPECT_FALSE(gestor.booReponerMAC_FIC(nullptr, objetoDefinido, mapa, d));
    }
    EXPECT_EQ(entries(mapa), antes);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// Objects whose items stand in other orders, written one after another into
// one map: each time the map made anew for that object.
TEST_F(Definitions, AFileMapWrittenAgainFromObjectsInOtherOrdersIsTheMapMadeAnew)
{
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(mapaLibre()), "LIBRE"));
    // Adds the items in the order of the list, so the same values can be laid out in different
    // ways. Any name other than the three tested becomes a "-", which here is SIN.
    auto objeto = [](const QStringList &orden, qint64 ticks, const char *texto, qint32 numero) {
        ObjetoMEM o;
        for (const QString &clave : orden) {
            if (clave == u"CUOTA")
                o.add(Variant(amount(ticks)), clave);
            else if (clave == u"NOMBRE")
                o.add(Variant(QString::fromLatin1(texto)), clave);
            else if (clave == u"ANYO")
                o.add(Variant(numero), clave);
            else
                o.add(Variant(QStringLiteral("-")), clave);
        }
        return o;
    };
    gesodao::MAC_FIC mapa;
    ASSERT_TRUE(gestor.booObtenerMAC_FIC(objeto({"CUOTA", "NOMBRE", "SIN", "ANYO"}, 100, "CERO", 2000), "OBJ", mapa));
    // The first order comes back at the end, after three others. Places remembered from an earlier
    // object must not be used for one laid out differently.
    const QStringList kOrdenes[] = {{"CUOTA", "NOMBRE", "SIN", "ANYO"},
                                    {"ANYO", "SIN", "NOMBRE", "CUOTA"},
                                    {"NOMBRE", "CUOTA", "ANYO", "SIN"},
                                    {"SIN", "ANYO", "CUOTA", "NOMBRE"},
                                    {"CUOTA", "NOMBRE", "SIN", "ANYO"}};
    qint32 n = 0;
    for (const QStringList &orden : kOrdenes) {
        SCOPED_TRACE(orden.join(u' ').toStdString());
        ++n;
        // The values change with n, so one left over from the turn before would show: turn 2
        // writes 0.20, "2" and 2002. The temporary byte array lives until the call ends, and by
        // then the lambda has copied its text.
        const ObjetoMEM o = objeto(orden, 1000 * n, QByteArray::number(n).constData(), 2000 + n);
        gesodao::MAC_FIC nuevo;
        ASSERT_TRUE(gestor.booObtenerMAC_FIC(o, "OBJ", nuevo));
        // This map has no item before those of OBJ, so its entries start at 1. The place is set
        // anew in each turn because the call moves it.
        qsizetype desde = 1;
        EXPECT_TRUE(gestor.booReponerMAC_FIC(&o, "OBJ", mapa, desde));
        EXPECT_EQ(entries(mapa), entries(nuevo));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
}

// The file map's and the box table's walks worked out once, and each value
// read straight: the same properties, keys and forms as the walks, and a
// refusal, with nothing shown, exactly where a walk would show a box.
TEST_F(Definitions, TheWalksWorkedOutOnceRefuseWhereTheWalksWouldWarn)
{
    struct Case
    {
        const char *name;
        // Changes rows of mapaLibre by index: 0 is CUOTA, 1 NOMBRE, 2 SIN and 3 ANYO.
        std::function<void(QList<Libre> &)> change;
        bool mapa, tabla; // whether each walk reads without a box
    };
    // A fault counts just for the walk that reads it. A bad counter on NOMBRE stops the file map
    // and not the table, as NOMBRE has no box. Counter 9 is outside the set, so the missing form
    // of SIN does not matter. Bad decimals on CUOTA stop both. A text property with a box is
    // passed over, but SIN as LNG is not text, so its missing form stops the table.
    const Case cases[] = {
        {"plain", [](QList<Libre> &) {}, true, true},
        {"a counter that cannot be read", [](QList<Libre> &l) { l[1].contador = "X"; }, false, true},
        {"a data type without a form", [](QList<Libre> &l) { l[1].tipoDato = "RARO"; }, false, true},
        {"no form, but a counter the record does not take",
         [](QList<Libre> &l) {
             l[2].tipoDato = "RARO";
             l[2].contador = "9";
         },
         true, true},
        {"decimals that cannot be read",
         [](QList<Libre> &l) {
             l[0].tipoDato = "REAL";
             l[0].decimales = "99999";
         },
         false, false},
        {"a box number that cannot be read", [](QList<Libre> &l) { l[3].partida = "X"; }, true, false},
        {"a text box, passed over", [](QList<Libre> &l) { l[1].partida = "6"; }, true, true},
        {"a box of no form",
         [](QList<Libre> &l) {
             l[2].tipo = "LNG";
             l[2].tipoDato = "RARO";
             l[2].partida = "8";
         },
         true, false},
    };
    const QSet<qint32> contadores{1, 3, 7};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Libre> filas = mapaLibre();
        filas[0].partida = "5";
        // The boxes are set before the change runs, so that a case can replace them, as the one
        // with box "X" does.
        filas[3].partida = "4";
        c.change(filas);
        gesodao::clsgestorObjetos g;
        ASSERT_TRUE(g.booCargarGestorObjetos(makeDatabase(filas), "LIBRE"));
        const auto def = g.definicionActual("OBJ");
        ASSERT_TRUE(def);
        ObjetoMEM o;
        o.add(Variant(amount(-12345)), "CUOTA");
        o.add(Variant(QStringLiteral("Ibáñez")), "NOMBRE");
        o.add(Variant(QStringLiteral("-")), "SIN");
        o.add(Variant(qint32(2007)), "ANYO");

        // Clears whatever came before, so that the count below belongs to the direct reads alone.
        boxes.clear();
        std::vector<gesodao::clsDefinicionObjeto::EntradaDirecta> mapa, tabla;
        EXPECT_EQ(def->booEntradasMAC_FIC(contadores, mapa), c.mapa);
        EXPECT_EQ(def->booEntradasTablaPartidas(tabla), c.tabla);
        QStringList directo, directoTabla;
        // The entries are read even when the list was refused: whatever it then holds must still
        // be readable without a box. The flag false asks for the file form, true for the box-table
        // form.
        for (const auto &e : mapa) {
            QString v;
            EXPECT_TRUE(def->booValorDirecto(e.indice, o, false, v));
            directo << "K_" + QString::number(e.numero) + "=" + v;
        }
        for (const auto &e : tabla) {
            QString v;
            EXPECT_TRUE(def->booValorDirecto(e.indice, o, true, v));
            // The walk leaves empty values out of the table, while a direct read hands them over.
            // Skipping them here makes the two lists comparable.
            if (!v.isEmpty())
                directoTabla << "K_" + e.texto + ":" + e.texto + "=" + v;
        }
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();

        gesodao::MAC_FIC lento;
        g.booObtenerMAC_FIC(o, "OBJ", lento, false, &contadores);
        // The walk is judged by its boxes and not by its result, because a value without a form
        // shows a box and still adds its key.
        EXPECT_EQ(boxes.count() == 0, c.mapa) << boxes.prompts().join(u'|').toStdString();
        if (c.mapa) {
            EXPECT_EQ(directo, entries(lento));
        }
        boxes.clear();
        gesodao::TablaPartidas lentaTabla;
        g.booObtenerTablaPartidas(o, "OBJ", lentaTabla, false);
        EXPECT_EQ(boxes.count() == 0, c.tabla) << boxes.prompts().join(u'|').toStdString();
        if (c.tabla) {
            EXPECT_EQ(directoTabla, boxItems(lentaTabla));
        }
        boxes.clear();
    }

    // A value the forms cannot take: refused without a box, where the walk
    // shows one; a property that is not there, likewise.
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase(mapaLibre()), "LIBRE"));
    const auto def = gestor.definicionActual("OBJ");
    ObjetoMEM o;
    o.add(Variant(QStringLiteral("abc")), "CUOTA");
    o.add(Variant(QStringLiteral("x")), "NOMBRE");
    QString v;
    // Properties are numbered from 1 in definition order. Property 1 holds "abc", which is no
    // amount; property 4, ANYO, is not in the object; and 9 is past the four that exist.
    EXPECT_FALSE(def->booValorDirecto(1, o, false, v));
    EXPECT_FALSE(def->booValorDirecto(4, o, false, v));
    EXPECT_FALSE(def->booValorDirecto(9, o, false, v));
    EXPECT_TRUE(def->booValorDirecto(2, o, false, v));
    EXPECT_EQ(v, "x");
    qint32 n = -1;
    // The name is found whatever its case, and n starts at -1 so that the 7 must come from the
    // call.
    EXPECT_TRUE(def->booContadorSinAvisos("anyo", n));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(def->booContadorSinAvisos("NINGUNA", n));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
    gesodao::MAC_FIC lento;
    gestor.booObtenerMAC_FIC(o, "OBJ", lento);
    // The walk shows two boxes, for CUOTA and ANYO, the same two properties that the direct reads
    // refused silently. SIN is missing from the object too, but has no counter and is not asked
    // for.
    EXPECT_EQ(boxes.count(), 2) << boxes.prompts().join(u'|').toStdString();
}
