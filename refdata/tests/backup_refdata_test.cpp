// What the backup content report reads: the columns of COPIASEGURIDAD_CAMPOS,
// one per field of the user data base's RESUMEN_DECLARANTES in its order, and
// that view's rows (one per taxpayer, the sum of its returns' totals).
#include <QFile>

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

// The expected names come from the view itself, not from a list here, so a field added, renamed or
// moved in one data base without the other fails the test.
TEST(BackupReport, EachColumnIsAFieldOfTheDeclarantsQueryInItsOrder)
{
    auto referencia = openShipped(QStringLiteral("VEDIZE06.MDB"));
    auto usuario = openShipped(QStringLiteral("DUZODA06.MDB"));
    EXPECT_EQ(firstColumn(*referencia, QStringLiteral("SELECT CAMPO FROM COPIASEGURIDAD_CAMPOS ORDER BY ORDEN")),
              usuario->fieldNames(QStringLiteral("RESUMEN_DECLARANTES")));
    // Exactly one amount, the last; every column shown, with titles in both languages.
    EXPECT_EQ(rows(*referencia, QStringLiteral("SELECT CAMPO, TIPO, ALINEACION, VISIBLE FROM COPIASEGURIDAD_CAMPOS"
                                               " WHERE TIPO LIKE 'IM%'")),
              (QList<QStringList>{{"IMPORTE", "IMPORTE", "D", "S"}}));
    // The comparison comes back as text, "1" when it holds. The count drops below 4 if a column is
    // hidden, or if its two titles are equal or one is null.
    EXPECT_EQ(rows(*referencia, QStringLiteral("SELECT count(*), sum(LONGITUD) <= 7020 FROM COPIASEGURIDAD_CAMPOS"
                                               " WHERE VISIBLE = 'S' AND TIT_CAS <> TIT_EUS")),
              (QList<QStringList>{{"4", "1"}}))
        << "the columns fit the list's width";
    EXPECT_TRUE(usuario->hasQuery(QStringLiteral("LST01")));
    EXPECT_TRUE(usuario->hasQuery(QStringLiteral("LST03")));
}

// Works on a writable copy, so the shipped data base stays as it is.
TEST(BackupReport, TheColumnTableRefusesRowsTheReportWouldMisread)
{
    qv::testing::TempFolder folder;
    const QString copia = folder.file(QStringLiteral("VEDIZE06.MDB"));
    ASSERT_TRUE(QFile::copy(shipped(QStringLiteral("VEDIZE06.MDB")), copia));
    // QFile::copy carries the permissions over; from a read-only source the inserts below would
    // fail whatever their values.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    auto db = qv::store::Database::open(copia);
    // The values go in by position, so the template depends on the table's column order. %2 and %5
    // stand unquoted and arrive as numbers, which lets 1.5 be tried as a width.
    const QString fila = QStringLiteral("INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('%1', 'STR', %2, '%3', 'd', 'd', "
                                        "'t', 't', '%4', %5)");
    // Each row strays from an acceptable one: alignment X, a lower-case flag, width 0, a
    // fractional width, a lower-case name, order 1 instead of 9, and "nif".
    for (const QString &mala : {fila.arg("OTRO", "100", "X", "S", "9"), fila.arg("OTRO", "100", "I", "s", "9"),
                                fila.arg("OTRO", "0", "I", "S", "9"), fila.arg("OTRO", "1.5", "I", "S", "9"),
                                fila.arg("otro", "100", "I", "S", "9"), fila.arg("OTRO", "100", "I", "S", "1"),
                                fila.arg("nif", "100", "I", "S", "9")})
        EXPECT_NE(qv::testing::failureNumber([&] { db->execute(mala); }), 0) << mala.toStdString();
    // The control: the same name, width and order with alignment C and hidden must go in, which
    // shows that the refusals above come from the values and not from the statement or the file.
    db->execute(fila.arg("OTRO", "100", "C", "N", "9"));
}

TEST(BackupReport, TheDeclarantsQueryGivesEveryTaxpayerWithItsTotal)
{
    qv::testing::TempFolder folder;
    const QString copia = folder.file(QStringLiteral("DUZODA06.MDB"));
    ASSERT_TRUE(QFile::copy(shipped(QStringLiteral("DUZODA06.MDB")), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    auto db = qv::store::Database::open(copia);
    // The cases are a taxpayer with three returns, one of them with a null total, a taxpayer with
    // none and a null town, and a person who is no declarant. The later NIF goes in first.
    db->executeScript(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('22222222J', 'Zubia', 'Bilbao'), "
                       "('11111111H', 'Arana', NULL), ('33333333P', 'Sin declarante', 'Getxo');"
                       "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J'), ('11111111H');"
                       "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES "
                       "('22222222J', 2006, '1T', 1, 1234.5), ('22222222J', 2006, '2T', 2, 100), ('22222222J', 2006, "
                       "'3T', 3, NULL);"));
    // 1234.5 + 100 gives 1334.5, the null adding nothing; no returns give 0, not an empty total.
    // The query has no ORDER BY, so the row order expected here rests on the view.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES")),
              (QList<QStringList>{{"11111111H", "Arana", "", "0"}, {"22222222J", "Zubia", "Bilbao", "1334.5"}}));
}

} // namespace
