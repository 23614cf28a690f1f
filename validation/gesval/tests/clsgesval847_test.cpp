// The rules of a taxpayer and a return of form 847: the codes they add, in
// their order, with the field and the offending value of each.
#include "validation/gesval/tests/reglasfixture.h"

#include <functional>

#include "common/testing/boxlines.h"

using qv::Currency;
using reglas_fixture::Reglas;

namespace {

// Amounts are given in cents so that the tables below can state them exactly. A cent is 100 ticks
// and a unit 10000: importe(499) is 49900 ticks, or 4.99, and negative cents give a negative
// amount.
Currency importe(qint64 centimos)
{
    return Currency::fromTicks(centimos * 100);
}

} // namespace

// The baseline for the taxpayer cases: an unchanged declarante() breaks no rule, so a finding in a
// test that changes one field comes from that change.
TEST_F(Reglas, ATaxpayerWhoseEveryFieldIsRightPasses)
{
    auto lista = nuevaLista();
    EXPECT_TRUE(reglas.booValidarDeclarante(declarante(), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList());
    EXPECT_EQ(boxes.count(), 0);
}

// Code 1 appears once, for the first empty mandatory property, yet the later rules still run on
// the empty fields. There is no 14, because an unknown province gives no code to compare, and no
// 9, because all four parts of the bank account are empty.
TEST_F(Reglas, AnEmptyTaxpayerGivesTheCodesInOrderAndNoBankCheck)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(objeto("DECLARANTE"), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"1 NIF", "7 NIF", "3 NOMBRE", "13 PROVINCIA", "17 CP", "15 SIGLAS"}));
    EXPECT_EQ(boxes.count(), 0);
}

// Two blanks in NOMBRE count as empty and the rule stops there, so the empty VIA gets no entry.
// The name rule may add its own entry for NOMBRE, hence the checks on the first finding and on VIA
// instead of on the whole list.
TEST_F(Reglas, TheMandatoryRuleReportsOnlyTheFirstEmptyProperty)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"NOMBRE", "  "}, {"VIA", ""}}), *lista));
    EXPECT_EQ(hallazgos(*lista).first(), "1 NOMBRE");
    EXPECT_EQ(hallazgos(*lista).count(QStringLiteral("1 VIA")), 0);
}

// Emptiness goes by the property's memory type, not by the type of the value held. A number 0 in
// the text VIA counts as filled in, while the text "0" in the numeric EJERCICIO counts as zero and
// so as empty. A missing property is empty too, but it also shows a box.
TEST_F(Reglas, TheMandatoryRuleReadsEachValueAsAReadByItsNameDoes)
{
    // How the object holds its mandatory VIA (STR) or EJERCICIO (LNG), and
    // what the rule then finds, with the boxes a read by name shows.
    struct Caso
    {
        const char *como;
        std::function<void(gesodao::ObjetoMEM &)> cambiar;
        bool declaracion;
        // Code 1 where the mandatory rule must fail; "7 NIF 1" where it must pass, so that the NIF
        // rule is the first to add an entry.
        QString primero;
        QStringList titulos;
    };
    const Caso casos[] = {
        {"blank text", [](gesodao::ObjetoMEM &o) { o.item("VIA") = QStringLiteral("   "); }, false, "1 VIA", {}},
        {"missing", [](gesodao::ObjetoMEM &o) { o.remove("VIA"); }, false, "1 VIA", {"Recuperar Valor"}},
        {"a number in a text", [](gesodao::ObjetoMEM &o) { o.item("VIA") = qint32(5); }, false, "7 NIF 1", {}},
        {"a zero in a text", [](gesodao::ObjetoMEM &o) { o.item("VIA") = qint32(0); }, false, "7 NIF 1", {}},
        {"under a key in small letters",
         [](gesodao::ObjetoMEM &o) {
             // The blank must be found under "via" although the definition says VIA. If the key's
             // case mattered, the property would be missing and a "Recuperar Valor" box would
             // appear, as in the second case.
             o.remove("VIA");
             o.add(QStringLiteral(" "), "via");
         },
         false,
         "1 VIA",
         {}},
        {"moved first",
         [](gesodao::ObjetoMEM &o) {
             // VIA is taken out before the loop copies the rest, so it is not added twice.
             // Positions count from 1, and every property that stood before VIA now stands one
             // place later, so a position remembered from an earlier object leads to the wrong
             // property.
             const qv::Variant v = o.item("VIA");
             o.remove("VIA");
             gesodao::ObjetoMEM nuevo;
             nuevo.add(v, "VIA");
             for (qsizetype i = 1; i <= o.count(); ++i)
                 nuevo.add(o.item(i), o.key(i));
             o = nuevo;
         },
         false,
         "7 NIF 1",
         {}},
        {"zero exercise", [](gesodao::ObjetoMEM &o) { o.item("EJERCICIO") = qint32(0); }, true, "1 EJERCICIO", {}},
        {"exercise as a text",
         [](gesodao::ObjetoMEM &o) { o.item("EJERCICIO") = QStringLiteral("0"); },
         true,
         "1 EJERCICIO",
         {}},
    };
    // The second round uses the same rules object, whose list of mandatory properties is by then
    // made and whose remembered positions come from objects with VIA missing, renamed or moved.
    // The answers must not depend on what was checked before.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.como) + (vuelta ? " (again)" : ""));
            // Each case compares the whole list of titles, so boxes from the case before must not
            // remain.
            boxes.clear();
            // The NIF "1" is wrong on purpose: it guarantees a finding after the mandatory rule,
            // even when that rule passes.
            gesodao::ObjetoMEM o = c.declaracion ? declaracion() : declarante({{"NIF", "1"}});
            c.cambiar(o);
            auto lista = nuevaLista();
            if (c.declaracion)
                reglas.booValidarDeclaracion(o, *lista);
            else
                reglas.booValidarDeclarante(o, *lista);
            // Stops the test before first() is called on an empty list.
            ASSERT_FALSE(hallazgos(*lista).isEmpty());
            EXPECT_EQ(hallazgos(*lista).first(), c.primero);
            EXPECT_EQ(boxes.titles(), c.titulos);
        }
    }
}

// The number 5 is read as the text "5": not empty, so no code 1, but a single word, so code 3. The
// missing SIGLAS is read as empty after one box, and the street type rule then reports it with no
// value.
TEST_F(Reglas, TheTaxpayerRulesReadATextHeldAsANumberOrMissingAsAReadByNameDoes)
{
    gesodao::ObjetoMEM o = declarante();
    o.item("NOMBRE") = qint32(5);
    o.remove("SIGLAS");
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(o, *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"3 NOMBRE 5", "15 SIGLAS"}));
    EXPECT_EQ(boxes.titles(), QStringList({"Recuperar Valor"}));
}

// The rules keep the mandatory properties by object name, so a reload under the same name must
// replace what they kept. The first check fills that store with VIA mandatory; without it the
// second would prove nothing.
TEST_F(Reglas, AReloadedDefinitionsMandatoryPropertiesAreTheOnesChecked)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"VIA", ""}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"1 VIA"}));
    // The same object name, its definition read again with VIA optional.
    {
        const QString bd = folder.file(QStringLiteral("VEDIZE06.MDB"));
        qv::store::Database::open(bd)->execute(
            QStringLiteral("UPDATE OBJETOS SET OBLIGATORIO = 'N' WHERE OBJETO = 'DECLARANTE' AND CAMPO = 'VIA'"));
        // The definitions are loaded again into the existing manager and booInicializar is not
        // called, so the rules have to notice the new definition by themselves.
        auto almacen = std::make_unique<gesbas::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(almacen->booConectar(bd, false, true));
        ASSERT_TRUE(gestor->booCargarGestorObjetos(almacen->Dtb, QStringLiteral("OBJETOS")));
        almacen->CerrarBD();
    }
    lista = nuevaLista();
    EXPECT_TRUE(reglas.booValidarDeclarante(declarante({{"VIA", ""}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList());
    EXPECT_EQ(boxes.count(), 0);
}

// Two words are enough when the number starts with X, M or T; K needs three like an ordinary
// number. Runs of blanks do not make extra words: "JUAN  PÉREZ" is still two. A wrong check
// letter, as in X1234567A, does not take away the two-word allowance.
TEST_F(Reglas, NamesNeedThreeWordsAndTwoForForeigners)
{
    struct Caso
    {
        QString nif, nombre;
        bool error3;
    };
    const Caso casos[] = {
        {"X1234567L", "JOHN SMITH", false}, {"12345678Z", "JUAN PÉREZ", true},
        {"M1234567L", "JOHN SMITH", false}, {"T1234567L", "JOHN SMITH", false},
        {"K1234567L", "JUAN PÉREZ", true},  {"X1234567L", "JOHN", true},
        {"12345678Z", "JUAN", true},        {"12345678Z", "JUAN  PÉREZ  GARCÍA", false},
        {"12345678Z", "JUAN  PÉREZ", true}, {"X1234567A", "JOHN SMITH", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.nif + " " + c.nombre).toStdString());
        auto lista = nuevaLista();
        reglas.booValidarDeclarante(declarante({{"NIF", c.nif}, {"NOMBRE", c.nombre}}), *lista);
        // Looks for the one entry instead of comparing the list, because a case may break other
        // rules too: X1234567A also has a wrong letter. Findings hold the name in capitals.
        EXPECT_EQ(hallazgos(*lista).contains("3 NOMBRE " + c.nombre.toUpper()), c.error3)
            << hallazgos(*lista).join('|').toStdString();
    }
}

// A number gets 7 or 8, not both: B12345674 is a well-formed entity number, so it fails just for
// not being a person's. For 12345678 the remainder by 23 is 14, which gives Z, so the letter A is
// wrong.
TEST_F(Reglas, AnEntitysNumberIsError8AndAWrongLetterError7)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"NIF", "B12345674"}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"8 NIF B12345674"}));
    lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"NIF", "12345678A"}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"7 NIF 12345678A"}));
    // The taxpayer rules complete nothing.
    lista = nuevaLista();
    // L is the right letter for 1234567, but the number has seven digits and no leading zero is
    // put in for it, so it fails as 7.
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"NIF", "1234567L"}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"7 NIF 1234567L"}));
}

// Code 13 means the name is not in the language's column, and 14 that it is there but its listed
// code differs from PRO_COD. An unknown name therefore gives 13 alone.
TEST_F(Reglas, TheProvinceIsLookedUpInTheLanguageAndItsCodeCompared)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"PROVINCIA", "BIZKAIA"}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"13 PROVINCIA BIZKAIA"}));
    reglas.strIdioma = "E";
    lista = nuevaLista();
    EXPECT_TRUE(reglas.booValidarDeclarante(declarante({{"PROVINCIA", "BIZKAIA"}}), *lista));
    // Back to the Spanish column, where the taxpayer's usual province name is looked up; the next
    // finding is then about the code and not the name.
    reglas.strIdioma = "C";
    lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"PRO_COD", qint32(20)}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"14 CODIGO PROVINCIA VIZCAYA"}));
    // Compared exactly: the list holds the names in capitals.
    lista = nuevaLista();
    // The finding shows VIZCAYA although the lookup failed on "Vizcaya": the value is put in
    // capitals for the entry, not for the comparison.
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"PROVINCIA", "Vizcaya"}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"13 PROVINCIA VIZCAYA"}));
}

TEST_F(Reglas, PostalCodesStreetTypesAndBankAccounts)
{
    struct Caso
    {
        QList<QPair<QString, qv::Variant>> cambios;
        QStringList hallazgos;
    };
    // " 4800 " has six characters but is trimmed to four, so it is too short. 01001 matches the
    // one-digit code 1 with its leading zero, and no listed province has 53. Blank bank parts
    // count as empty, but a single filled part is enough to start the check, and a failure is
    // reported on DC whichever part was changed.
    const Caso casos[] = {
        {{{"CP", "2800"}}, {"17 CP 2800"}},
        {{{"CP", "28001"}}, {}},
        {{{"CP", "01001"}}, {}},
        {{{"CP", "53001"}}, {"17 CP 53001"}},
        {{{"CP", " 4800 "}}, {"17 CP 4800"}},
        {{{"SIGLAS", ""}}, {"15 SIGLAS"}},
        {{{"SIGLAS", "ZZ"}}, {"15 SIGLAS ZZ"}},
        {{{"ENTIDAD", ""}, {"SUCURSAL", ""}, {"DC", ""}, {"CUENTA", ""}}, {}},
        {{{"ENTIDAD", " "}, {"SUCURSAL", ""}, {"DC", " "}, {"CUENTA", ""}}, {}},
        {{{"ENTIDAD", "0000"}}, {"9 DC 06"}},
        {{{"CUENTA", "0"}}, {"9 DC 06"}},
        {{{"DC", "07"}}, {"9 DC 07"}},
        {{{"ENTIDAD", ""}, {"SUCURSAL", ""}, {"DC", ""}, {"CUENTA", "1"}}, {"9 DC"}},
    };
    for (const Caso &c : casos) {
        auto lista = nuevaLista();
        const bool resultado = reglas.booValidarDeclarante(declarante(c.cambios), *lista);
        EXPECT_EQ(hallazgos(*lista), c.hallazgos);
        // The result and the list must agree: true exactly when no entry was added.
        EXPECT_EQ(resultado, c.hallazgos.isEmpty());
    }
}

// Code 18 belongs to the return as a whole, so it is reported under $GENERAL instead of a
// property. It comes before the percentage codes, and the zero interest and surcharge give no 5 or
// 6.
TEST_F(Reglas, AnEmptyReturnGivesTheMandatoryErrorAllZerosAndEveryPercentageWithADefault)
{
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclaracion(objeto("DEC847"), *lista));
    // A new object holds the percentages' defaults: 5 is its minimum; after
    // emptying it the minimum fails.
    EXPECT_EQ(hallazgos(*lista), QStringList({"1 NIF", "18 $GENERAL 0"}));
    lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclaracion(objeto("DEC847", {{"GP3_PORCENTAJE", Currency()}}), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"1 NIF", "18 $GENERAL 0", "2 GP3_PORCENTAJE 0"}));
    EXPECT_EQ(boxes.count(), 0);
}

// The baseline for the table that follows, whose cases each start from this return and change a
// few amounts.
TEST_F(Reglas, AReturnThatIsRightPasses)
{
    auto lista = nuevaLista();
    EXPECT_TRUE(reglas.booValidarDeclaracion(declaracion(), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList());
}

TEST_F(Reglas, AmountsPercentagesAndTheDifference)
{
    struct Caso
    {
        const char *nombre;
        QList<QPair<QString, qv::Variant>> cambios;
        QStringList hallazgos;
    };
    // The digit limit counts the two decimals but not the sign: 999999999.99 has eleven digits and
    // fits, 1000000000.00 has twelve and does not. The size rule stops at its first offender,
    // whereas the difference rule can report interest and surcharge together. A zero or negative
    // difference allows neither of them; one cent above zero allows both. Both percentage limits
    // are inclusive: 5 and 100 pass, 4.99 and 100.01 fail.
    const Caso casos[] = {
        {"eleven digits take 999999999.99", {{"GP1_IMPORTE", importe(99999999999)}}, {}},
        {"and its negative", {{"GP1_IMPORTE", importe(-99999999999)}}, {}},
        {"1000000000 is one too many", {{"GP1_IMPORTE", importe(100000000000)}}, {"16 GP1_IMPORTE 1000000000"}},
        {"only the first offending amount",
         {{"GP1_IMPORTE", importe(-100000000001)}, {"GP2_IMPORTE", importe(100000000000)}},
         {"16 GP1_IMPORTE -1000000000,01"}},
        {"every amount zero", {{"GP1_IMPORTE", Currency()}, {"GP9_DIFERENCIA", Currency()}}, {"18 $GENERAL 0"}},
        {"a cent is enough",
         {{"GP1_IMPORTE", Currency()}, {"GP9_DIFERENCIA", Currency()}, {"GP10_RECARGO", importe(1)}},
         {"6 GP10_RECARGO 0,01"}},
        {"a negative cent too", {{"GP1_IMPORTE", importe(-1)}}, {}},
        {"100 per cent", {{"GP3_PORCENTAJE", Currency::fromUnits(100)}}, {}},
        {"100.01 per cent", {{"GP3_PORCENTAJE", importe(10001)}}, {"4 GP3_PORCENTAJE 100,01"}},
        {"the default itself", {{"GP3_PORCENTAJE", Currency::fromUnits(5)}}, {}},
        {"below the default", {{"GP3_PORCENTAJE", importe(499)}}, {"2 GP3_PORCENTAJE 4,99"}},
        {"a tag holding %", {{"GP4_PORCENTAJE", importe(-1)}}, {"2 GP4_PORCENTAJE -0,01"}},
        {"no difference, interest and surcharge",
         {{"GP9_DIFERENCIA", Currency()},
          {"GP10_DEMORA", Currency::fromUnits(5)},
          {"GP10_RECARGO", Currency::fromUnits(3)}},
         {"5 GP10_DEMORA 5", "6 GP10_RECARGO 3"}},
        {"a negative difference",
         {{"GP9_DIFERENCIA", importe(-1)}, {"GP10_DEMORA", importe(250)}},
         {"5 GP10_DEMORA 2,5"}},
        {"a positive difference",
         {{"GP9_DIFERENCIA", importe(1)},
          {"GP10_DEMORA", Currency::fromUnits(5)},
          {"GP10_RECARGO", Currency::fromUnits(3)}},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto lista = nuevaLista();
        const bool resultado = reglas.booValidarDeclaracion(declaracion(c.cambios), *lista);
        EXPECT_EQ(hallazgos(*lista), c.hallazgos);
        EXPECT_EQ(resultado, c.hallazgos.isEmpty());
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The result and p_booCorrecta answer different questions: the result is true when nothing failed
// and the code is not 0, while p_booCorrecta says whether the name was found.
TEST_F(Reglas, LookUpsAddNoErrorAndKeepTheCodeGiven)
{
    const auto &provincias = listas->item("PROVINCIAS");
    bool correcta = true;
    // With 7 already in the code, an unknown name still returns true and leaves the 7 in place. A
    // caller that relies on the result must therefore set the code to 0 first, as the next calls
    // do.
    qint32 codigo = 7;
    EXPECT_TRUE(reglas.booValidarProvincia(provincias, "NO EXISTE", correcta, "C", codigo));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(codigo, 7);
    codigo = 0;
    EXPECT_TRUE(reglas.booValidarProvincia(provincias, "ARABA", correcta, "E", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, 1);
    codigo = 0;
    // Neither an unknown language nor an empty name finds a province, so the code stays 0 and the
    // result is false, without a box.
    EXPECT_FALSE(reglas.booValidarProvincia(provincias, "ÁLAVA", correcta, "X", codigo));
    EXPECT_FALSE(reglas.booValidarProvincia(provincias, "", correcta, "C", codigo));
    EXPECT_TRUE(reglas.booValidarSiglas(listas->item("SIGLAS"), "CL"));
    EXPECT_FALSE(reglas.booValidarSiglas(listas->item("SIGLAS"), ""));
    // Municipalities are walked by position; the code is cleared first.
    codigo = 9;
    // The 9 is replaced by 28 here, and the next call, which finds nothing, leaves 0 and not the
    // 28.
    EXPECT_TRUE(reglas.booValidarMunicipio(provincias, "MADRID", correcta, "C", codigo));
    EXPECT_EQ(codigo, 28);
    EXPECT_FALSE(reglas.booValidarMunicipio(provincias, "NINGUNO", correcta, "C", codigo));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(boxes.count(), 0);
}

// Items whose columns stand in other orders, or lack the name's column,
// answer as a read of the column by name does.
TEST_F(Reglas, AProvinceIsFoundWhereverItsItemHoldsTheColumn)
{
    // Builds an item with its columns in the order given; a column other than CODIGO and DES_CAS
    // holds "x", so reading the wrong column cannot match by chance.
    auto item = [](const QStringList &claves, const QString &des, const QString &codigo) {
        gesbas::ItemCodigo c;
        for (const QString &clave : claves)
            c.add(clave == u"CODIGO" ? codigo : clave == u"DES_CAS" ? des : QStringLiteral("x"), clave);
        return c;
    };
    gesbas::ListaCodigos lista;
    lista.add(item({"CODIGO", "DES_CAS", "DES_EUS"}, "UNA", "1"), "K_1");
    lista.add(item({"DES_EUS", "CODIGO", "DES_CAS"}, "DOS", "2"), "K_2");
    lista.add(item({"DES_CAS", "CODIGO"}, "TRES", "3"), "K_3");
    // This item lacks DES_CAS. The walk stops at a match, so UNA, DOS and TRES are found before it
    // is reached, but the search for CINCO has to read it and fails there with code 0.
    lista.add(item({"CODIGO", "DES_EUS"}, "", "4"), "K_4");
    lista.add(item({"CODIGO", "DES_CAS"}, "CINCO", "5"), "K_5");
    const struct
    {
        const char *provincia;
        bool sinFallo, correcta;
        qint32 codigo;
    } casos[] = {{"UNA", true, true, 1}, {"DOS", true, true, 2}, {"TRES", true, true, 3}, {"CINCO", false, false, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.provincia);
        bool correcta = false;
        qint32 codigo = 0;
        EXPECT_EQ(reglas.booValidarProvincia(lista, c.provincia, correcta, "C", codigo), c.sinFallo);
        EXPECT_EQ(correcta, c.correcta);
        EXPECT_EQ(codigo, c.codigo);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Each step handles its own failure, so one that cannot run makes the result false without hiding
// the findings of those after it.
TEST_F(Reglas, AFailingStepIsShownAndTheNextStillRuns)
{
    // A lists collection without street types: the step fails with its box,
    // the bank account is still checked.
    auto soloProvincias = std::make_shared<gesbas::ListaListas>();
    soloProvincias->add(listas->item("PROVINCIAS"), "PROVINCIAS");
    reglas.colListas = soloProvincias;
    auto lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante({{"DC", "07"}}), *lista));
    // No 15 is added: a street type that could not be looked up gives a box, not a finding.
    EXPECT_EQ(hallazgos(*lista), QStringList({"9 DC 07"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "booValidarDeclarante");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);

    // No lists at all: each step that reads one fails on its own.
    boxes.clear();
    reglas.colListas.reset();
    lista = nuevaLista();
    EXPECT_FALSE(reglas.booValidarDeclarante(declarante(), *lista));
    // Three boxes for the three steps that read a list: province, postal code and street type. The
    // taxpayer itself is right, so the false result comes from these failures alone.
    EXPECT_EQ(boxes.titles(), QStringList(3, "booValidarDeclarante"));
}

// The walk asks for "K_1" up to "K_" plus the count, here 2, so it meets the gap at "K_2". 01001
// matches at "K_1" before that; 03001 does not, and gets both the box and a code 17.
TEST_F(Reglas, APostalCodeWalkThatFailsCountsAsNotValid)
{
    // A province list with a gap: "K_2" is missing.
    gesbas::ListaCodigos conHueco;
    conHueco.add(listas->item("PROVINCIAS").item("K_1"), "K_1");
    conHueco.add(listas->item("PROVINCIAS").item("K_3"), "K_3");
    auto lista = nuevaLista();
    EXPECT_TRUE(reglas.booValidarCodigoPostal("01001", conHueco, *lista));
    EXPECT_FALSE(reglas.booValidarCodigoPostal("03001", conHueco, *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList({"17 CP 03001"}));
    EXPECT_EQ(boxes.titles(), QStringList({"Validar Código Postal"}));
}

TEST_F(Reglas, MessagesAreKeptUnderTheirKeysUntilEmptied)
{
    reglas.AgregarMsg("uno", "A");
    reglas.AgregarMsg("dos", "B");
    // Keys clash whatever their case, so "a" is refused as a second "A": a box is shown and the
    // count stays at 2.
    reglas.AgregarMsg("otro", "a");
    EXPECT_EQ(boxes.titles(), QStringList({"Agregar mensaje al Gestor de Validaciones"}));
    EXPECT_EQ(reglas.colMensajes().count(), 2);
    reglas.VaciarMsg();
    EXPECT_EQ(reglas.colMensajes().count(), 0);
}

// A new object can be asked for its definitions before booInicializar, because its manager exists
// from construction and is merely empty; the lists, in contrast, are null until they are given.
TEST_F(Reglas, BeforeItIsInitialisedTheRulesHaveNoDefinitions)
{
    gesval::clsGesVal847 nuevo;
    ASSERT_NE(nuevo.goGestorObjetos, nullptr);
    EXPECT_EQ(nuevo.goGestorObjetos->lngNumObjetos(), 0);
    EXPECT_EQ(nuevo.colListas, nullptr);
    EXPECT_EQ(nuevo.strIdioma, "");
}
