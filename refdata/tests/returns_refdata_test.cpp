// The reference and user data of taxpayers and returns as the build ships
// them: the five objects with the properties and memory types the classes
// read, counters distinct across the three objects of one data file, box
// numbers with the box types the print module expects, the connections over
// one table each with every mapped column in the user data base, the
// numbered messages in both languages, and the user data base's keys
// (returns follow their taxpayer; a taxpayer needs its person).
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

using qv::store::Database;
using qv::store::DatabaseRef;
using qv::testing::failureNumber;

namespace {

const auto abrir = refdata_tests::openShipped;
const auto filas = refdata_tests::rows;

QString uno(Database &db, const QString &sql)
{
    return db.query(sql).text(0);
}

// The properties the classes name, with their memory types.
struct Propiedad
{
    const char *objeto, *campo, *tipo;
};

QList<Propiedad> propiedadesNombradas()
{
    QList<Propiedad> out;
    for (const char *c : {"NIF", "NOMBRE", "SIGLAS", "CALLE", "PORTAL", "ESCALERA", "PISO", "MANO", "CP", "MUNICIPIO",
                          "PROVINCIA", "ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
        out.append({"DECLARANTE", c, "STR"});
    out.append({"DECLARANTE", "PRO_COD", "LNG"});
    for (const char *c : {"EJERCICIO", "CONTADOR", "GP1_ANIO"})
        out.append({"DEC847", c, "LNG"});
    for (const char *c : {"PERIODO", "DES_PERIODO", "IDIOMA", "DEUDA", "APLAZAMIENTO"})
        out.append({"DEC847", c, "STR"});
    static const QList<QByteArray> grupos = {"GP1_", "GP2_", "GP4_", "GP5_", "GP7_", "GP8_"};
    static QList<QByteArray> importes;
    if (importes.isEmpty()) {
        for (const QByteArray &g : grupos) {
            importes << g + "RENDIMIENTO" << g + "PORCENTAJE" << g + "IMPORTE_PF";
            if (g != "GP4_" && g != "GP8_")
                importes << g + "RETENCION" << g + "CUOTA";
        }
        importes << "GP9_IMPORTE_PF"
                 << "GP9_DEDUCCION"
                 << "GP9_DIFERENCIA"
                 << "GP10_RECARGO"
                 << "GP10_DEMORA"
                 << "GP10_TOTAL";
    }
    for (const QByteArray &c : importes)
        out.append({"DEC847", c.constData(), "CUR"});
    for (const char *c : {"MODELO", "LOCALIDAD", "DIA", "MES", "ANYO", "PIE_PAG", "REFERENCIA"})
        out.append({"OTROS", c, "STR"});
    out.append({"LST01_ITEM", "NIF", "STR"});
    for (const auto &[c, t] : {std::pair{"NIF", "STR"}, std::pair{"CONTADOR", "LNG"}, std::pair{"EJERCICIO", "LNG"},
                               std::pair{"PERIODO", "STR"}})
        out.append({"LST02_ITEM", c, t});
    return out;
}

} // namespace

TEST(ReturnsRefdata, TheObjectsHaveThePropertiesTheClassesReadWithTheirMemoryTypes)
{
    auto db = abrir("VEDIZE06.MDB");
    for (const Propiedad &p : propiedadesNombradas()) {
        SCOPED_TRACE(std::string(p.objeto) + "." + p.campo);
        EXPECT_EQ(filas(*db, QStringLiteral("SELECT TIPO FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                 .arg(QLatin1String(p.objeto), QLatin1String(p.campo))),
                  QList<QStringList>{{QLatin1String(p.tipo)}});
    }
    // The returns list reselects by its item's field 1, the counter.
    EXPECT_EQ(uno(*db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = 'LST02_ITEM' ORDER BY ORDEN LIMIT 1"), "CONTADOR");
    EXPECT_EQ(uno(*db, "SELECT VAL_DEF FROM OBJETOS WHERE OBJETO = 'OTROS' AND CAMPO = 'MODELO'"), "847");
    for (const char *c : {"DEUDA", "APLAZAMIENTO"})
        EXPECT_EQ(uno(*db, QStringLiteral("SELECT VAL_DEF FROM OBJETOS WHERE OBJETO = 'DEC847' AND CAMPO = '%1'")
                               .arg(QLatin1String(c))),
                  "N");
    // Every description in both languages, the Basque one a translation.
    EXPECT_EQ(filas(*db, "SELECT OBJETO, CAMPO FROM OBJETOS WHERE DES_CAS COLLATE BINARY = DES_EUS"
                         " AND DES_CAS NOT IN ('NIF', 'Letra')"),
              QList<QStringList>{});
}

// One map takes the file forms of the three objects of a return by counter:
// the index of the table keeps counters apart within one object only.
TEST(ReturnsRefdata, CountersAreDistinctAcrossTheThreeObjectsOfAReturn)
{
    auto db = abrir("VEDIZE06.MDB");
    EXPECT_EQ(filas(*db, "SELECT CONTADOR FROM OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC847', 'OTROS')"
                         " AND CONTADOR <> 0 GROUP BY CONTADOR HAVING COUNT(*) > 1"),
              QList<QStringList>{});
    // Every property that a return record carries has one: all but the
    // amounts, which travel as box records, and the screen's description.
    EXPECT_EQ(filas(*db, "SELECT OBJETO, CAMPO FROM OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC847', 'OTROS')"
                         " AND CONTADOR = 0 AND IFNULL(PARTIDA, 0) = 0 ORDER BY OBJETO, CAMPO"),
              (QList<QStringList>{{"DEC847", "DES_PERIODO"}}));
}

// A box record's type must be the property's TIPO_EXT and its value the
// length the print module checks; only the return's amounts, whole numbers
// and percentages carry box numbers.
TEST(ReturnsRefdata, BoxNumbersCarryTheBoxTypesAndLengthsThePrintModuleExpects)
{
    auto db = abrir("VEDIZE06.MDB");
    const auto cajas = filas(*db, "SELECT OBJETO, CAMPO, TIPO, TIPO_DATO, TIPO_EXT, LON_EXT, NUM, TAG FROM OBJETOS"
                                  " WHERE IFNULL(PARTIDA, 0) <> 0 ORDER BY PARTIDA");
    ASSERT_EQ(cajas.size(), 33);
    for (const QStringList &c : cajas) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        EXPECT_EQ(c[0], "DEC847");
        if (c[3] == "IMPORTE") {
            EXPECT_EQ(c[2], "CUR");
            EXPECT_EQ(c[4], "P00IM");
            EXPECT_EQ(c[5], "16");
            EXPECT_EQ(c[6], "13") << "eleven whole digits and two decimals";
        } else if (c[3] == "PORCENTAJE") {
            EXPECT_EQ(c[2], "CUR");
            EXPECT_EQ(c[4], "P00P2");
            EXPECT_EQ(c[5], "6");
            EXPECT_TRUE(c[7].contains(u'%'));
        } else {
            EXPECT_EQ(c[3], "ENTERO");
            EXPECT_EQ(c[2], "LNG");
            EXPECT_EQ(c[4], "P00FE");
            EXPECT_EQ(c[5], "10");
        }
    }
    // The form's numbers, by which the print module checks the amounts: 1
    // to 20 the groups, 21 the year, 23 to 28 the totals, 29 to 34 the
    // percentages.
    EXPECT_EQ(filas(*db, "SELECT PARTIDA FROM OBJETOS WHERE PARTIDA BETWEEN 1 AND 28 AND TIPO_DATO <> 'IMPORTE'"),
              QList<QStringList>{{"21"}});
    EXPECT_EQ(filas(*db, "SELECT MIN(PARTIDA), MAX(PARTIDA) FROM OBJETOS WHERE TIPO_DATO = 'PORCENTAJE'"),
              (QList<QStringList>{{"29", "34"}}));
    EXPECT_EQ(filas(*db, "SELECT COUNT(*) FROM OBJETOS WHERE PARTIDA = 22"), QList<QStringList>{{"0"}});
    // What the calculation writes is shown disabled.
    EXPECT_EQ(filas(*db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = 'DEC847' AND TAG NOT LIKE '%PROTEGIDO%'"
                         " AND (CAMPO LIKE '%IMPORTE_PF' OR CAMPO LIKE '%CUOTA' OR CAMPO IN ('GP1_ANIO',"
                         " 'GP9_DIFERENCIA', 'GP10_TOTAL'))"),
              QList<QStringList>{});
}

TEST(ReturnsRefdata, EachConnectionMapsOneTableWhoseColumnsTheUserDataBaseHas)
{
    auto ref = abrir("VEDIZE06.MDB");
    auto usuario = abrir("DUZODA06.MDB");
    EXPECT_EQ(filas(*ref, "SELECT CONEXION, COUNT(DISTINCT TABLA) FROM INTERFACES_BAS GROUP BY CONEXION"),
              (QList<QStringList>{{"DATOS_BANCARIOS", "1"},
                                  {"DATOS_DEC847", "1"},
                                  {"DATOS_DECLARANTE", "1"},
                                  {"DATOS_PERSONA", "1"},
                                  {"LISTA_DECLARACIONES", "1"},
                                  {"LISTA_DECLARANTES", "1"}}));
    for (const QStringList &m : filas(*ref, "SELECT I.CONEXION, I.TABLA, I.CAMPO, I.CLAVE, I.TIPO_BAS, O.TIPO"
                                            " FROM INTERFACES_BAS I LEFT JOIN OBJETOS O"
                                            " ON O.OBJETO = I.OBJETO AND O.CAMPO = I.PROPIEDAD")) {
        SCOPED_TRACE(m.join(u' ').toStdString());
        EXPECT_TRUE(usuario->fieldNames(m[1]).contains(m[2], Qt::CaseInsensitive));
        EXPECT_FALSE(m[5].isEmpty()) << "the property is defined";
        EXPECT_EQ(m[4], m[5] == "STR" ? "TXT" : "NUM");
    }
    // The keys of the stored connections are the tables' own keys.
    for (const auto &[conexion, tabla] :
         {std::pair{"DATOS_PERSONA", "PERSONAS"}, std::pair{"DATOS_DECLARANTE", "DECLARANTES"},
          std::pair{"DATOS_BANCARIOS", "DECLARANTES"}, std::pair{"DATOS_DEC847", "DECLARACION 847"}}) {
        SCOPED_TRACE(conexion);
        const auto claves =
            filas(*ref, QStringLiteral("SELECT CAMPO FROM INTERFACES_BAS WHERE CONEXION = '%1' AND CLAVE = 'S'"
                                       " ORDER BY CAMPO")
                            .arg(QLatin1String(conexion)));
        const auto primaria =
            filas(*usuario, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY name")
                                .arg(QLatin1String(tabla)));
        EXPECT_EQ(claves, primaria);
    }
    // The bank writer's one statement: the four bank columns by the NIF.
    EXPECT_EQ(filas(*ref, "SELECT CAMPO, CLAVE FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_BANCARIOS' ORDER BY CAMPO"),
              (QList<QStringList>{{"CUENTA", ""}, {"DC", ""}, {"ENTIDAD", ""}, {"NIF", "S"}, {"SUCURSAL", ""}}));
    // A return's stamp is the filing run's alone.
    EXPECT_EQ(filas(*ref, "SELECT CAMPO FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_DEC847'"
                          " AND CAMPO IN ('FECHA', 'HORA', 'DESTINO')"),
              QList<QStringList>{});
}

TEST(ReturnsRefdata, EveryMessageOfTaxpayersAndReturnsIsThereInBothLanguages)
{
    auto db = abrir("VEDIZE06.MDB");
    const QList<QPair<const char *, QList<int>>> mensajes = {
        {"PAN", {1, 2, 6, 10, 11, 19, 70}},
        {"CLS", {2, 3, 4}},
        {"VAL", {7, 9, 10, 11, 12, 16, 18, 19, 20, 21}},
        {"IMP", {1}},
        {"NIF", {1, 2}},
    };
    for (const auto &[grupo, numeros] : mensajes)
        for (int numero : numeros) {
            SCOPED_TRACE(std::string(grupo) + " " + std::to_string(numero));
            const auto textos =
                filas(*db, QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = '%1' AND CODIGO = %2")
                               .arg(QLatin1String(grupo))
                               .arg(numero));
            ASSERT_EQ(textos.size(), 1);
            EXPECT_FALSE(textos[0][0].trimmed().isEmpty());
            EXPECT_FALSE(textos[0][1].trimmed().isEmpty());
            EXPECT_NE(textos[0][0], textos[0][1]);
        }
    // The reserved NIF is named in its message.
    EXPECT_TRUE(uno(*db, "SELECT TXT_EUS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 70").contains("X0000000T"));
}

TEST(ReturnsRefdata, TheUserDataBaseHasItsTablesAndTheFilingList)
{
    auto db = abrir("DUZODA06.MDB");
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "DECLARACION 847", "MARCAS_IMPORTACION", "T_VERSION",
                              "T_DESTINOS", "EJERCICIO", "LISTA PERIODOS"})
        EXPECT_TRUE(db->hasTable(QLatin1String(tabla))) << tabla;
    const QStringList lst03 = db->fieldNames(QStringLiteral("LST03"));
    for (const char *columna : {"NIF", "NOMBRE", "EJERCICIO", "PER_COD", "CONTADOR", "GP10_TOTAL", "GP10_RECARGO",
                                "GP10_DEMORA", "ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
        EXPECT_TRUE(lst03.contains(QLatin1String(columna))) << columna;
    // The periods of a return are those of the reference data base's list.
    auto ref = abrir("VEDIZE06.MDB");
    EXPECT_EQ(filas(*db, "SELECT CODIGO, DES_CAS, DES_EUS FROM [LISTA PERIODOS] ORDER BY CODIGO"),
              filas(*ref, "SELECT CODIGO, TXTCAS, TXTEUS FROM LISTA_PERIODOS ORDER BY CODIGO"));
    // The highest counter is found through an index of its own.
    EXPECT_EQ(uno(*db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'DECLARACION 847'"
                       " AND sql LIKE '%(CONTADOR)'"),
              "1");
}

// Returns belong to their taxpayer (deleted with it, following a new NIF);
// a taxpayer needs its person, checked when its statements commit (3201,
// which the NIF change relies on), never cascaded.
TEST(ReturnsRefdata, ReturnsFollowTheirTaxpayerAndATaxpayerNeedsItsPerson)
{
    qv::testing::TempFolder carpeta;
    const QString copia = carpeta.file("DUZODA06.MDB");
    ASSERT_TRUE(QFile::copy(refdata_tests::shipped("DUZODA06.MDB"), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    auto db = Database::open(copia);
    db->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO'), ('22222222J', 'DOS');"
                      "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H');"
                      "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES"
                      " ('11111111H', 2006, '1T', 1), ('11111111H', 2006, '2T', 2);");
    EXPECT_EQ(uno(*db, "SELECT FECHA || HORA || DESTINO FROM [DECLARACION 847] WHERE CONTADOR = 1"), "");
    // A return of no taxpayer, a taxpayer of no person.
    EXPECT_EQ(failureNumber([&] {
                  db->execute("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
                              " VALUES ('33333333P', 2006, '1T', 3)");
              }),
              3201);
    EXPECT_EQ(failureNumber([&] { db->execute("INSERT INTO DECLARANTES (NIF) VALUES ('33333333P')"); }), 3201);
    EXPECT_EQ(failureNumber([&] { db->execute("UPDATE DECLARANTES SET NIF = '44444444A' WHERE NIF = '11111111H'"); }),
              3201);
    // A new NIF whose person exists reaches the returns.
    db->execute("UPDATE DECLARANTES SET NIF = '22222222J' WHERE NIF = '11111111H'");
    EXPECT_EQ(uno(*db, "SELECT group_concat(NIF) FROM [DECLARACION 847]"), "22222222J,22222222J");
    // The person is not cascaded: deleting it alone breaks the key.
    EXPECT_NE(failureNumber([&] { db->execute("DELETE FROM PERSONAS WHERE NIF = '22222222J'"); }), 0);
    // Within one transaction the person may go first, then the taxpayer
    // with its returns.
    {
        qv::store::Transaction t(*db);
        db->execute("DELETE FROM PERSONAS WHERE NIF = '22222222J'");
        db->execute("DELETE FROM DECLARANTES WHERE NIF = '22222222J'");
        t.commit();
    }
    EXPECT_EQ(uno(*db, "SELECT COUNT(*) FROM [DECLARACION 847]"), "0");
    EXPECT_EQ(uno(*db, "SELECT group_concat(NIF) FROM PERSONAS"), "11111111H");
    // A mark longer than the column is refused.
    EXPECT_EQ(failureNumber([&] { db->execute("INSERT INTO MARCAS_IMPORTACION VALUES (?)", {QString(51, u'X')}); }),
              3317);
}

// Each field of a return record carries the property whose counter it names
// into that same object and property, wide enough for it; every property
// with a counter is carried by one field. A box record's value is as long
// as the print module checks it for the box type of its properties.
TEST(ReturnsRefdata, TheDataFileLayoutsCarryEveryCountedPropertyAndTheBoxLengths)
{
    auto db = abrir("VEDIZE06.MDB");
    EXPECT_EQ(
        filas(*db, "SELECT DISTINCT TIPO_REG FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG"),
        (QList<QStringList>{{"P00FE"}, {"P00IM"}, {"P00P2"}, {"R01"}, {"R02"}, {"R03"}, {"R04"}, {"R05"}, {"R06"}}));
    // Told by the first field, which holds the record type.
    EXPECT_EQ(filas(*db, "SELECT TIPO_REG FROM MI_FORMATO_ENTRADA WHERE ORDEN = 1 AND NOT (NOMBRE = 'TIPO_REG'"
                         " AND VAL_DEF = TIPO_REG AND LONGITUD = length(TIPO_REG) AND DEFINE_REG = 'S')"),
              QList<QStringList>{});
    EXPECT_EQ(filas(*db, "SELECT COUNT(*) FROM MI_FORMATO_ENTRADA WHERE DEFINE_REG = 'S'"), QList<QStringList>{{"9"}});
    // The main program writes a field from its property of that counter;
    // the print module loads it into its own property of the same counter.
    EXPECT_EQ(filas(*db,
                    "SELECT F.TIPO_REG, F.NOMBRE FROM MI_FORMATO_ENTRADA F LEFT JOIN OBJETOS O"
                    " ON O.OBJETO IN ('DECLARANTE', 'DEC847', 'OTROS') AND O.CONTADOR = CAST(F.CONTADOR AS INTEGER)"
                    " WHERE F.CONTADOR <> '0' AND (O.CAMPO IS NULL OR (F.TIPO_DATO = 'TXT' AND F.LONGITUD < O.NUM))"),
              QList<QStringList>{});
    EXPECT_EQ(filas(*db,
                    "SELECT F.TIPO_REG, F.NOMBRE FROM MI_FORMATO_ENTRADA F LEFT JOIN MI_OBJETOS O"
                    " ON O.OBJETO = F.OBJETO AND O.CAMPO = F.PROPIEDAD AND O.CONTADOR = CAST(F.CONTADOR AS INTEGER)"
                    " WHERE F.CONTADOR <> '0' AND O.CAMPO IS NULL"),
              QList<QStringList>{});
    EXPECT_EQ(filas(*db, "SELECT O.OBJETO, O.CAMPO FROM OBJETOS O WHERE O.OBJETO IN ('DECLARANTE', 'DEC847', 'OTROS')"
                         " AND O.CONTADOR <> 0 AND (SELECT COUNT(*) FROM MI_FORMATO_ENTRADA F"
                         " WHERE CAST(F.CONTADOR AS INTEGER) = O.CONTADOR AND F.TIPO_REG LIKE 'R%') <> 1"),
              QList<QStringList>{});
    const auto valores = filas(*db, "SELECT TIPO_REG, SUM(LONGITUD) FROM MI_FORMATO_ENTRADA WHERE TIPO_REG LIKE 'P%'"
                                    " AND ORDEN > 2 GROUP BY TIPO_REG ORDER BY TIPO_REG");
    EXPECT_EQ(valores, (QList<QStringList>{{"P00FE", "10"}, {"P00IM", "16"}, {"P00P2", "6"}}));
    for (const QStringList &v : valores)
        EXPECT_EQ(filas(*db, QStringLiteral("SELECT DISTINCT LON_EXT FROM OBJETOS WHERE TIPO_EXT = '%1'").arg(v[0])),
                  QList<QStringList>{{v[1]}});
}

TEST(ReturnsRefdata, TheErrorFileLayoutHasNineElementsWithTheTypeSeventhAndTheDescriptionNinth)
{
    auto db = abrir("VEDIZE06.MDB");
    const auto elementos =
        filas(*db, "SELECT TIPO_REG, NOMBRE, TIPO_DATO, LONGITUD FROM MI_FORMATO_LOG ORDER BY ORDEN");
    ASSERT_EQ(elementos.size(), 9);
    for (const QStringList &e : elementos)
        EXPECT_EQ(e[0], "ERROR");
    EXPECT_EQ(elementos[6][1], "TIPO_ERROR");
    EXPECT_GE(elementos[6][3].toInt(), 5) << "\"-----\" of a continued description fits";
    EXPECT_EQ(elementos[8][1], "DESCRIPCION_ERROR");
    EXPECT_EQ(elementos[4][1], "CODIGO");
    EXPECT_EQ(elementos[4][3], "3");
    // The separators are empty texts; nothing identifies a line but its layout.
    for (int i : {1, 3, 5, 7})
        EXPECT_EQ(elementos[i][2], "TXT");
    EXPECT_EQ(filas(*db, "SELECT COUNT(*) FROM MI_FORMATO_LOG WHERE DEFINE_REG = 'S'"), QList<QStringList>{{"0"}});
}

// The windows store what they show: every stored property of a taxpayer and
// of a return has a box or data label (but the province code, which the
// taxpayer window works out, and the language and period code, which the
// return window sets), each binding names a defined property, and the
// returns list's item gives the grid its eight columns in order.
TEST(ReturnsRefdata, TheWindowsBindEveryStoredPropertyToADefinedOne)
{
    auto db = abrir("VEDIZE06.MDB");
    const auto sinCaja = [&](const char *p_strConexiones, const char *p_strPantalla) {
        return filas(*db, QStringLiteral("SELECT DISTINCT I.OBJETO, I.PROPIEDAD FROM INTERFACES_BAS I"
                                         " WHERE I.CONEXION IN (%1) AND NOT EXISTS (SELECT 1 FROM INTERFACES_PAN P"
                                         " WHERE P.PANTALLA = '%2' AND P.OBJETO = I.OBJETO"
                                         " AND P.PROPIEDAD = I.PROPIEDAD) ORDER BY 1, 2")
                              .arg(QLatin1String(p_strConexiones), QLatin1String(p_strPantalla)));
    };
    EXPECT_EQ(sinCaja("'DATOS_PERSONA', 'DATOS_DECLARANTE'", "F_DECLARANTE"),
              (QList<QStringList>{{"DECLARANTE", "PRO_COD"}}));
    EXPECT_EQ(sinCaja("'DATOS_DEC847'", "F_DECLARACION847"),
              (QList<QStringList>{{"DEC847", "IDIOMA"}, {"DEC847", "PERIODO"}}));
    EXPECT_EQ(filas(*db, "SELECT P.PANTALLA, P.OBJETO, P.PROPIEDAD FROM INTERFACES_PAN P LEFT JOIN OBJETOS O"
                         " ON O.OBJETO = P.OBJETO AND O.CAMPO = P.PROPIEDAD WHERE O.CAMPO IS NULL"),
              QList<QStringList>{});
    const QList<QStringList> columnas = {{"CONTADOR"}, {"NIF"},     {"PERIODO"},    {"EJERCICIO"},
                                         {"PER_CAS"},  {"PER_EUS"}, {"GP10_TOTAL"}, {"FECHA"}};
    EXPECT_EQ(filas(*db, "SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = 'LST02_ITEM' ORDER BY INDICE"),
              columnas);
    EXPECT_EQ(filas(*db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = 'LST02_ITEM' ORDER BY ORDEN"), columnas);
    EXPECT_EQ(filas(*db, "SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = 'LST01_ITEM' ORDER BY INDICE"),
              (QList<QStringList>{{"NIF"}, {"NOMBRE"}}));
}

// Each window's captions in both languages, without design marks, and no
// two buttons of one window share an access key in either language.
TEST(ReturnsRefdata, TheWindowsHaveTheirCaptionsInBothLanguagesWithOneAccessKeyPerButton)
{
    auto db = abrir("VEDIZE06.MDB");
    for (const char *pantalla :
         {"F_DECLARANTE_LISTA", "F_DECLARANTE", "F_NIF", "F_DECLARACION_LISTA", "F_PERIODO", "F_DECLARACION847"}) {
        SCOPED_TRACE(pantalla);
        const auto filasPantalla =
            filas(*db, QStringLiteral("SELECT CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL FROM DEFINICIONES_PAN"
                                      " WHERE PANTALLA = '%1'")
                           .arg(QLatin1String(pantalla)));
        EXPECT_EQ(filas(*db, QStringLiteral("SELECT COUNT(*) FROM DEFINICIONES_PAN WHERE PANTALLA = '%1'"
                                            " AND CONTROL = PANTALLA AND TIPOCONTROL = 'FORM'")
                                 .arg(QLatin1String(pantalla))),
                  QList<QStringList>{{"1"}});
        for (int idioma : {2, 3}) {
            QSet<QChar> teclas;
            for (const QStringList &f : filasPantalla) {
                EXPECT_FALSE(f[idioma].trimmed().isEmpty()) << f.join(u' ').toStdString();
                EXPECT_FALSE(f[idioma].endsWith(u'_')) << f.join(u' ').toStdString();
                const qsizetype amp = f[idioma].indexOf(u'&');
                if (f[4] != "BOTON" || amp < 0)
                    continue;
                EXPECT_EQ(f[idioma].count(u'&'), 1) << f[idioma].toStdString();
                const QChar tecla = f[idioma].at(amp + 1).toUpper();
                EXPECT_FALSE(teclas.contains(tecla)) << f[idioma].toStdString();
                teclas.insert(tecla);
            }
        }
    }
}
