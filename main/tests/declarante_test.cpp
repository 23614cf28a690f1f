// The taxpayer object on a user data base built from the shipped SQL: made,
// checked, stored, loaded, changed and deleted, with the duplicate and undo
// cases; both statements of a save in one transaction, so nothing is left
// half written, and a taxpayer deleted with its returns and its mark.
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "import/gesimpordao/clsgestormarimppa.h"
#include "main/clsdeclaracion.h"
#include "main/clsdeclarante.h"
#include "main/tests/programafixture.h"

using gesodao::colObjetosMEM;
using gesodao::ObjetoMEM;

namespace {

// Drives one clsDeclarante against a SQLite user data base. SetUp fills a complete taxpayer in
// objeto and puts the same reference in datos, so a test changes a field with poner and then hands
// datos to the check or the save. SetUp stores no row, so a test that needs one saves or inserts
// it first. Results are read back with SQL or by loading into a second object, and the boxes the
// fixture records tell a reported failure from a silent one.
class DeclaranteTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        ASSERT_TRUE(declarante.booNUEVO(*objeto));
        // datos shares the object and does not freeze its values: what poner later writes into
        // objeto is what booMEM_BAS and booVALIDAR receive.
        datos.add(objeto, QStringLiteral("DECLARANTE"));
        for (const auto &[p, v] :
             {std::pair{"NIF", "12345678Z"}, std::pair{"NOMBRE", "GARCIA LOPEZ ANA"}, std::pair{"SIGLAS", "CL"},
              std::pair{"CALLE", "MAYOR"}, std::pair{"PORTAL", "7"}, std::pair{"CP", "20001"},
              std::pair{"MUNICIPIO", "DONOSTIA"}, std::pair{"PROVINCIA", "GUIPÚZCOA"}, std::pair{"ENTIDAD", "2095"},
              std::pair{"SUCURSAL", "0611"}, std::pair{"DC", "01"}, std::pair{"CUENTA", "0123456789"}})
            poner(p, QString::fromUtf8(v));
        // Set apart from the list above because the code is a number and poner takes only text.
        // The 20 belongs to the province GUIPÚZCOA given there, and later tests rely on that pair.
        objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("PRO_COD"), qint32(20), *objeto);
    }

    // Writes through AsignarValor, under the DECLARANTE definition, and not straight into the
    // collection. Without p_Objeto the target is the fixture's objeto, and so also the one in
    // datos.
    void poner(const char *p_strPropiedad, const QString &p_strValor, ObjetoMEM *p_Objeto = nullptr)
    {
        objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(p_strPropiedad), p_strValor,
                             p_Objeto ? *p_Objeto : *objeto);
    }
    QString texto(const ObjetoMEM &o, const char *p) const { return o.item(QString::fromLatin1(p)).toString(); }

    // Gives the first column of the first row as text, read through otraConexion() and not through
    // escritura, which the object under test uses. Queries join several values with || so that one
    // comparison covers them all.
    QString cuenta(const char *sql) const { return otraConexion()->query(QString::fromLatin1(sql)).text(0); }

    gesodao::ObjetoMEMRef objeto = qv::newCollection();
    colObjetosMEM datos;
    tolve::clsDeclarante declarante{g};
};

TEST_F(DeclaranteTest, ATaxpayerIsCheckedStoredLoadedChangedAndDeleted)
{
    // A marker value: a check that passes must leave the caller's property name alone, which an
    // empty string could not show.
    QString strProp = QStringLiteral("sin tocar");
    EXPECT_TRUE(declarante.booVALIDAR(datos, strProp, QStringLiteral("C")));
    EXPECT_EQ(strProp, "sin tocar");
    // The second argument chooses the kind of save: true inserts a new taxpayer, false further
    // down updates the stored one.
    ASSERT_TRUE(declarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    EXPECT_EQ(cuenta("SELECT NOMBRE || '|' || PRO_COD FROM PERSONAS WHERE NIF = '12345678Z'"), "GARCIA LOPEZ ANA|20");
    // The four account parts in order, 2095, 0611, 01 and 0123456789, run together into one text
    // of twenty digits.
    EXPECT_EQ(cuenta("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES"), "2095061101"
                                                                                     "0123456789");

    ObjetoMEM leido;
    // The NIF is given with blanks around it and a small letter, and must still find 12345678Z.
    // The loop below includes NIF, so the loaded object has to carry the stored form and not the
    // text asked for.
    ASSERT_TRUE(declarante.booBAS_MEM(leido, QStringLiteral(" 12345678z ")));
    for (const char *p : {"NIF", "NOMBRE", "SIGLAS", "CALLE", "PORTAL", "CP", "MUNICIPIO", "PROVINCIA", "ENTIDAD",
                          "SUCURSAL", "DC", "CUENTA"})
        EXPECT_EQ(texto(leido, p), texto(*objeto, p)) << p;
    EXPECT_EQ(leido.item(QStringLiteral("PRO_COD")).asLong(), 20);

    poner("CALLE", QStringLiteral("NUEVA"));
    // An empty account is stored as NULL. The query needs its IFNULL, since in SQL joining NULL
    // with || would make the whole result NULL; with it the expected text is "NUEVA|-".
    poner("CUENTA", QString());
    ASSERT_TRUE(declarante.booMEM_BAS(datos, false, QStringLiteral("C"), false));
    EXPECT_EQ(cuenta("SELECT CALLE || '|' || IFNULL(CUENTA, '-') FROM PERSONAS JOIN DECLARANTES USING (NIF)"),
              "NUEVA|-");

    // Deleting takes its returns and its own mark, not one it begins.
    gesodao::ObjetoMEMRef dec = qv::newCollection();
    tolve::clsDeclaracion declaracion(g);
    declaracion.booNUEVA(*dec);
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("EJERCICIO"), qint32(2006), *dec);
    objetos.AsignarValor(QStringLiteral("DEC847"), QStringLiteral("PERIODO"), QStringLiteral("1T"), *dec);
    colObjetosMEM retorno;
    retorno.add(dec, QStringLiteral("DEC847"));
    // The return is saved together with the taxpayer it belongs to, so this row hangs from
    // 12345678Z when the taxpayer is deleted.
    retorno.add(objeto, QStringLiteral("DECLARANTE"));
    ASSERT_TRUE(declaracion.booMEM_BAS(retorno, true, QStringLiteral("C")));
    gesimpordao::clsGestorMarImpPA marcas;
    ASSERT_TRUE(marcas.booMarcar(QStringLiteral("12345678Z"), escritura.Dtb));
    // This mark begins with the whole NIF and has one letter more. A deletion that compared by
    // prefix would take it too; it must be the only one left.
    ASSERT_TRUE(marcas.booMarcar(QStringLiteral("12345678ZX"), escritura.Dtb));
    EXPECT_TRUE(declarante.booELIMINAR(*objeto, QStringLiteral("C")));
    // Three counts joined as text: "000" means that the person, the taxpayer part and the return
    // are all gone.
    EXPECT_EQ(cuenta("SELECT (SELECT COUNT(*) FROM PERSONAS) || (SELECT COUNT(*) FROM DECLARANTES) ||"
                     " (SELECT COUNT(*) FROM [DECLARACION 847])"),
              "000");
    EXPECT_EQ(cuenta("SELECT group_concat(IDENTIFICADOR) FROM MARCAS_IMPORTACION"), "12345678ZX");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// A user data base of an older build, whose returns table does not cascade
// a taxpayer's deletion: the taxpayer's own statement takes its returns,
// and another taxpayer's stay.
TEST_F(DeclaranteTest, DeletingATaxpayerTakesItsReturnsOnADataBaseWithoutTheCascade)
{
    {
        // Rebuilds the returns table from its own shipped definition, so that only the reference
        // to DECLARANTES differs. The connection is held just for this block, before the object
        // under test reads.
        auto db = otraConexion();
        QString strTabla =
            db->query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'DECLARACION 847'").text(0);
        const qsizetype antes = strTabla.size();
        // Takes out the reference and whatever follows it up to the next comma, so the cascade
        // clause goes with it and the column itself stays.
        strTabla.remove(QRegularExpression(QStringLiteral("\\s+REFERENCES DECLARANTES \\(NIF\\)[^,]*")));
        // If the pattern matched nothing, the cascade would still be there and would delete the
        // returns by itself, and the test would pass without proving anything.
        ASSERT_LT(strTabla.size(), antes) << "the shipped table cascades";
        db->executeScript(QStringLiteral("DROP TABLE [DECLARACION 847]; ") + strTabla + QStringLiteral(";"));
        // Returns 1 and 2 belong to the taxpayer to be deleted and 3 to the other one, so
        // "87654321X/3" is all that may remain. Persons go in before taxpayers, and taxpayers
        // before returns, parent rows first.
        db->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'UNO'), ('87654321X', 'OTRO');"
                          "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('87654321X');"
                          "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES"
                          " ('12345678Z', 2006, '1T', 1), ('12345678Z', 2006, '2T', 2), ('87654321X', 2006, '1T', 3)");
    }
    ObjetoMEM leido;
    ASSERT_TRUE(declarante.booBAS_MEM(leido, QStringLiteral("12345678Z")));
    EXPECT_TRUE(declarante.booELIMINAR(leido, QStringLiteral("C")));
    EXPECT_EQ(cuenta("SELECT group_concat(NIF || '/' || CONTADOR) FROM [DECLARACION 847]"), "87654321X/3");
    EXPECT_EQ(cuenta("SELECT group_concat(NIF) FROM DECLARANTES"), "87654321X");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// Loading has three outcomes here: a blank NIF succeeds with defaults, a person without a taxpayer
// part fails with the person's fields filled, and an unknown NIF fails with only the NIF kept.
// Callers must go by the result, as a failed load can leave data in the object.
TEST_F(DeclaranteTest, AnEmptyNifLoadsDefaultsWithoutTheDataBaseAndAMissingPartFails)
{
    // With the connection closed, a load that succeeds cannot have read from it.
    escritura.CerrarBD();
    ObjetoMEM leido;
    // A leftover entry under the key OTRO. It must disappear, which shows that loading starts the
    // object afresh and does not add to what it held.
    leido.add(QStringLiteral("resto"), QStringLiteral("OTRO"));
    EXPECT_TRUE(declarante.booBAS_MEM(leido, QStringLiteral("   ")));
    EXPECT_FALSE(leido.contains(QStringLiteral("OTRO")));
    EXPECT_EQ(texto(leido, "NIF"), "");
    // The same number as the columns of the tables created further down: 14 in PERSONAS and 5 in
    // DECLARANTES besides NIF.
    EXPECT_EQ(leido.count(), 19);
    // The reads that follow need the connection closed above.
    ASSERT_TRUE(escritura.booConectar(strUsuario, false, false));

    // A person without its taxpayer part: the person part is read.
    otraConexion()->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'SOLO PERSONA')");
    EXPECT_FALSE(declarante.booBAS_MEM(leido, QStringLiteral("87654321x")));
    EXPECT_EQ(texto(leido, "NOMBRE"), "SOLO PERSONA");
    // leido still holds SOLO PERSONA from the load before; the name must come back empty, so
    // nothing of one taxpayer passes to the next.
    EXPECT_FALSE(declarante.booBAS_MEM(leido, QStringLiteral("00000001R")));
    EXPECT_EQ(texto(leido, "NIF"), "00000001R");
    EXPECT_EQ(texto(leido, "NOMBRE"), "");
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

TEST_F(DeclaranteTest, AnExistingNifIsToldWithItsMessageAndNothingIsWritten)
{
    // Only the person row exists, without a taxpayer part, and that is enough for the new NIF to
    // be refused.
    otraConexion()->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'OTRA PERSONA')");
    EXPECT_FALSE(declarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    EXPECT_EQ(cajas(), QStringList{"Rorozozi Dalm Korrseta | 64 | Ya existe un declarante con este NIF."});
    EXPECT_EQ(cuenta("SELECT NOMBRE FROM PERSONAS"), "OTRA PERSONA");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM DECLARANTES"), "0");
    // An import says nothing.
    boxes.clear();
    // The last argument silences the message but not the refusal: the result is still false. The
    // recorder was emptied first, or the earlier box would be counted here.
    EXPECT_FALSE(declarante.booMEM_BAS(datos, true, QStringLiteral("E"), true));
    EXPECT_TRUE(cajas().isEmpty());
}

// A taxpayer part without its person cannot stand in the shipped data base
// (its key refuses it), so the case is built on a user data base without
// that key: the person row is written, the taxpayer part fails on its
// duplicate key with the store's box, and the transaction takes the person
// row back.
TEST_F(DeclaranteTest, ATaxpayerPartWithoutItsPersonFailsAndLeavesTheDataBaseAsItWas)
{
    escritura.CerrarBD();
    const QString sinClave = folder.file(QStringLiteral("SIN_CLAVE.MDB"));
    qv::testing::makeDatabase(
        sinClave,
        QStringLiteral(
            "CREATE TABLE PERSONAS (NIF TEXT COLLATE ICASE PRIMARY KEY, NOMBRE TEXT COLLATE ICASE, SIGLAS TEXT COLLATE "
            "ICASE,"
            " CALLE TEXT COLLATE ICASE, PORTAL TEXT COLLATE ICASE, LETRA TEXT COLLATE ICASE, ESCALERA TEXT COLLATE "
            "ICASE,"
            " PISO TEXT COLLATE ICASE, MANO TEXT COLLATE ICASE, CP TEXT COLLATE ICASE, MUNICIPIO TEXT COLLATE ICASE,"
            " PROVINCIA TEXT COLLATE ICASE, PRO_COD INTEGER, TELEFONO TEXT COLLATE ICASE);"
            "CREATE TABLE DECLARANTES (NIF TEXT COLLATE ICASE PRIMARY KEY, ACTIVIDAD TEXT COLLATE ICASE,"
            " ENTIDAD TEXT COLLATE ICASE, SUCURSAL TEXT COLLATE ICASE, DC TEXT COLLATE ICASE, CUENTA TEXT COLLATE "
            "ICASE);"
            "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('12345678Z', '9999');"));
    // The same escritura is pointed at the new file, so declarante writes there without being
    // built again.
    ASSERT_TRUE(escritura.booConectar(sinClave, false, false));
    EXPECT_FALSE(declarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Error de grabación en Base de Datos ");
    // The statement named in the box is the one for the second table, so the failure came after
    // the person's insert and the empty PERSONAS below is due to the rollback.
    EXPECT_TRUE(boxes.last().prompt.contains("INSERT INTO [DECLARANTES]")) << boxes.last().prompt.toStdString();
    auto db = qv::store::Database::open(sinClave);
    EXPECT_EQ(db->query("SELECT COUNT(*) FROM PERSONAS").text(0), "0");
    // Still 9999 and not the 2095 of objeto: the row that was there has not been overwritten.
    EXPECT_EQ(db->query("SELECT ENTIDAD FROM DECLARANTES").text(0), "9999");
}

// An update that finds no row must count as a failure. It must neither pass as done nor turn into
// an insert, hence the count of zero at the end.
TEST_F(DeclaranteTest, AnUpdateOfATaxpayerNoLongerStoredFailsWithTheStoresBox)
{
    ASSERT_TRUE(declarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    {
        auto otra = otraConexion();
        // The taxpayer part goes first because its key refers to the person.
        otra->execute("DELETE FROM DECLARANTES");
        otra->execute("DELETE FROM PERSONAS");
    }
    poner("NOMBRE", QStringLiteral("GARCIA LOPEZ ANA MARIA"));
    EXPECT_FALSE(declarante.booMEM_BAS(datos, false, QStringLiteral("C"), false));
    esperarSinFila(QStringLiteral("UPDATE [PERSONAS]"));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERSONAS"), "0");
}

TEST_F(DeclaranteTest, ACheckThatFailsShowsTheFirstErrorAndNamesItsProperty)
{
    // A single word is not accepted as a name; the other fields keep the values that pass the
    // check in the first test.
    poner("NOMBRE", QStringLiteral("ANA"));
    QString strProp;
    EXPECT_FALSE(declarante.booVALIDAR(datos, strProp, QStringLiteral("C")));
    EXPECT_EQ(strProp, "NOMBRE");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Rorozozi Dalm Korrseta");
    EXPECT_EQ(boxes.last().icon(), qv::vbExclamation);

    // The province of a name in the other language only gives no code.
    poner("PROVINCIA", QStringLiteral("GIPUZKOA"));
    // Completing returns true even when the name is not found, and then sets the code to 0,
    // replacing the 20 from SetUp. In "E" the same name gives 20, so callers must look at the code
    // itself.
    EXPECT_TRUE(declarante.booIMPORTACION_CompletarDatos(datos, QStringLiteral("C")));
    EXPECT_EQ(objeto->item(QStringLiteral("PRO_COD")).asLong(), 0);
    EXPECT_TRUE(declarante.booIMPORTACION_CompletarDatos(datos, QStringLiteral("E")));
    EXPECT_EQ(objeto->item(QStringLiteral("PRO_COD")).asLong(), 20);
}

// Reading a taxpayer from another data base through the connections named,
// with its province code completed in the language.
TEST_F(DeclaranteTest, AnImportReadsThroughTheConnectionsGivenAndCompletesTheProvince)
{
    ASSERT_TRUE(declarante.booMEM_BAS(datos, true, QStringLiteral("C"), false));
    // With the stored code removed, the 48 expected below can only come from looking up BIZKAIA in
    // the language passed.
    otraConexion()->execute("UPDATE PERSONAS SET PRO_COD = NULL, PROVINCIA = 'BIZKAIA'");
    colObjetosMEM importado;
    registrobas::ListaNombres conexionesDadas;
    conexionesDadas.add(QStringLiteral("DATOS_PERSONA"));
    conexionesDadas.add(QStringLiteral("DATOS_DECLARANTE"));
    EXPECT_TRUE(declarante.booIMPORTACION_BAS_MEM(importado, QStringLiteral("12345678z"), conexionesDadas, &escritura,
                                                  QStringLiteral("E")));
    const ObjetoMEM &leido = *importado.item(QStringLiteral("DECLARANTE"));
    EXPECT_EQ(texto(leido, "CUENTA"), "0123456789");
    EXPECT_EQ(leido.item(QStringLiteral("PRO_COD")).asLong(), 48);
    // A NIF of nobody: the reads fail and the province is not looked up.
    colObjetosMEM otro;
    EXPECT_FALSE(declarante.booIMPORTACION_BAS_MEM(otro, QStringLiteral("00000001R"), conexionesDadas, nullptr,
                                                   QStringLiteral("C")));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join('\n').toStdString();
}

// Connections that give one or three statements for the two parts make
// every save and deletion fail before anything is written.
TEST_F(DeclaranteTest, AMappingOfAnotherNumberOfStatementsWritesNothing)
{
    // The first change removes the taxpayer's connection and leaves one statement. The second maps
    // DECLARANTES under DATOS_PERSONA as well, so that connection covers two tables and the total
    // is three.
    for (const char *cambio :
         {"DELETE FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_DECLARANTE'",
          "INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)"
          " SELECT 'DATOS_PERSONA', 'DECLARANTES', CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS FROM INTERFACES_BAS"
          " WHERE CONEXION = 'DATOS_DECLARANTE'"}) {
        SCOPED_TRACE(cambio);
        auto conexionesOtras = conexionesCambiadas(QString::fromLatin1(cambio));
        ASSERT_TRUE(conexionesOtras);
        // Only the connections are replaced; the data base and the object definitions stay those
        // of the fixture, so cuenta still looks where otro would have written.
        tolve::Globales otros{objetos,  *conexionesOtras, escritura, validaciones,
                              *errores, procesador,       *listas,   procedimientos};
        tolve::clsDeclarante otro(otros);
        EXPECT_FALSE(otro.booMEM_BAS(datos, true, QStringLiteral("C"), false));
        EXPECT_FALSE(otro.booELIMINAR(*objeto, QStringLiteral("C")));
        // "00" matters most in the first case, where the person's statement exists and could have
        // been run alone.
        EXPECT_EQ(cuenta("SELECT (SELECT COUNT(*) FROM PERSONAS) || (SELECT COUNT(*) FROM DECLARANTES)"), "00");
    }
}

} // namespace
