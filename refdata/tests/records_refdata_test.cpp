// The record layout tables of the reference data base: the three tables are
// defined alike and refuse rows that the record processor would
// misread or leave out (a type code it does not know, a length or a count of
// rows beyond 16 bits, a counter that is not a number, a name given twice in
// a record type, names not trimmed and in upper case).
#include <QFile>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

namespace {

const QStringList kLayoutTables = {"MI_FORMATO_ENTRADA", "MI_FORMATO_LOG", "MI_FORMATO_PDF"};

const QStringList kLayoutColumns = {"TIPO_REG",   "ORDEN",       "NOMBRE",    "TIPO_DATO", "LONGITUD",
                                    "VAL_DEF",    "DESCRIPCION", "OBJETO",    "PROPIEDAD", "CONTADOR",
                                    "DEFINE_REG", "OBLIGATORIO", "TIPO_VISOR"};

using refdata_tests::firstColumn;
using refdata_tests::openShipped;
using refdata_tests::shipped;

} // namespace

TEST(RecordLayouts, TheThreeTablesHaveTheColumnsTheProcessorReads)
{
    auto db = openShipped("VEDIZE06.MDB");
    for (const QString &table : kLayoutTables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(db->fieldNames(table), kLayoutColumns);
    }
    // The rows come with the files that write each record file.
    EXPECT_EQ(firstColumn(*db, "SELECT DISTINCT TIPO_REG FROM MI_FORMATO_PDF"), QStringList{"PDF847"});
}

TEST(RecordLayouts, TheThreeTablesAreDefinedAlike)
{
    auto db = openShipped("VEDIZE06.MDB");
    auto definitions = [&](const QString &table) {
        QStringList out = firstColumn(*db, "SELECT sql FROM sqlite_master WHERE tbl_name = '" + table +
                                               "' AND sql IS NOT NULL ORDER BY type DESC, name");
        // The statements with the table's name taken out.
        for (QString &sql : out)
            sql.replace(table, "T");
        return out;
    };
    const QStringList entrada = definitions(kLayoutTables[0]);
    ASSERT_EQ(entrada.size(), 2); // the table and its index of names
    for (const QString &table : kLayoutTables.mid(1))
        EXPECT_EQ(definitions(table), entrada) << table.toStdString();
}

TEST(RecordLayouts, TheTablesRefuseRowsTheProcessorWouldMisread)
{
    qv::testing::TempFolder folder;
    const QString copy = folder.file("VEDIZE06.MDB");
    ASSERT_TRUE(QFile::copy(shipped("VEDIZE06.MDB"), copy));
    auto db = qv::store::Database::open(copy);
    // The cases run on the tables without their shipped rows.
    for (const QString &table : kLayoutTables)
        db->execute("DELETE FROM " + table);

    struct Case
    {
        const char *values; // TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, DEFINE_REG, TIPO_VISOR
        int expected;
    };
    // Each row goes into the table as it stands after the rows before it.
    const Case cases[] = {
        {"'R01', 1, 'TIPO_REG', 'TXT', 3, '0', 'S', ''", 0},
        {"'R01', 2, 'IMPORTE', 'CENT3+-', 12, '14', '', ''", 0},
        {"'R01', 3, 'LINEAS', '4', 2, 'TAB', '', ''", 0},
        {"'R01', 4, 'CASILLA', 'NE+', 5, '2147483647', '', 'FILLER,OCULTO,'", 0},
        {"'R01', 5, 'MARCA', 'INE+', 0, '0', 'N', ''", 0},
        {"'P00IM', 1, 'TIPO_REG', 'TXT', 5, '0', 'S', ''", 0}, // a name of another record type
        {"'R01', 1, 'OTRO', 'TXT', 3, '0', '', ''", 3022},     // the place is taken
        {"'R01', 9, 'importe', 'TXT', 3, '0', '', ''", 3317},
        {"'R01', 9, 'IMPORTE', 'TXT', 3, '0', '', ''", 3022}, // a name given twice
        {"'r01', 9, 'A', 'TXT', 3, '0', '', ''", 3317},
        {"' R01', 9, 'A', 'TXT', 3, '0', '', ''", 3317},
        {"'', 9, 'A', 'TXT', 3, '0', '', ''", 3317},
        {"'R01', 9, 'A', 'DEC2', 3, '0', '', ''", 3317}, // no such type code
        {"'R01', 9, 'A', 'ne+', 3, '0', '', ''", 3317},
        {"'R01', 9, 'A', 'TXT', 32768, '0', '', ''", 3317}, // beyond 16 bits
        {"'R01', 9, 'A', 'TXT', -1, '0', '', ''", 3317},
        {"'R01', 9, 'A', 'TXT', '5', '0', '', ''", 0}, // a number as text is stored as a number
        {"'R01', 10, 'B', 'TXT', 'cinco', '0', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 2.5, '0', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, 'X1', '', ''", 3317}, // a counter is a number or TAB
        {"'R01', 10, 'B', 'TXT', 3, '-1', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, '2147483648', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, 'tab', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, '', '', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, '0', 's', ''", 3317},
        {"'R01', 10, 'B', 'TXT', 3, '0', '', 'FILLER'", 3317}, // every attribute ends with a comma
        {"'R01', 10, 'B', 'TXT', 3, '0', '', 'filler,'", 3317},
        {"'R01', 10, 'G', 'TXT', 2, 'TAB', '', ''", 3317}, // a group's rows are a number
        {"'R01', 10, 'G', '32768', 2, 'TAB', '', ''", 3317},
        {"'R01', 10, 'G', '-3', 2, 'TAB', '', ''", 3317},
        {"'R01', 10, 'G', '32767', 2, 'TAB', '', ''", 0},
        {"'R01', 11, 'C', 'TXT', 3, '0', '', NULL", 3314},
    };
    for (const QString &table : kLayoutTables)
        for (const Case &c : cases) {
            SCOPED_TRACE((table + ": " + c.values).toStdString());
            EXPECT_EQ(qv::testing::failureNumber([&] {
                          db->execute("INSERT INTO " + table +
                                      " (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, DEFINE_REG,"
                                      " TIPO_VISOR) VALUES (" +
                                      c.values + ")");
                      }),
                      c.expected);
        }
    // The optional columns default to empty texts; CONTADOR stays a text.
    EXPECT_EQ(firstColumn(*db, "SELECT VAL_DEF || '|' || DESCRIPCION || '|' || OBJETO || '|' || PROPIEDAD || '|' ||"
                               " OBLIGATORIO || '|' || typeof(CONTADOR) || '|' || typeof(LONGITUD)"
                               " FROM MI_FORMATO_LOG WHERE NOMBRE = 'A'"),
              QStringList{"|||||text|integer"});
}
