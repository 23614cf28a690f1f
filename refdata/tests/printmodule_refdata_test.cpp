// The print module's reference rows: a parameter for each name the module
// asks for, under the keys the main program's filing step writes (KWE being
// no parameter); every message code of the module with its type in both
// languages; the filing file's sections, each in one run of ORDEN, their
// counters those of the object definitions; the error file's description
// wide enough for one character.
#include <QFile>
#include <QSet>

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
    // Where the object definitions give the property a counter, it is the
    // element's; no two elements of a section share one.
    for (const QStringList &f :
         rows(*db, "SELECT X.NOMBRE, X.CONTADOR, O.CONTADOR FROM MI_FORMATO_XML X JOIN MI_OBJETOS "
                   "O ON O.OBJETO = X.OBJETO AND O.CAMPO = X.PROPIEDAD WHERE O.CONTADOR <> 0"))
        EXPECT_EQ(f[1], f[2]) << f[0].toStdString();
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
