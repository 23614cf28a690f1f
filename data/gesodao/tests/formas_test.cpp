// The screen, file and box-table forms of a property's value for each data
// type, and the print, file and box-table maps built from an object.
#include <QStringList>

#include "data/gesodao/tests/definitionsfixture.h"

using definitions_fixture::Definitions;
using definitions_fixture::Libre;
using gesodao::ObjetoMEM;
using qv::Currency;
using qv::Variant;

namespace {

Currency amount(qint64 ticks)
{
    return Currency::fromTicks(ticks);
}

QStringList entries(const qv::Collection &map)
{
    QStringList out;
    for (qsizetype i = 1; i <= map.count(); ++i)
        out << map.key(i) + "=" + map.item(i).toString();
    return out;
}

QStringList boxItems(const qv::Collection &table)
{
    QStringList out;
    for (qsizetype i = 1; i <= table.count(); ++i) {
        const qv::Collection &item = table.item(i).asCollection();
        out << table.key(i) + ":" + item.item("PARTIDA").toString() + "=" + item.item("VALOR").toString();
    }
    return out;
}

} // namespace

TEST_F(Definitions, EachDataTypeHasItsScreenFileAndBoxTableForm)
{
    loadShipped();
    const gesodao::clsDefinicionObjeto &dec = *gestor.Objetos->item("DEC847");
    struct Case
    {
        const char *property;
        Variant value;
        const char *screen, *screenBasque, *file, *boxTable, *boxTableRenta;
    };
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
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Definitions, AValueThatDoesNotFitItsFormOrIsMissingGivesTheEmptyTextWithTheFormsBox)
{
    Libre raro{"OBJ", "RARO", 1}, entero{"OBJ", "ENTERO", 2}, epigrafe{"OBJ", "EPI", 3};
    raro.tipoDato = "XYZ";
    entero.tipoDato = "ENTERO";
    epigrafe.tipoDato = "EPIGRAFE";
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
    EXPECT_EQ(boxes.prompts(), QStringList(3, "La propiedad 'RARO' del objeto 'OBJ' tiene un tipo desconocido 'XYZ'"));
    boxes.clear();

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

TEST_F(Definitions, MapsCarryTheFormsOfCountedPropertiesInPropertyOrder)
{
    loadShipped();
    ObjetoMEM dec;
    ASSERT_TRUE(gestor.booCrearObjeto("DEC847", dec));
    gestor.AsignarValor("DEC847", "NIF", "12345678Z", dec);
    gestor.AsignarValor("DEC847", "FECHA", "25122006", dec);
    gestor.AsignarValor("DEC847", "PORCENTAJE", amount(125000), dec);
    gestor.AsignarValor("DEC847", "NOTA", "texto", dec);
    ASSERT_EQ(boxes.count(), 0);

    gesodao::MAC_IMP imp;
    imp.add(Variant("previo"), "K_99");
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(dec, "DEC847", imp));
    EXPECT_EQ(entries(imp), (QStringList{"K_99=previo", "K_1=12345678Z", "K_2=2006", "K_3=12,50", "K_4=25-12-2006",
                                         "K_5=12,50", "K_6=X", "K_7=000", "K_8="}));
    gesodao::MAC_IMP euskera;
    EXPECT_TRUE(gestor.booObtenerMAC_IMP(dec, "DEC847", euskera, false, "E"));
    EXPECT_EQ(euskera.item("K_4").asString(), "2006-12-25");

    gesodao::MAC_FIC fic;
    EXPECT_TRUE(gestor.booObtenerMAC_FIC(dec, "DEC847", fic));
    EXPECT_EQ(entries(fic), (QStringList{"K_1=12345678Z", "K_2=2006", "K_3=12.50", "K_4=20061225", "K_5=12.50", "K_6=X",
                                         "K_7=0", "K_8=0"}));
    // With the alternative counters only CUOTA takes part, under its own counter.
    gesodao::MAC_FIC alternativo;
    EXPECT_TRUE(gestor.booObtenerMAC_FIC(dec, "DEC847", alternativo, Variant("Verdadero")));
    EXPECT_EQ(entries(alternativo), QStringList{"K_1=0"});

    gesodao::TablaPartidas partidas;
    EXPECT_TRUE(gestor.booObtenerTablaPartidas(dec, "DEC847", partidas));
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
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(dec, "NADA", vacio));
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(dec, "NADA", vacio));
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(dec, "NADA", vacio));
    EXPECT_EQ(boxes.titles(), (QStringList{"Obtener MAC_IMP", "Obtener MAC_FIC", "Obtener Tabla de Partidas"}));
}

TEST_F(Definitions, ACounterTakenInTheMapKeepsTheFirstValueAndTheRestStillComeIn)
{
    loadShipped();
    ObjetoMEM dec;
    gestor.booCrearObjeto("DEC847", dec);
    gesodao::MAC_IMP imp;
    imp.add(Variant("otro objeto"), "K_3");
    EXPECT_FALSE(gestor.booObtenerMAC_IMP(dec, "DEC847", imp));
    EXPECT_EQ(imp.item("K_3").asString(), "otro objeto");
    EXPECT_EQ(imp.count(), 8);
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener MAC"});
    EXPECT_EQ(boxes.prompts(), QStringList{qv::VbError::duplicateKey().description()});

    boxes.clear();
    gesodao::MAC_FIC fic;
    fic.add(Variant(), "K_8");
    EXPECT_FALSE(gestor.booObtenerMAC_FIC(dec, "DEC847", fic));
    EXPECT_EQ(fic.count(), 8);
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener MAC FIC"});

    boxes.clear();
    gesodao::TablaPartidas partidas;
    partidas.add(Variant("ocupada"), "K_7");
    EXPECT_FALSE(gestor.booObtenerTablaPartidas(dec, "DEC847", partidas));
    EXPECT_EQ(partidas.item("K_7").asString(), "ocupada");
    EXPECT_TRUE(partidas.contains("K_10"));
    EXPECT_EQ(boxes.titles(), QStringList{"Obtener Tabla de Partidas"});
}
