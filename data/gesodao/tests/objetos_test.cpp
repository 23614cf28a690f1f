// Business objects: creation with typed defaults, reading and writing under
// the type check, emptiness and mandatory values, counters, copies between
// objects and object sets, the XML placeholders and the value list.
#include <QStringList>

#include "data/gesodao/tests/definitionsfixture.h"
#include "platform/testing/collections.h"

using definitions_fixture::Definitions;
using definitions_fixture::Libre;
using gesodao::colObjetosMEM;
using gesodao::ObjetoMEM;
using qv::Currency;
using qv::Variant;
using qv::VarType;
using qv::testing::keysOf;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

namespace {

// The properties of DEC847 in the order of the definition. A new object must have its keys in this
// order; writes change it afterwards.
const QStringList kDec847 = {"NIF",     "EJERCICIO", "IMPORTE", "FECHA", "PORCENTAJE", "COMPLEMENTARIA",
                             "PERIODO", "CUOTA",     "NOTA"};

} // namespace

// Checks both the values and their types: a year must be a whole number and not the text "2006"
// from which the default is read.
TEST_F(Definitions, ANewObjectHoldsEveryPropertyInOrdenWithItsTypedDefault)
{
    loadShipped();
    ObjetoMEM dec;
    // Something left from before, which must be gone afterwards: a successful creation replaces
    // the content of the object. The name is also given in lower case below and must be found.
    dec.add(Variant("viejo"), "VIEJO");
    ASSERT_TRUE(gestor.booCrearObjeto("dec847", dec));
    EXPECT_EQ(keysOf(dec), kDec847);
    EXPECT_EQ(dec.item("NIF"), Variant(QString()));
    EXPECT_EQ(dec.item("EJERCICIO"), Variant(qint32(2006)));
    // 125000 ticks is 12.50. Comparing whole Variants rather than texts makes a default of the
    // wrong type fail.
    EXPECT_EQ(dec.item("IMPORTE"), Variant(Currency::fromTicks(125000)));
    EXPECT_EQ(dec.item("PORCENTAJE"), Variant(Currency()));
    EXPECT_EQ(dec.item("COMPLEMENTARIA"), Variant(true));
    EXPECT_EQ(dec.item("PERIODO"), Variant(qint32(0)));
    EXPECT_EQ(gestor.varValorDefecto("DEC847", "IMPORTE"), Variant(Currency::fromTicks(125000)));
    EXPECT_EQ(boxes.count(), 0);

    // Each object is its own: a write into one leaves the next new one alone.
    gestor.AsignarValor("DEC847", "EJERCICIO", qint32(2007), dec);
    ObjetoMEM otro;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", otro));
    EXPECT_EQ(otro.item("EJERCICIO"), Variant(qint32(2006)));
    EXPECT_EQ(keysOf(otro), kDec847);

    ObjetoMEM intacto;
    intacto.add(Variant(qint32(1)), "X");
    // A failed creation leaves the object as it was, in contrast to the successful one above,
    // which emptied it first.
    EXPECT_FALSE(gestor.booCrearObjeto("NADA", intacto));
    EXPECT_EQ(keysOf(intacto), QStringList{"X"});
    EXPECT_EQ(boxes.titles(), QStringList{"Crear Objeto"});
    boxes.clear();
    // An undefined object gives an empty text, the same value as a default that is blank. The box
    // is what tells the two apart.
    EXPECT_EQ(gestor.varValorDefecto("NADA", "X"), Variant(QString()));
    EXPECT_EQ(boxes.titles(), QStringList{"Valor Por defecto de una Propiedad"});
}

TEST_F(Definitions, DefaultsAreTypedFromTheirText)
{
    // Makes a row of OBJ from the columns that decide a default: the memory type, the text of the
    // default and, for amounts, the decimals.
    auto row = [](const char *campo, int orden, const char *tipo, const char *valDef, const char *decimales = "") {
        Libre l{"OBJ", campo, orden};
        l.tipo = tipo;
        l.valDef = valDef;
        l.decimales = decimales;
        return l;
    };
    ASSERT_TRUE(gestor.booCargarGestorObjetos(
        makeDatabase({row("L1", 1, "LNG", "7abc"), row("L2", 2, "LNG", "2.5"), row("L3", 3, "LNG", "3.5"),
                      row("L4", 4, "lng ", ""), row("C1", 5, "CUR", "12.5", "2"), row("C2", 6, "CUR", ""),
                      row("C3", 7, "CUR", "1.23456", "3"), row("B1", 8, "BOO", "s"), row("B2", 9, "BOO", " S "),
                      row("B3", 10, "BOO", ""), row("S1", 11, "STR", "  texto  "), row("D1", 12, "DAT", "x")}),
        "LIBRE"));
    // A whole number is read from the leading digits, so "7abc" is 7, and halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. An amount is rounded to its decimals: 1.23456 with
    // three is 1.235, or 12350 ticks. A Boolean is true for a trimmed capital "S" and false for
    // "s". The unknown type DAT gives an empty text without a box.
    const std::pair<const char *, Variant> cases[] = {
        {"L1", qint32(7)},
        {"L2", qint32(2)},
        {"L3", qint32(4)},
        {"L4", qint32(0)},
        {"C1", Currency::fromTicks(125000)},
        {"C2", Currency()},
        {"C3", Currency::fromTicks(12350)},
        {"B1", false},
        {"B2", true},
        {"B3", false},
        {"S1", QString("texto")},
        {"D1", QString()},
    };
    for (const auto &[campo, expected] : cases)
        EXPECT_EQ(gestor.varValorDefecto("OBJ", campo), expected) << campo;
    EXPECT_EQ(boxes.count(), 0);

    // A property of an unknown memory type is left out of new objects.
    ObjetoMEM objeto;
    // Creation succeeds although D1 is left out, so a true result does not promise all twelve
    // properties. The object has eleven, and the box is the one sign of the gap.
    EXPECT_TRUE(gestor.booCrearObjeto("OBJ", objeto));
    EXPECT_FALSE(objeto.contains("D1"));
    EXPECT_EQ(objeto.count(), 11);
    EXPECT_EQ(boxes.prompts(), QStringList{"Propiedad de tipo desconocido 'DAT'"});
    EXPECT_EQ(boxes.titles(), QStringList{"Crear Objeto"});
    // Shown again for each object made.
    EXPECT_TRUE(gestor.booCrearObjeto("OBJ", objeto));
    EXPECT_EQ(boxes.count(), 2);
}

// Crosses four properties with seven variables of different types, both reading and writing. Where
// the type does not match exactly, neither the variable nor the object may change.
TEST_F(Definitions, ValuesAreReadAndWrittenOnlyWithVariablesOfTheMemoryType)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    // property, memory type, the variable type that fits, a value of it
    const std::tuple<const char *, const char *, VarType, Variant> properties[] = {
        {"EJERCICIO", "LNG", VarType::Long, qint32(2010)},
        {"IMPORTE", "CUR", VarType::Currency, Currency::fromTicks(-12345)},
        {"COMPLEMENTARIA", "BOO", VarType::Boolean, false},
        {"NIF", "STR", VarType::String, QString("12345678Z")},
    };
    // The short integer and the double fit none of the four properties: numbers are not converted,
    // even when the value would fit. The empty Variant is refused as well.
    const Variant variables[] = {qint32(1), qint16(1), 1.5, Currency::fromTicks(1), true, QString("t"), Variant()};
    for (const auto &[propiedad, tipo, fits, value] : properties) {
        SCOPED_TRACE(propiedad);
        for (const Variant &variable : variables) {
            boxes.clear();
            // A copy to compare with, taken before the read and the write. The variable is copied
            // twice because reading replaces its content.
            const ObjetoMEM antes = dec;
            Variant leida = variable;
            gestor.RecuperarValor("DEC847", propiedad, leida, dec);
            Variant escrita = variable;
            gestor.AsignarValor("DEC847", propiedad, escrita, dec);
            if (variable.type() == fits) {
                EXPECT_EQ(leida, antes.item(propiedad));
                EXPECT_EQ(dec.item(propiedad), variable);
                EXPECT_EQ(keysOf(dec).last(), propiedad); // a written item stands last
                EXPECT_EQ(boxes.count(), 0);
                // Leaves the value of the row in the object, since the probe has just been written
                // over it. The typed reads at the end expect these values, such as 2010 and -12345
                // ticks.
                gestor.AsignarValor("DEC847", propiedad, value, dec);
                continue;
            }
            EXPECT_EQ(leida, variable);
            // A refused write must not move the item either, so the order of the keys is compared
            // along with the value.
            EXPECT_EQ(keysOf(dec), keysOf(antes));
            EXPECT_EQ(dec.item(propiedad), antes.item(propiedad));
            // Reading and writing show the same title. The prompts differ, "recuperar" for one and
            // "asignar a" for the other.
            EXPECT_EQ(boxes.titles(), QStringList(2, "Asignar Valor"));
            const QString tail =
                QStringLiteral("la propiedad '%1' del objeto 'DEC847' una variable que no es del tipo '%2'")
                    .arg(propiedad, tipo);
            EXPECT_EQ(boxes.prompts(), (QStringList{"Intenta recuperar " + tail, "Intenta asignar a " + tail}));
        }
    }
    // Typed variables read straight into their own type.
    qint32 ejercicio = 0;
    Currency importe;
    bool complementaria = true;
    QString nif;
    // The last variable tried was refused and left its boxes behind; they must not count below.
    // The variables start with values other than the expected ones, so a read that did nothing
    // would be noticed.
    boxes.clear();
    gestor.RecuperarValor("DEC847", "EJERCICIO", ejercicio, dec);
    gestor.RecuperarValor("DEC847", "importe", importe, dec);
    gestor.RecuperarValor("DEC847", "COMPLEMENTARIA", complementaria, dec);
    gestor.RecuperarValor("DEC847", "NIF", nif, dec);
    EXPECT_EQ(ejercicio, 2010);
    EXPECT_EQ(importe, Currency::fromTicks(-12345));
    EXPECT_FALSE(complementaria);
    EXPECT_EQ(nif, "12345678Z");
    // 2010 would fit in both of these variables, but their types are not the memory type LNG. Each
    // read shows a box and leaves the variable as it was.
    qint16 corto = 3;
    double real = 3.5;
    gestor.RecuperarValor("DEC847", "EJERCICIO", corto, dec);
    gestor.RecuperarValor("DEC847", "EJERCICIO", real, dec);
    EXPECT_EQ(corto, 3);
    EXPECT_EQ(real, 3.5);
    EXPECT_EQ(boxes.count(), 2);
}

// The definition says which properties may be written, but the item must also exist in the object.
// A write does not create what is missing.
TEST_F(Definitions, AWriteNeverAddsAPropertyAndAFailedOneLeavesTheObjectAsItWas)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    // NOTA stays in the definition and goes from the object, so the write passes the type check
    // and fails at the item.
    dec.remove("NOTA");
    const ObjetoMEM antes = dec;
    gestor.AsignarValor("DEC847", "NOTA", "texto", dec);
    gestor.AsignarValor("NADA", "NIF", "texto", dec);
    // Names are not trimmed when writing, unlike in the maps, which ask by trimmed names.
    gestor.AsignarValor("DEC847", " NIF", "texto", dec);
    EXPECT_EQ(keysOf(dec), keysOf(antes));
    EXPECT_FALSE(dec.contains("NOTA"));
    // A name with a blank is no property of the definition either.
    EXPECT_EQ(boxes.titles(), (QStringList{"Asignar Valor", "Asignar Valor", "Tipo Memoria", "Asignar Valor"}));
    boxes.clear();

    QString leida = "sin tocar";
    gestor.RecuperarValor("DEC847", "NOTA", leida, dec);
    gestor.RecuperarValor("NADA", "NIF", leida, dec);
    // A failed read keeps what the variable held, so a caller that must know whether it worked
    // cannot go by the value.
    EXPECT_EQ(leida, "sin tocar");
    EXPECT_EQ(boxes.titles(), QStringList(2, "Recuperar Valor"));

    // The value may come from the object itself.
    gestor.AsignarValor("DEC847", "NIF", dec.item("FECHA"), dec);
    EXPECT_EQ(dec.item("NIF"), Variant(QString()));
    gestor.AsignarValor("DEC847", "NIF", "A", dec);
    gestor.AsignarValor("DEC847", "NIF", "B", dec);
    // Items count from 1, so the one at count() is the last: NIF, with its second value.
    EXPECT_EQ(dec.item(dec.count()), Variant("B"));
}

// A typed write gives the object a write of the same value gives, wherever
// the caller expected the item, and tells where the item stood; a property
// the object lacks is refused with the write's box and changes nothing.
TEST_F(Definitions, ATypedWriteGivesWhatAWriteGivesAndTellsWhereTheItemStood)
{
    loadShipped();
    ObjetoMEM escrito, tipado;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", escrito));
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", tipado));
    struct Case
    {
        const char *propiedad;
        Variant valor;
        // This is a hint. The table has right ones, wrong ones, a 0 and a 99 beyond the end, and
        // the result must not depend on it.
        qsizetype esperada; // where the caller expects the item
    } cases[] = {
        {"NIF", Variant("A"), 1},           {"EJERCICIO", Variant(qint32(2007)), 1},
        {"NOTA", Variant("n"), 9},          {"IMPORTE", Variant(Currency::fromTicks(5)), 0},
        {"FECHA", Variant(""), 99},         {"nif", Variant("B"), 9},
        {"PERIODO", Variant(qint32(3)), 2},
    };
    for (const Case &c : cases) {
        // Read before the write, because the write moves the item to the end. After NIF is written
        // EJERCICIO stands at 1; after that NOTA stands at 7 while the caller expects 9.
        const qsizetype estaba = tipado.indexOf(c.propiedad);
        gestor.AsignarValor("DEC847", c.propiedad, c.valor, escrito);
        EXPECT_EQ(gestor.AsignarValorTipado(c.propiedad, Variant(c.valor), tipado, c.esperada), estaba) << c.propiedad;
        // The two objects get the same writes in the same order, so a difference in the order of
        // the keys would show that one kind of write moves items differently.
        EXPECT_EQ(keysOf(tipado), keysOf(escrito)) << c.propiedad;
        for (qsizetype i = 1; i <= escrito.count(); ++i)
            EXPECT_EQ(tipado.item(i), escrito.item(i)) << c.propiedad << " " << i;
    }
    EXPECT_EQ(boxes.count(), 0);

    tipado.remove("NOTA");
    const ObjetoMEM antes = tipado;
    // Places start at 1, so 0 means that the property was not found and nothing was written.
    EXPECT_EQ(gestor.AsignarValorTipado("NOTA", Variant("x"), tipado, 1), 0);
    EXPECT_EQ(keysOf(tipado), keysOf(antes));
    EXPECT_EQ(boxes.titles(), QStringList{"Asignar Valor"});
}

// A write repeated over many objects gives each object, and shows each box,
// as a write by name does: objects whose items stand in other orders or lack
// the property, values of another type, a type no memory type, a reload.
TEST_F(Definitions, ARepeatedWriteGivesWhatAWriteByNameGives)
{
    Libre nombre{"OBJ", "NOMBRE", 1}, cuota{"OBJ", "CUOTA", 2}, raro{"OBJ", "RARO", 3};
    cuota.tipo = "CUR";
    cuota.tipoDato = "IMPORTE";
    raro.tipo = "XYZ";
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({nombre, cuota, raro}), "LIBRE"));
    // Each item starts with its own name in lower case as a text, whatever its type in the
    // definition. An item that was not written, or was written in the wrong place, can thus be
    // recognised.
    auto objeto = [](const QStringList &orden) {
        ObjetoMEM o;
        for (const QString &clave : orden)
            o.add(Variant(clave.toLower()), clave);
        return o;
    };
    struct Caso
    {
        const char *objeto, *propiedad;
        Variant valor;
    };
    // A text and an amount that fit, a property whose memory type is unknown, a property that is
    // not defined and an object that is not defined. The last three must show the boxes that a
    // write by name shows.
    const Caso kCasos[] = {{"OBJ", "NOMBRE", Variant("texto")},
                           {"OBJ", "CUOTA", Variant(Currency::fromTicks(7))},
                           {"OBJ", "RARO", Variant(qint32(3))},
                           {"OBJ", "NADA", Variant("x")},
                           {"OTRO", "NOMBRE", Variant("y")}};
    // The writers are made once and kept through all the objects and the reload. Whatever they
    // remember about a definition or a place must be checked again when either changes.
    std::vector<gesodao::clsgestorObjetos::EscrituraRepetida> escrituras;
    for (const Caso &c : kCasos)
        escrituras.emplace_back(gestor, c.objeto, c.propiedad);
    // The first two are alike, so a remembered place is right the second time. The others turn the
    // order round, lack NOMBRE, put a strange item in front or hold the name in lower case.
    const QStringList kOrdenes[] = {
        {"NOMBRE", "CUOTA", "RARO"},      {"NOMBRE", "CUOTA", "RARO"}, {"RARO", "CUOTA", "NOMBRE"}, {"CUOTA", "RARO"},
        {"X", "RARO", "NOMBRE", "CUOTA"}, {"CUOTA", "nombre", "RARO"}, {"NOMBRE", "CUOTA", "RARO"}};
    int vuelta = 0;
    for (const bool recargada : {false, true}) {
        if (recargada) {
            // NOMBRE now holds whole numbers: a text is refused with its box.
            nombre.tipo = "LNG";
            nombre.tipoDato = "ENTERO";
            ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({nombre, cuota, raro}), "LIBRE"));
        }
        for (const QStringList &orden : kOrdenes) {
            SCOPED_TRACE(std::to_string(++vuelta) + ": " + orden.join(u' ').toStdString());
            // Both objects start equal. One gets the writes by name, the other the repeated ones,
            // and they are compared after each write.
            ObjetoMEM porNombre = objeto(orden), repetido = objeto(orden);
            // The five writers work on the same object in turn. A write by one moves an item to
            // the end and so shifts the places that the others may have kept.
            for (size_t k = 0; k < escrituras.size(); ++k) {
                const Caso &c = kCasos[k];
                // Its value, then a whole number (refused but by NOMBRE reloaded and RARO).
                for (const Variant &valor : {c.valor, Variant(qint32(9))}) {
                    gestor.AsignarValor(c.objeto, c.propiedad, valor, porNombre);
                    // The prompts are kept before the boxes are cleared, so that those of the
                    // second write can be compared on their own.
                    const QStringList cajas = boxes.prompts();
                    boxes.clear();
                    escrituras[k].Asignar(valor, repetido);
                    EXPECT_EQ(boxes.prompts(), cajas) << k;
                    boxes.clear();
                    EXPECT_EQ(keysOf(repetido), keysOf(porNombre)) << k;
                    for (qsizetype i = 1; i <= porNombre.count(); ++i)
                        EXPECT_EQ(repetido.item(i), porNombre.item(i)) << k << " " << i;
                }
            }
        }
    }
}

// The definition a typed writer works from: the same one while nothing is
// reloaded, none (and no box) for an object that is not defined.
TEST_F(Definitions, TheCurrentDefinitionIsTheLoadedOneOrNone)
{
    loadShipped();
    const auto def = gestor.definicionActual("DEC847");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->strNombre, "DEC847");
    // Not just an equal definition but the same one, found whatever the case of the name.
    EXPECT_EQ(gestor.definicionActual("dec847"), def);
    EXPECT_FALSE(gestor.definicionActual("NADA"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Definitions, EmptinessMandatoryValuesAndCounters)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    // A text of blanks counts as empty, so the mandatory NIF is missing although something was
    // written into it.
    gestor.AsignarValor("DEC847", "NIF", "   ", dec);
    struct Case
    {
        const char *property;
        bool empty, missing; // missing: mandatory and empty
    };
    // Zero is empty for amounts and whole numbers. PORCENTAJE and PERIODO are both zero, but only
    // PERIODO is mandatory and so counts as missing.
    const Case cases[] = {
        {"NIF", true, true},         {"EJERCICIO", false, false}, {"IMPORTE", false, false},
        {"PORCENTAJE", true, false}, {"PERIODO", true, true},     {"COMPLEMENTARIA", false, false},
        {"NOTA", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gestor.booVacio("DEC847", c.property, dec), c.empty) << c.property;
        EXPECT_EQ(gestor.booErrorDatoObligatorio("DEC847", c.property, dec), c.missing) << c.property;
    }
    gestor.AsignarValor("DEC847", "PERIODO", qint32(2), dec);
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("DEC847", "PERIODO", dec));
    EXPECT_EQ(boxes.count(), 0);

    // An undefined object is reported as not empty, so false can also mean that the question
    // failed. The type is looked up first and comes back as '', which gives the second box.
    EXPECT_FALSE(gestor.booVacio("NADA", "X", dec));
    EXPECT_EQ(boxes.titles(), (QStringList{"Tipo", "Gestor de Objetos"}));
    EXPECT_EQ(boxes.prompts().last(), "La propiedad 'X' del objeto 'NADA' tiene un tipo desconocido ''");
    boxes.clear();

    QString key = "intacta";
    // The key has the form used in the maps: counter 8 gives "K_8".
    EXPECT_TRUE(gestor.booContador("DEC847", "CUOTA", dec, key));
    EXPECT_EQ(key, "K_8");
    key = "intacta";
    // A property without a counter is an ordinary case: the result is false, the key is left alone
    // and there is no box.
    EXPECT_FALSE(gestor.booContador("DEC847", "NOTA", dec, key));
    EXPECT_EQ(key, "intacta");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Definitions, CopiesAreNewObjectsWithTheSameValues)
{
    loadShipped();
    ObjetoMEM origen;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", origen));
    gestor.AsignarValor("DEC847", "NIF", "12345678Z", origen);
    gestor.AsignarValor("DEC847", "IMPORTE", Currency::fromTicks(99), origen);

    ObjetoMEM copia;
    // The copy begins as a new object, so what the target held before must be gone.
    copia.add(Variant("resto"), "RESTO");
    ASSERT_TRUE(gestor.booCopiarObjeto("DEC847", origen, copia));
    EXPECT_EQ(keysOf(copia), kDec847);
    for (const QString &p : kDec847)
        EXPECT_EQ(copia.item(p), origen.item(p)) << p.toStdString();
    // The two objects share no values: a write into the copy does not reach the origin.
    gestor.AsignarValor("DEC847", "NIF", "otro", copia);
    EXPECT_EQ(origen.item("NIF"), Variant("12345678Z"));
    EXPECT_EQ(boxes.count(), 0);

    // A property the origin lacks keeps its default in the copy, which ends
    // with the items that were copied.
    origen.remove("EJERCICIO");
    // A missing property shows a box but does not make the copy fail. The copied items were
    // written and so moved to the end, which leaves EJERCICIO, with its default 2006, in first
    // place.
    ASSERT_TRUE(gestor.booCopiarObjeto("DEC847", origen, copia));
    EXPECT_EQ(copia.item("EJERCICIO"), Variant(qint32(2006)));
    EXPECT_EQ(keysOf(copia).first(), "EJERCICIO");
    EXPECT_EQ(boxes.titles(), QStringList{"Recuperar Valor"});
    boxes.clear();

    EXPECT_FALSE(gestor.booCopiarObjeto("NADA", origen, copia));
    // A failed copy has already emptied the target, where a failed creation leaves it as it was.
    // The caller cannot count on the old content.
    EXPECT_EQ(copia.count(), 0);
    EXPECT_EQ(boxes.prompts().last(), "No se encuentra el objeto 'NADA' en la lista de objetos.");
    EXPECT_EQ(boxes.titles(), (QStringList{"Copiar Objeto", "QV06_GesODAO_tests"}));
    EXPECT_EQ(boxes.last().style, qv::vbOKOnly);
}

// A set holds shared pointers: taking an object from it gives the object itself, while adding it
// to another set makes a new one.
TEST_F(Definitions, ObjectSetsShareTheirObjectsWithTheCaller)
{
    loadShipped();
    colObjetosMEM conjunto;
    ASSERT_TRUE(gestor.booAgregarObjetos(conjunto));
    EXPECT_EQ(conjunto.count(), 3);
    EXPECT_EQ(conjunto.key(2), "DEC847");
    // The caller writes into the object it takes from the set, and the set sees it.
    gesodao::ObjetoMEMRef dec = conjunto.item("DEC847");
    gestor.AsignarValor("DEC847", "NIF", "12345678Z", *dec);
    EXPECT_EQ(conjunto.item("DEC847")->item("NIF"), Variant("12345678Z"));

    colObjetosMEM destino;
    ASSERT_TRUE(gestor.booAgregarObjeto_Col("DEC847", conjunto, destino));
    EXPECT_EQ(destino.item("DEC847")->item("NIF"), Variant("12345678Z"));
    // Compares the pointers. Were they the same, a later write into one set would also change the
    // other.
    EXPECT_NE(destino.item("DEC847"), dec); // a copy, not the same object
    EXPECT_EQ(boxes.count(), 0);

    // The key is already in the target, so the object is refused. Two boxes are shown, one for the
    // error and one telling the user what to check.
    EXPECT_FALSE(gestor.booAgregarObjeto_Col("DEC847", conjunto, destino));
    EXPECT_EQ(boxes.titles(), QStringList(2, "Agregar Objeto"));
    EXPECT_EQ(boxes.prompts().last(), "No se puedo agregar el objeto 'DEC847' a la colección destino de objetos.\r\n"
                                      "Compruebe que no le ha agregado antes.");
    boxes.clear();
    EXPECT_FALSE(gestor.booAgregarObjeto_Col("OTROS", conjunto, destino));
    EXPECT_EQ(boxes.prompts().last(), "No se encuentra el objeto 'OTROS' en la colección origen de objetos.\r\n"
                                      "Compruebe que lo ha insertado con la clave correspondiente: 'OTROS'");
    // Neither failure changed the target, which still holds the one object added first.
    EXPECT_EQ(destino.count(), 1);
    boxes.clear();

    // A set that already holds one object gets all the others.
    colObjetosMEM parcial;
    // An empty object under the key of DEC847. It must neither be replaced nor filled with
    // defaults.
    parcial.add(std::make_shared<ObjetoMEM>(), "DEC847");
    // False tells that one object was refused, not that none was added: the other two are in the
    // set.
    EXPECT_FALSE(gestor.booAgregarObjetos(parcial));
    EXPECT_EQ(parcial.count(), 3);
    EXPECT_EQ(parcial.item("DEC847")->count(), 0);
    EXPECT_EQ(boxes.titles(), QStringList{"Agregar Objetos"});
}

TEST_F(Definitions, XmlPlaceholdersGoIntoThePropertiesThatNameAVariable)
{
    // Three kinds of variable name: one with a blank at the end, one on a property that is not
    // text, and one of blanks alone, which counts as no name.
    Libre nif{"XMLIMP", "NIF", 1}, importe{"XMLIMP", "IMPORTE", 2}, nombre{"XMLIMP", "NOMBRE", 3};
    nif.varXml = "nif ";
    importe.tipo = "CUR";
    importe.varXml = "Importe";
    nombre.varXml = "  ";
    ASSERT_TRUE(gestor.booCargarGestorObjetos(makeDatabase({nif, importe, nombre}), "LIBRE"));

    // The object is found by its name trimmed and regardless of case. NOMBRE is left out of the
    // list, and VAR_XML comes back as written, with its blank.
    const auto campos = gestor.colObtenerCamposVariableXML(" xmlimp ");
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->count(), 2);
    EXPECT_EQ(campos->item(1).item("CAMPO"), "NIF");
    EXPECT_EQ(campos->item(1).item("VAR_XML"), "nif ");
    EXPECT_EQ(campos->item(2).item("CAMPO"), "IMPORTE");

    ObjetoMEM objeto;
    ASSERT_TRUE(gestor.booCrearObjeto("XMLIMP", objeto));
    // True although IMPORTE was refused: a placeholder is a text and cannot go into an amount, but
    // that does not stop the others. The number is padded to four digits, so 3 gives 0003.
    EXPECT_TRUE(gestor.booAsignarVariablesXML("XMLIMP", 3, objeto));
    EXPECT_EQ(objeto.item("NIF"), Variant("($0003$NIF$)"));
    // Not a text property: refused with its box, and the others are still written.
    EXPECT_EQ(objeto.item("IMPORTE"), Variant(Currency()));
    EXPECT_EQ(boxes.titles(), QStringList{"Asignar Valor"});
    EXPECT_TRUE(gestor.booAsignarVariablesXML("XMLIMP", 12345, objeto));
    // Four digits are a minimum: 12345 is written whole. The second call also writes over the
    // placeholder of the first.
    EXPECT_EQ(objeto.item("NIF"), Variant("($12345$NIF$)"));
    boxes.clear();

    EXPECT_FALSE(gestor.colObtenerCamposVariableXML("NADA"));
    EXPECT_FALSE(gestor.booAsignarVariablesXML("NADA", 1, objeto));
    // The first call gives two prompts. The second goes through the same search, repeats them and
    // adds its own.
    EXPECT_EQ(
        boxes.prompts(),
        (QStringList{qv::VbError::invalidCall().description(), "No se pudo recuperar la definición del objeto 'NADA'.",
                     qv::VbError::invalidCall().description(), "No se pudo recuperar la definición del objeto 'NADA'.",
                     "No se pudo recuperar la lista de campos variable XML"}));
    EXPECT_EQ(boxes.titles().first(), "colObtenerCamposVariableXML");
    EXPECT_EQ(boxes.titles().last(), "QV06_GesODAO_tests");
}

TEST_F(Definitions, TheValueListHasNameDescriptionAndTextOfEachProperty)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    gestor.AsignarValor("DEC847", "NIF", " 12345678Z ", dec);
    ListaRegistros lista;
    // A record from before, which must be gone: the list ends with the nine properties of the
    // object and not ten records.
    lista.add(RegistroBAS());
    EXPECT_TRUE(gestor.ListaValores("DEC847", dec, lista, "E").isEmpty());
    ASSERT_EQ(lista.count(), 9);
    // The write moved NIF to the end of the object, but the list follows the definition and still
    // has it first.
    EXPECT_EQ(lista.item(1).item("PROPIEDAD"), "NIF");
    // "E" selects the Basque description. The value is trimmed in the list, although the object
    // holds it with its blanks.
    EXPECT_EQ(lista.item(1).item("DESCRIPCION"), "Aitorpen-egilearen IFZ");
    EXPECT_EQ(lista.item(1).item("VALOR"), "12345678Z");
    // These are plain texts of the values, not the screen forms: 12.50 is "12,5" rather than
    // "12,50", and true is "Verdadero" rather than "X".
    EXPECT_EQ(lista.item(3).item("VALOR"), "12,5");
    EXPECT_EQ(lista.item(6).item("VALOR"), "Verdadero");
    EXPECT_EQ(boxes.count(), 0);
}
