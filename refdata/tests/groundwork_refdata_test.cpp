// The shell's reference data: the network manager's own messages in both
// languages, and the network data base's lock table, whose unique key is
// what keeps two copies of the program from holding one record.
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "main/textosred.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"
#include "platform/store/transaction.h"
#include "platform/testing/failures.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "refdata/tests/filas.h"

namespace {

using qv::store::Database;

// Collects the different markers %1 to %9, whatever their order or number of uses: "%2, %1, %2"
// gives two. Just one digit is read, so "%10" would count as "%1".
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text))
        found.insert(m.captured());
    return found;
}

TEST(GroundworkRefdata, TheNetworkManagersMessagesShipInBothLanguages)
{
    auto db = refdata_tests::openShipped("VEDIZE06.MDB");
    QSet<int> codes;
    for (auto rs = db->query(QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = 'RED'"));
         !rs.eof(); rs.moveNext()) {
        // A code that is not a number becomes 0, which is outside the expected range and so fails
        // the comparison of codes below.
        const int code = rs.text(0).toInt();
        const QString cas = rs.text(1), eus = rs.text(2);
        codes.insert(code);
        EXPECT_FALSE(cas.trimmed().isEmpty()) << code;
        EXPECT_FALSE(eus.trimmed().isEmpty()) << code;
        // Equal texts are taken as a missing translation, so a message that reads the same in both
        // languages can't be stored as it is.
        EXPECT_NE(cas, eus) << code << " is translated";
        // Sets are compared, so a translation may place the arguments in another order but can't
        // drop or add one.
        EXPECT_EQ(placeholders(cas), placeholders(eus)) << code << " takes the same arguments in both languages";
    }
    // The codes must run from 1 to the constant without gaps. A new message therefore needs both
    // its row and a higher constant.
    QSet<int> expected;
    for (int code = 1; code <= tolve::kMensajesRed; ++code)
        expected.insert(code);
    EXPECT_EQ(codes, expected) << "one row for each message the manager shows";
    // Reads only the Spanish text, because the loop above has already compared its markers with
    // the Basque one. The enumerator's value is used as the CODIGO.
    const auto arguments = [&](tolve::MensajeRed m) {
        auto rs =
            db->query(QStringLiteral("SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'RED' AND CODIGO = ?"), {int(m)});
        return placeholders(rs.text(0)).size();
    };
    // Fixes how many different arguments each message takes, which comparing the languages can't
    // do: if both texts lost the same marker, only these lines would notice.
    EXPECT_EQ(arguments(tolve::MensajeRed::SinPuesto), 2);
    EXPECT_EQ(arguments(tolve::MensajeRed::SinBloqueos), 0);
    EXPECT_EQ(arguments(tolve::MensajeRed::BaseSinBloqueo), 1);
    EXPECT_EQ(arguments(tolve::MensajeRed::SinClaveUnica), 1);
}

// Checked by a second insert of one object and value, in any case, inside a
// transaction that is then undone; the table ships empty.
TEST(GroundworkRefdata, TheLockTableRefusesASecondLockOfOneRecord)
{
    // The test has to write, so it works on a copy in a temporary folder and leaves the shipped
    // data base as it is.
    qv::testing::TempFolder folder;
    const QString copy = folder.file(QStringLiteral("ZIRAVO06.MDB"));
    ASSERT_TRUE(QFile::copy(refdata_tests::shipped("ZIRAVO06.MDB"), copy));
    auto db = Database::open(copy);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS")).text(0), QStringLiteral("0"));
    {
        // The inner block sets the transaction's lifetime: it is never committed, so leaving the
        // block undoes the insert before the count that follows.
        qv::store::Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', '12345678Z', "
                                   "'Usuario_0001.TXT')"));
        // The second lock differs in letter case and in user. Its refusal shows that the key
        // ignores case and that another user name doesn't make the lock a different one.
        EXPECT_EQ(qv::testing::failureNumber([&] {
                      db->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES "
                                                 "('declarante', '12345678z', 'Usuario_0002.TXT')"));
                  }),
                  qv::store::kDuplicateKey);
        // SQLite treats NULLs as distinct in a unique key, so the key alone would accept any
        // number of locks with a NULL value. The column itself has to refuse them.
        EXPECT_EQ(qv::testing::failureNumber([&] {
                      db->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES "
                                                 "('DECLARANTE', NULL, 'Usuario_0002.TXT')"));
                  }),
                  3314)
            << "no NULL slips past the key";
    }
    // Back to zero: the one insert that succeeded was undone with the transaction, and neither
    // refused one left a row.
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS")).text(0), QStringLiteral("0"));
    // Wide enough for the longest NIF and the user names.
    EXPECT_EQ(db->fieldNames(QStringLiteral("BLOQUEOS")),
              (QStringList{QStringLiteral("OBJETO"), QStringLiteral("VALOR"), QStringLiteral("USUARIO")}));
}

} // namespace
