// The screen tables of the reference data base: the columns the screen
// manager reads, in its order; shipped empty but for the captions of the
// windows that ship; and the rows its loader would stop at, misread or report
// refused: names in the form they are looked up in, one format, binding and
// caption per name, known kinds, flags and alignments, formats that exist,
// whole numbers where numbers are read.
#include <QFile>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

using qv::store::Database;

namespace {

using refdata_tests::firstColumn;

// Each test works on its own fresh copy of the shipped reference data base. One test reads column
// names and shipped screens; the others empty the tables, try inserts one after another against
// the expected failure number, then read the table back to see that just the accepted rows stayed.
// In the case lists 0 means accepted, 3022 a duplicate key, 3201 a missing related row, 3314 a
// null in a required column and 3317 a broken validation rule.
struct ScreenTables : ::testing::Test
{
    void SetUp() override
    {
        // The tests insert and delete, so they must not open the shipped file itself. A fatal
        // failure here also keeps the test body from running, which would otherwise use a null db.
        ASSERT_TRUE(QFile::copy(refdata_tests::shipped("VEDIZE06.MDB"), copy));
        db = Database::open(copy);
    }

    // The failure number of each insert, each into the table as the inserts
    // before it left it.
    void expectInserts(const QString &table, const QString &columns, const QList<QPair<QString, int>> &cases)
    {
        // The order of the cases matters: an accepted row stays and is what a later duplicate
        // collides with, while a refused one must leave nothing behind. EXPECT lets the list run
        // on, so one row wrongly accepted can make later cases fail too; look at the first failure
        // first.
        for (const auto &[values, expected] : cases)
            EXPECT_EQ(qv::testing::failureNumber(
                          [&] { db->execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")"); }),
                      expected)
                << values.toStdString();
    }

    // The constraints are tried on tables without the shipped rows.
    void emptyTables()
    {
        // Bindings go before formats because their FORMATO refers to a row of the formats table.
        db->executeScript("DELETE FROM INTERFACES_PAN; DELETE FROM INTERFACES_PAN_FORMATOS;"
                          " DELETE FROM DEFINICIONES_PAN WHERE PANTALLA NOT IN ('MDI', 'F_ATTCON');");
    }

    // Keep these three in this order: copy is built from folder, and db, declared last, is
    // destroyed first, so its hold on the file ends before the folder object goes.
    qv::testing::TempFolder folder;
    QString copy = folder.file("VEDIZE06.MDB");
    qv::store::DatabaseRef db;
};

TEST_F(ScreenTables, HaveTheColumnsTheManagerReadsInItsOrderAndTheRowsOfTheWindowsThatShip)
{
    // The lists are compared position by position, so a column that is moved fails just as one
    // that is missing, renamed or added.
    EXPECT_EQ(
        db->fieldNames("INTERFACES_PAN_FORMATOS"),
        (QStringList{"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                     "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                     "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"}));
    EXPECT_EQ(db->fieldNames("INTERFACES_PAN"), (QStringList{"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE",
                                                             "TIPOCONTROL", "FORMATO", "ALINEACION"}));
    EXPECT_EQ(db->fieldNames("DEFINICIONES_PAN"),
              (QStringList{"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"}));
    // The rows come with the windows that ship (shell_refdata_test.cpp and
    // returns_refdata_test.cpp check them).
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT PANTALLA FROM INTERFACES_PAN ORDER BY PANTALLA"),
              (QStringList{"F_DECLARACION847", "F_DECLARANTE", "LST01_ITEM", "LST02_ITEM"}));
    // Neither set of screens contains the other: F_NIF, F_PERIODO and MDI, for instance, have
    // captions without bindings, while LST01_ITEM and LST02_ITEM have bindings without captions.
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT PANTALLA FROM DEFINICIONES_PAN ORDER BY PANTALLA"),
              (QStringList{"F_ATTCON", "F_DECLARACION847", "F_DECLARACION_LISTA", "F_DECLARANTE", "F_DECLARANTE_LISTA",
                           "F_NIF", "F_PERIODO", "MDI"}));
}

TEST_F(ScreenTables, FormatsAreUniqueUpperCaseKindsWithFlagsAndNoConflictingFreeText)
{
    emptyTables();
    // The seven columns left out, such as MAYUSCULAS and ESPACIOS, show that a format can be added
    // without naming them.
    const QString columns = "FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES, "
                            "CUALQUIER_CARACTER, DIGITOS, OTROS_CARACTERES, PROHIBIDOS";
    // From the fourth row on, each case is refused. A name in lower case or with a trailing blank
    // breaks the rule (3317) and is not reported as a duplicate of IMPORTE (3022). Flags are
    // matched by exact case, so 's' fails where 'S' passes. Five decimals are too many even with a
    // length of 9, and 2.5 is refused, not rounded.
    expectInserts("INTERFACES_PAN_FORMATOS", columns,
                  {
                      {"'IMPORTE', 'IMPORTE', 'S', 'S', 0, 0, 'S', 'N', '', ''", 0},
                      {"'CODIGO_2', 'CODIGO', 'N', 'N', 2, 0, 'S', 'N', '', ''", 0},
                      {"'TEXTO_NUM', 'TEXTO', 'N', 'N', 0, 0, 'N', 'S', '-/', ' ;'", 0},
                      // Met again, or in another case or with blanks: the loader would stop.
                      {"'IMPORTE', 'NUMERO', 'S', 'S', 0, 0, 'S', 'N', '', ''", 3022},
                      {"'importe', 'IMPORTE', 'S', 'S', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'IMPORTE ', 'IMPORTE', 'S', 'S', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'Otro', 'NUMERO', 'N', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'', 'NUMERO', 'N', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'MONEDA', 'MONEDA', 'N', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'MIN', ' importe', 'N', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'FLAG', 'NUMERO', 'X', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'FLAG', 'NUMERO', 's', 'N', 0, 0, 'S', 'N', '', ''", 3317},
                      {"'LARGO', 'NUMERO', 'N', 'N', -5, 0, 'S', 'N', '', ''", 3317},
                      {"'LARGO', 'NUMERO', 'N', 'N', 'doce', 0, 'S', 'N', '', ''", 3317},
                      {"'DEC', 'NUMERO', 'N', 'N', 9, 5, 'S', 'N', '', ''", 3317},
                      {"'DEC', 'NUMERO', 'N', 'N', 9, 2.5, 'S', 'N', '', ''", 3317},
                      // Any character beside a character class.
                      {"'LIBRE', 'TEXTO', 'N', 'N', 0, 0, 'S', 'S', '', ''", 3317},
                      {"'LIBRE', 'TEXTO', 'N', 'N', 0, 0, 'S', 'N', '-', ''", 3317},
                      {"'OTROS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', ' -', ''", 3317},
                      {"'NULO', 'TEXTO', 'N', 'N', 0, 0, 'S', 'N', '', NULL", 3314},
                  });
    // Three names for three accepted cases: no refused insert left a row, not even in part.
    EXPECT_EQ(firstColumn(*db, "SELECT [FORMATO] FROM [INTERFACES_PAN_FORMATOS] ORDER BY [FORMATO]"),
              (QStringList{"CODIGO_2", "IMPORTE", "TEXTO_NUM"}));
}

TEST_F(ScreenTables, BindingsNameEachPropertyAndControlOnceWithKnownKindsAndFormats)
{
    emptyTables();
    // Has to follow emptyTables, which would delete it. The second case below needs it: 'importe'
    // finds 'IMPORTE', so the reference ignores case, whereas 'MONEDA' finds nothing and gives
    // 3201.
    db->execute("INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES ('IMPORTE', 'IMPORTE')");
    const QString columns = "PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION";
    // A control's key includes its index, so txtLinea 0 and txtLinea 1 can both be bound, and NIF
    // may appear again on another screen. An index of -1 is accepted and -2 is not. No format is
    // written NULL, never '', but no alignment is ''. The refused OTRO rows reuse the same free
    // property and mostly the same free control, so each fails for its own fault alone.
    expectInserts(
        "INTERFACES_PAN", columns,
        {
            {"'F_DECLARANTE', 'DECLARANTE', 'NIF', 'ctlNif', -1, 'CUSTOM_TEXTBOX', NULL, ''", 0},
            {"'F_DECLARANTE', 'DECLARANTE', 'IMPORTE', 'ctlImporte', -1, 'CUSTOM_TEXTBOX', 'importe', 'DER'", 0},
            {"'F_DECLARANTE', 'DECLARANTE', 'LINEA1', 'txtLinea', 0, 'TEXTBOX', NULL, 'IZQ'", 0},
            {"'F_DECLARANTE', 'DECLARANTE', 'LINEA2', 'txtLinea', 1, 'TEXTBOX', NULL, 'CEN'", 0},
            {"'LST01_ITEM', 'LST01_ITEM', 'NIF', 'Col', 1, 'LABEL', NULL, ''", 0},
            // A property bound twice in one screen, or a control: the keys collide
            // (names in another case are refused below).
            {"'F_DECLARANTE', 'DECLARANTE', 'NIF', 'ctlOtro', -1, 'CUSTOM_TEXTBOX', NULL, ''", 3022},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlNif', -1, 'CUSTOM_TEXTBOX', NULL, ''", 3022},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'CUSTOM_TEXTBOX', 'MONEDA', ''", 3201},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'CUSTOM_TEXTBOX', '', ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'FRAME', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'textbox', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'TEXTBOX', NULL, 'der'", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', -2, 'TEXTBOX', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', 'ctlOtro', 'uno', 'TEXTBOX', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', ' ctlOtro', -1, 'TEXTBOX', NULL, ''", 3317},
            {"'F_declarante', 'DECLARANTE', 'OTRO', 'ctlOtro', -1, 'TEXTBOX', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE ', 'OTRO', 'ctlOtro', -1, 'TEXTBOX', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'otro', 'ctlOtro', -1, 'TEXTBOX', NULL, ''", 3317},
            {"'F_DECLARANTE', 'DECLARANTE', 'OTRO', NULL, -1, 'TEXTBOX', NULL, ''", 3314},
        });
    // The manager's read: by screen, then control and index.
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT [PROPIEDAD],[PANTALLA],[CONTROL],[INDICE] FROM [INTERFACES_PAN]"
                               " ORDER BY [PANTALLA],[CONTROL],[INDICE]"),
              (QStringList{"IMPORTE", "NIF", "LINEA1", "LINEA2", "NIF"}));
}

TEST_F(ScreenTables, CaptionsComeInBothLanguagesOncePerControl)
{
    // The shipped rows include captions for F_DECLARANTE; left in place they could collide with
    // the accepted cases and would show in the final read.
    emptyTables();
    const QString columns = "PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL";
    // The form's own caption is a row whose control bears the screen's name, with index -1.
    // Control names may mix cases here, but the key ignores case, so LBLNIF collides with lblNif.
    // A missing Basque text is refused as null, and an index of -1.5 is refused, not rounded.
    expectInserts("DEFINICIONES_PAN", columns,
                  {
                      {"'F_DECLARANTE', 'F_DECLARANTE', -1, 'Declarante', 'Aitorpen-egilea', 'FORM'", 0},
                      {"'F_DECLARANTE', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'", 0},
                      {"'F_DECLARANTE', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'", 0},
                      {"'F_DECLARANTE', 'lblNif', -1, 'NIF', 'IFZ', 'LABEL'", 0},
                      {"'F_DECLARANTE', 'LBLNIF', -1, 'Otro', 'Beste', 'LABEL'", 3022},
                      {"'F_DECLARANTE', 'lblNombre', -1, 'Nombre', NULL, 'LABEL'", 3314},
                      {"'F_DECLARANTE', 'lblNombre', -1, 'Nombre', 'Izena', 'ETIQUETA'", 3317},
                      {"'F_DECLARANTE', 'lblNombre', -1.5, 'Nombre', 'Izena', 'LABEL'", 3317},
                      {"' F_DECLARANTE', 'lblNombre', -1, 'Nombre', 'Izena', 'LABEL'", 3317},
                      {"'F_DECLARANTE', '', -1, 'Nombre', 'Izena', 'LABEL'", 3317},
                  });
    // cmd comes twice because DISTINCT also covers the index, 0 and 1. F_DECLARANTE sorts between
    // cmd and lblNif because the order ignores case; by character code the capital would come
    // first.
    EXPECT_EQ(firstColumn(*db,
                          "SELECT DISTINCT [CONTROL],[INDICE] FROM [DEFINICIONES_PAN] WHERE [PANTALLA] = 'F_DECLARANTE'"
                          " ORDER BY [PANTALLA],[CONTROL],[INDICE]"),
              (QStringList{"cmd", "cmd", "F_DECLARANTE", "lblNif"}));
}

} // namespace
