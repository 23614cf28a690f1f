// The print module's reference rows: a parameter for each name the module
// asks for, under the keys the main program's filing step writes (KWE being
// no parameter); every message code of the module with its type in both
// languages; the filing file's sections, each in one run of ORDEN, their
// counters those of the object definitions; the error file's description
// wide enough for one character; the module's objects, with every property
// the module reads, and their counters, one list with the print
// definitions, the barcode record and the filing file.
#include <QFile>
#include <QSet>

#include <tuple>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

namespace {

using refdata_tests::firstColumn;
using refdata_tests::openShipped;
using refdata_tests::rows;
using refdata_tests::shipped;

// Every code the print module looks up, with the type it looks it up under.
const QList<std::pair<QString, QString>> kMensajes = {
    // The run and its reading: opening, closing, progress and cancel.
    {"094", "MEN"},
    {"101", "MEN"},
    {"102", "MEN"},
    {"102", "GRV"},
    {"112", "MEN"},
    {"113", "MEN"},
    {"114", "MEN"},
    {"155", "MEN"},
    {"161", "GRV"},
    {"534", "MEN"},
    // A return's pipeline and its findings.
    {"098", "MEN"},
    {"099", "MEN"},
    {"099", "GRV"},
    {"111", "MEN"},
    {"115", "MEN"},
    {"116", "MEN"},
    {"117", "MEN"},
    {"118", "MEN"},
    {"119", "MEN"},
    {"143", "MEN"},
    {"144", "MEN"},
    // Printing: the copies' names.
    {"145", "MEN"},
    {"146", "MEN"},
    // Record checks and loading.
    {"051", "GRV"},
    {"147", "GRV"},
    {"148", "GRV"},
    {"157", "GRV"},
    {"158", "GRV"},
    {"160", "GRV"},
    {"165", "GRV"},
    {"166", "AVI"},
    // Validation: mandatory data and taxpayer, the return's rules, amounts.
    {"095", "GRV"},
    {"010", "GRV"},
    {"012", "GRV"},
    {"013", "GRV"},
    {"154", "GRV"},
    {"025", "GRV"},
    {"005", "GRV"},
    {"006", "GRV"},
    {"121", "GRV"},
    {"028", "AVI"},
    {"026", "AVI"},
    {"122", "GRV"},
    {"203", "GRV"},
    {"120", "GRV"},
    {"131", "GRV"},
    {"132", "GRV"},
    {"163", "GRV"},
    {"164", "GRV"},
    // Computed values: period literals, deferral and debt, payment letter.
    {"150", "MEN"},
    {"151", "MEN"},
    {"152", "MEN"},
    {"153", "MEN"},
    {"204", "MEN"},
    {"205", "MEN"},
    {"156", "MEN"},
    // The end of a filing run.
    {"105", "GRV"},
    {"106", "GRV"},
    {"107", "GRV"},
    {"108", "GRV"},
    {"109", "GRV"},
    {"110", "GRV"},
    // The boxes of a run without a display.
    {"103", "GRV"},
    {"103", "MEN"},
    // The module's own failures: too many returns, a line that cannot be
    // folded, the filing sheet, the run's folder, the barcode, a return's
    // print-info file, parameters not accepted.
    {"167", "GRV"},
    {"168", "GRV"},
    {"169", "GRV"},
    {"170", "GRV"},
    {"171", "GRV"},
    {"172", "GRV"},
    {"173", "GRV"},
};

// The parameter, its key in section Parametros.
const QList<std::pair<QString, QString>> kParametros = {
    {"F_DATOS", "FICHERODATOS"},           {"F_ERRORES", "FICHEROERRORES"},
    {"F_INTERNET", "FICHEROINTERNET"},     {"IDIOMA", "IDIOMA"},
    {"TIPO_CARACTERES", "TIPOCARACTERES"}, {"COP_INT", "COPIASINTERESADO"},
    {"COP_ADM", "COPIASADMINISTRACION"},   {"IMPRESORA", "IMPRESORA"},
    {"PREVISUALIZAR", "PREVISUALIZAR"},    {"SOLO_UN_DOC", "SOLOUNDOCUMENTO"},
    {"TIPO_ORIGEN", "TIPO_ORIGEN"},
};

// What the filing step writes into section Parametros.
const QStringList kClavesEnvio = {
    "FICHERODATOS", "FICHEROERRORES", "FICHEROINTERNET", "COPIASINTERESADO", "COPIASADMINISTRACION", "IMPRESORA",
    "KWE",          "IDIOMA",         "PREVISUALIZAR",   "TIPO_ORIGEN"};

} // namespace

TEST(PrintModuleRows, EveryMessageCodeWithItsTypeInBothLanguages)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const auto &[codigo, tipo] : kMensajes) {
        SCOPED_TRACE((codigo + " " + tipo).toStdString());
        const QList<QStringList> filas =
            rows(*db, "SELECT TRIM(DES_CAS), TRIM(DES_EUS) FROM MI_MENSAJES WHERE CODIGO = '" + codigo +
                          "' AND TIPO = '" + tipo + "'");
        ASSERT_EQ(filas.size(), 1);
        EXPECT_FALSE(filas[0][0].isEmpty());
        EXPECT_FALSE(filas[0][1].isEmpty());
        // Each text in its own language.
        EXPECT_NE(filas[0][0], filas[0][1]);
    }
    // Nothing the module never asks for.
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM MI_MENSAJES"), QStringList{QString::number(kMensajes.size())});
}

TEST(PrintModuleRows, AParameterForEachNameUnderTheKeysTheFilingStepWrites)
{
    auto db = openShipped("VEDIZE06.MDB");
    const QList<QStringList> filas =
        rows(*db, "SELECT NOMBRE, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO FROM MI_PARAMETROS ORDER BY SECUENCIA");
    QList<std::pair<QString, QString>> leidos;
    for (const QStringList &f : filas) {
        EXPECT_EQ(f[1], "Parametros") << f[0].toStdString();
        leidos.append({f[0], f[2]});
    }
    EXPECT_EQ(leidos, kParametros);
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM MI_PARAMETROS WHERE UPPER(TRIM(NOMBRE)) = 'KWE' OR "
                               "UPPER(TRIM(ENTRADA_INI)) = 'KWE'"),
              QStringList{"0"});
    // The two that the filing step never writes have keys of their own;
    // the data file is Windows-1252, which only "ASCII" would convert.
    for (const QString &nombre : {QStringLiteral("TIPO_CARACTERES"), QStringLiteral("SOLO_UN_DOC")}) {
        const QString clave =
            firstColumn(*db, "SELECT ENTRADA_INI FROM MI_PARAMETROS WHERE NOMBRE = '" + nombre + "'").value(0);
        EXPECT_FALSE(kClavesEnvio.contains(clave, Qt::CaseInsensitive)) << clave.toStdString();
    }
    EXPECT_NE(firstColumn(*db, "SELECT UPPER(TRIM(VALOR_DEFECTO)) FROM MI_PARAMETROS WHERE NOMBRE = 'TIPO_CARACTERES'"),
              QStringList{"ASCII"});
    // The files are chosen in the dialog with a file chooser, the printer
    // from the list.
    EXPECT_EQ(
        firstColumn(*db, "SELECT NOMBRE FROM MI_PARAMETROS WHERE TIPO_CONTROL_PANTALLA = 'SFC' ORDER BY SECUENCIA"),
        (QStringList{"F_DATOS", "F_ERRORES", "F_INTERNET"}));
    EXPECT_EQ(firstColumn(*db, "SELECT NOMBRE FROM MI_PARAMETROS WHERE TIPO_CONTROL_PANTALLA = 'PRI'"),
              QStringList{"IMPRESORA"});
}

TEST(PrintModuleRows, TheErrorFilesDescriptionHoldsACharacter)
{
    auto db = openShipped("VEDIZE06.MDB");
    const QStringList anchos = firstColumn(
        *db, "SELECT LONGITUD FROM MI_FORMATO_LOG WHERE TIPO_REG = 'ERROR' AND NOMBRE = 'DESCRIPCION_ERROR'");
    ASSERT_EQ(anchos.size(), 1);
    EXPECT_GE(anchos[0].toInt(), 1);
    EXPECT_EQ(firstColumn(*db, "SELECT ORDEN FROM MI_FORMATO_LOG WHERE TIPO_REG = 'ERROR' AND NOMBRE = 'TIPO_ERROR'"),
              QStringList{"7"});
}

TEST(PrintModuleRows, EachFilingSectionIsOneRunOfOrdenWithItsCountersDefined)
{
    auto db = openShipped("VEDIZE06.MDB");
    QStringList secciones;
    for (const QString &tipo : firstColumn(*db, "SELECT TIPO_REG FROM MI_FORMATO_XML ORDER BY ORDEN"))
        if (secciones.isEmpty() || secciones.last() != tipo)
            secciones << tipo;
    EXPECT_EQ(secciones, (QStringList{"RC", "R0", "RI", "RP"})) << "a section met twice would lose its second run";
    EXPECT_EQ(firstColumn(*db, "SELECT TIPO_REG FROM MI_FORMATO_XML WHERE NOMBRE = 'HASH'"), QStringList{"RC"});
    // Every element of a return names the print module's property whose
    // counter it carries; no two elements of a section share one.
    EXPECT_EQ(rows(*db, "SELECT X.NOMBRE FROM MI_FORMATO_XML X LEFT JOIN MI_OBJETOS O ON O.OBJETO = X.OBJETO"
                        " AND O.CAMPO = X.PROPIEDAD AND O.CONTADOR = CAST(X.CONTADOR AS INTEGER)"
                        " WHERE X.CONTADOR <> '' AND O.CAMPO IS NULL"),
              QList<QStringList>{});
    EXPECT_EQ(firstColumn(*db,
                          "SELECT COUNT(*) FROM (SELECT TIPO_REG, CONTADOR FROM MI_FORMATO_XML WHERE CONTADOR <> ''"
                          " GROUP BY TIPO_REG, CONTADOR HAVING COUNT(*) > 1)"),
              QStringList{"0"});
    // Every element without a fixed value takes its value from somewhere.
    EXPECT_EQ(firstColumn(*db, "SELECT NOMBRE FROM MI_FORMATO_XML WHERE VALOR = '' AND CONTADOR = '' AND NOMBRE NOT IN "
                               "('FCREAC', 'HCREAC', 'HASH')"),
              QStringList{});
}

TEST(PrintModuleRows, TheTablesRefuseRowsTheModuleWouldMisread)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = qv::store::Database::open(copy);
    struct Case
    {
        const char *sql;
        int expected;
    };
    const Case cases[] = {
        {"INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, TIPO_DATO, TIPO_CONTROL_PANTALLA) "
         "VALUES ('KWE', 50, 'Parametros', 'KWE', 'TXT', 'TXT')",
         3317},
        {"INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, TIPO_DATO, TIPO_CONTROL_PANTALLA) "
         "VALUES ('OTRO', 50, 'Parametros', 'OTRO', 'TXT', 'LST')",
         3317},
        {"INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, TIPO_DATO, TIPO_CONTROL_PANTALLA) "
         "VALUES ('OTRO', 1, 'Parametros', 'OTRO', 'TXT', 'TXT')",
         3022},
        {"INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, TIPO_DATO, TIPO_CONTROL_PANTALLA) "
         "VALUES ('otro', 50, 'Parametros', 'OTRO', 'TXT', 'TXT')",
         3317},
        {"INSERT INTO MI_MENSAJES VALUES ('99', 'MEN', 'a', 'b')", 3317},
        {"INSERT INTO MI_MENSAJES VALUES ('999', 'ERR', 'a', 'b')", 3317},
        {"INSERT INTO MI_MENSAJES VALUES ('999', 'MEN', ' ', 'b')", 3317},
        {"INSERT INTO MI_MENSAJES VALUES ('101', 'men', 'a', 'b')", 3317},
        {"INSERT INTO MI_MENSAJES VALUES ('101', 'MEN', 'a', 'b')", 3022},
        {"INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE, TRATABLE) VALUES ('RP', 9000, 'X', 'si')", 3317},
        {"INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE, CONTADOR) VALUES ('RP', 9000, 'X', 'K_1')", 3317},
        {"INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE) VALUES ('rp', 9000, 'X')", 3317},
        {"INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE) VALUES ('RP', 10, 'X')", 3022},
        {"INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE) VALUES ('RP', 9000, 'X')", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(qv::testing::failureNumber([&] { db->execute(c.sql); }), c.expected);
    }
}

namespace {

// What the module reads and writes of a return's objects, with the memory
// type it uses: the computed values, the filing run's end and sheet, the
// validation and the load.
const QList<std::tuple<QString, QString, QString>> kPropiedades = {
    {"DEC847", "GP10_TOTAL", "CUR"},      {"DEC847", "EJERCICIO", "LNG"},     {"DEC847", "DIA", "STR"},
    {"DEC847", "MES", "STR"},             {"DEC847", "ANYO", "STR"},          {"DEC847", "LOCALIDAD", "STR"},
    {"DEC847", "PERIODO", "STR"},         {"DEC847", "IDIOMA", "STR"},        {"DEC847", "MODELO", "STR"},
    {"DEC847", "SELLO", "STR"},           {"DEC847", "IMP_FECHA", "STR"},     {"DEC847", "GP1_ANIO", "LNG"},
    {"DEC847", "GP3_ANIO", "LNG"},        {"DEC847", "GP1_PORCENTAJE", "CUR"}, {"DEC847", "GP2_PORCENTAJE", "CUR"},
    {"DEC847", "GP4_PORCENTAJE", "CUR"},  {"DEC847", "GP5_PORCENTAJE", "CUR"}, {"DEC847", "GP7_PORCENTAJE", "CUR"},
    {"DEC847", "GP8_PORCENTAJE", "CUR"},  {"DECLARANTE", "EPIGRAFE", "LNG"},  {"DECLARANTE", "TELEFONO", "STR"},
    {"DECLARANTE", "LETRA", "STR"},       {"DECLARANTE", "PISO", "STR"},      {"DECLARANTE", "MANO", "STR"},
    {"DECLARANTE", "ENTIDAD", "STR"},     {"DECLARANTE", "SUCURSAL", "STR"},  {"DECLARANTE", "DC", "STR"},
    {"DECLARANTE", "CUENTA", "STR"},      {"DECLARANTE", "NIF", "STR"},       {"DECLARANTE", "NOMBRE", "STR"},
    {"OTROS", "APLAZAM", "BOO"},          {"OTROS", "DEUDA", "BOO"},          {"OTROS", "COMPLEM", "BOO"},
    {"OTROS", "IMP_LIT_PERIODO", "STR"},  {"OTROS", "IMP_REFERENCIA", "STR"}, {"OTROS", "VERSION", "STR"},
    {"OTROS", "EJER_PREIMP", "STR"},      {"OTROS", "PDF_TIPO_ENTRADA", "STR"}, {"OTROS", "PDF_FEC_INGRESO_8", "STR"},
    {"OTROS", "PDF_FEC_INGRESO_6", "STR"}, {"OTROS", "PDF_RESULTADO", "CUR"}, {"OTROS", "PDF_TIPO_OPERACION", "STR"},
    {"OTROS", "PDF_ORIGEN_PDF", "STR"},   {"OTROS", "PDF_ORIGEN_GRAB", "STR"}, {"OTROS", "ETIQUETA", "STR"},
    {"OTROS", "DAT_PDF", "STR"},          {"OTROS", "LEIDO_PDF", "STR"},      {"OTROS", "PDF_EJERCICIO_GB", "STR"},
    {"OTROS", "PDF_CAJA", "STR"},         {"OTROS", "AP_EPI_CLAVE", "STR"},   {"OTROS", "AP_EPI_RESTO", "STR"},
    {"OTROS", "AP_EPI_RESTO_XML", "STR"}, {"OTROS", "AP_EPI_TODO", "STR"},    {"OTROS", "TELEFONO_PDF", "LNG"},
    {"OTROS", "IMP_LIT_APLA_DEUDA", "STR"}, {"OTROS", "IMP_LIT_COMPLEMENTARIA", "STR"},
    {"OTROS", "IMP_TELEFONO", "STR"},     {"OTROS", "CUENTA_COMPLETA", "STR"}, {"OTROS", "DOMIC_PDF", "STR"},
    {"OTROS", "XML_ELEM", "STR"},         {"OTROS", "XML_RDO_XML", "LNG"},    {"OTROS", "XML_FP_XML", "LNG"},
    {"OTROS", "XML_IMP_TOT", "STR"},      {"OTROS", "PIE_PAG", "STR"},        {"OTROS", "EJEMPLAR", "STR"},
    {"OTROS", "PDF_BMP_01", "STR"},       {"XMLIMP", "XML_FORMA_PAGO", "STR"}, {"XMLIMP", "XML_MODELO", "STR"},
    {"XMLIMP", "XML_EJERCICIO", "LNG"},   {"XMLIMP", "XML_PERIODO", "STR"},   {"XMLIMP", "XML_NIF", "STR"},
    {"XMLIMP", "XML_NOMBRE", "STR"},      {"XMLIMP", "XML_COD_PERIODO", "STR"}, {"XMLIMP", "XML_ORIGEN", "STR"},
    {"XMLIMP", "XML_RESULTADO", "STR"},   {"XMLIMP", "XML_TIPO_RESULTADO", "STR"}, {"XMLIMP", "XML_IDIOMA", "STR"},
    {"XMLIMP", "XML_SELLOHOJA", "STR"},   {"XMLIMP", "XML_FIC_NOM", "STR"},   {"XMLIMP", "XML_NOM_FIC_AJUSTADO", "STR"},
    {"XMLIMP", "XML_FIC_FECHA", "STR"},   {"XMLIMP", "XML_FIC_TAM", "STR"},   {"XMLIMP", "XML_NUM_DEC", "LNG"},
    {"XMLIMP", "VERSION", "STR"},         {"XMLIMP", "XML_NUMERACION", "LNG"},
};

} // namespace

TEST(PrintModuleRows, TheObjectsHaveEveryPropertyTheModuleReadsInItsMemoryType)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const auto &[objeto, campo, tipo] : kPropiedades)
        EXPECT_EQ(firstColumn(*db, "SELECT TIPO FROM MI_OBJETOS WHERE OBJETO = '" + objeto + "' AND CAMPO = '" +
                                       campo + "'"),
                  QStringList{tipo})
            << (objeto + u'.' + campo).toStdString();
    // Every property the data file loads is there, under the counter the
    // field carries.
    EXPECT_EQ(rows(*db, "SELECT F.TIPO_REG, F.NOMBRE FROM MI_FORMATO_ENTRADA F LEFT JOIN MI_OBJETOS O"
                        " ON O.OBJETO = F.OBJETO AND O.CAMPO = F.PROPIEDAD WHERE F.OBJETO <> '' AND"
                        " (O.CAMPO IS NULL OR O.CONTADOR <> CAST(F.CONTADOR AS INTEGER))"),
              QList<QStringList>{});
    // An amount's box carries the box type the load checks, and digits
    // enough for its limit; boxes 1 to 20 and 23 to 28 are the amounts the
    // rule of the boxes relates, 21 the year.
    EXPECT_EQ(rows(*db, "SELECT CAMPO FROM MI_OBJETOS WHERE TIPO_EXT = 'P00IM' AND (IFNULL(PARTIDA, 0) = 0 OR NUM < 3"
                        " OR TIPO <> 'CUR')"),
              QList<QStringList>{});
    EXPECT_EQ(firstColumn(*db, "SELECT PARTIDA FROM MI_OBJETOS WHERE TIPO_EXT = 'P00IM' ORDER BY PARTIDA"),
              []() {
                  QStringList boxes;
                  for (int n = 1; n <= 28; ++n)
                      if (n != 21 && n != 22)
                          boxes << QString::number(n);
                  return boxes;
              }());
    EXPECT_EQ(firstColumn(*db, "SELECT CAMPO FROM MI_OBJETOS WHERE PARTIDA = 21"), QStringList{"GP1_ANIO"});
    // Each box number, type and length as the main program writes it.
    EXPECT_EQ(rows(*db, "SELECT M.CAMPO FROM MI_OBJETOS M LEFT JOIN OBJETOS O ON O.OBJETO = M.OBJETO AND O.CAMPO ="
                        " M.CAMPO AND O.PARTIDA = M.PARTIDA AND O.TIPO_EXT = M.TIPO_EXT AND O.LON_EXT = M.LON_EXT"
                        " WHERE IFNULL(M.PARTIDA, 0) <> 0 AND O.CAMPO IS NULL"),
              QList<QStringList>{});
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM OBJETOS WHERE IFNULL(PARTIDA, 0) <> 0"),
              firstColumn(*db, "SELECT COUNT(*) FROM MI_OBJETOS WHERE IFNULL(PARTIDA, 0) <> 0"));
    // Every percentage tagged "%" prints, so it has a counter.
    EXPECT_EQ(rows(*db, "SELECT CAMPO FROM MI_OBJETOS WHERE OBJETO = 'DEC847' AND TAG = '%' AND CONTADOR = 0"),
              QList<QStringList>{});
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM MI_OBJETOS WHERE OBJETO = 'DEC847' AND TAG = '%'"),
              QStringList{"6"});
    // The filing file's variable, and room for the sheet's shortened name.
    EXPECT_EQ(rows(*db, "SELECT OBJETO, CAMPO, VAR_XML FROM MI_OBJETOS WHERE VAR_XML <> ''"),
              (QList<QStringList>{{"XMLIMP", "XML_FORMA_PAGO", "FORMA_PAGO"}}));
    EXPECT_EQ(firstColumn(*db, "SELECT NUM FROM MI_OBJETOS WHERE OBJETO = 'XMLIMP' AND CAMPO = 'XML_NOM_FIC_AJUSTADO'"),
              QStringList{"60"});
    // Both descriptions, the Basque one a translation.
    EXPECT_EQ(rows(*db, "SELECT OBJETO, CAMPO FROM MI_OBJETOS WHERE DES_CAS COLLATE BINARY = DES_EUS"
                        " AND DES_CAS NOT IN ('NIF', 'Letra')"),
              QList<QStringList>{});
}

// One map holds a return's values by counter in the print data, the
// barcode record's file forms and the filing file: the counters of the
// four objects are distinct, and every field of form 847's print
// definitions and of the barcode record names the property whose counter
// it takes.
TEST(PrintModuleRows, TheCountersAreOneListAcrossObjectsPrintDefinitionsBarcodeAndFilingFile)
{
    auto db = openShipped("VEDIZE06.MDB");
    EXPECT_EQ(rows(*db, "SELECT CONTADOR, GROUP_CONCAT(OBJETO || '.' || CAMPO) FROM MI_OBJETOS WHERE CONTADOR <> 0"
                        " GROUP BY CONTADOR HAVING COUNT(*) > 1"),
              QList<QStringList>{});
    EXPECT_EQ(rows(*db, "SELECT C.ID_PAGINA, C.CONTADORPARTIDA, C.TAG FROM MI_DEFIMP_CAMPOS C LEFT JOIN MI_OBJETOS O"
                        " ON C.TAG = O.OBJETO || '.' || O.CAMPO AND O.CONTADOR = C.CONTADORPARTIDA"
                        " WHERE C.ID_DOCUMENTO = '847' AND O.CAMPO IS NULL"),
              QList<QStringList>{});
    EXPECT_EQ(rows(*db, "SELECT F.NOMBRE FROM MI_FORMATO_PDF F LEFT JOIN MI_OBJETOS O ON O.OBJETO = F.OBJETO"
                        " AND O.CAMPO = F.PROPIEDAD AND O.CONTADOR = CAST(F.CONTADOR AS INTEGER)"
                        " WHERE F.CONTADOR NOT IN ('0', 'TAB') AND O.CAMPO IS NULL"),
              QList<QStringList>{});
    EXPECT_EQ(firstColumn(*db, "SELECT COUNT(*) FROM (SELECT CONTADOR FROM MI_FORMATO_PDF WHERE CONTADOR NOT IN"
                               " ('0', 'TAB') GROUP BY CONTADOR HAVING COUNT(*) > 1)"),
              QStringList{"0"});
    // The box table of the barcode has a row for every box.
    EXPECT_EQ(firstColumn(*db, "SELECT TIPO_DATO FROM MI_FORMATO_PDF WHERE CONTADOR = 'TAB'"),
              firstColumn(*db, "SELECT COUNT(*) FROM MI_OBJETOS WHERE IFNULL(PARTIDA, 0) <> 0"));
}
