// Text compares without regard to case, accented letters included, in every
// place the engine compares: =, DISTINCT, ORDER BY, LIKE and unique keys; and
// the registered Jet functions compare numbers as numbers.
#include <sqlite3.h>

#include "platform/store/dialect.h"
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// Reads the first column of every row, in the order the engine returns them, so that a whole
// result can be compared with one list.
QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    for (RecordSet rs = db.query(sql); !rs.eof(); rs.moveNext())
        out << rs.text(0);
    return out;
}

using TextTest = StoreTest;

// Twelve words, two of them repeated in another case: álava with ÁLAVA, and ABC with Abc. Alava
// without its accent is a word of its own.
const QString kWords = QStringLiteral("CREATE TABLE W (T TEXT COLLATE ICASE);"
                                      "INSERT INTO W VALUES ('abd'), ('Oso'), ('ABC'), ('álava'), ('Burgos'),"
                                      " ('Ñandú'), ('ÁLAVA'), ('nube'), ('Abc'), ('Alava'), ('ñu'), ('Nz');");

TEST_F(TextTest, ComparisonsIgnoreCaseAndOrderSpanishLetters)
{
    DatabaseRef db = make(kWords);
    // The match takes in álava and ÁLAVA but not Alava: case is ignored, the accent is not. The
    // next check is the reverse and finds Alava alone.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM W WHERE T = 'álava'")), QStringList{"2"});
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(*) FROM W WHERE T = 'ALAVA'")), QStringList{"1"});
    // Accents are a secondary difference: Álava sorts among the A's; ñ comes after n.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT DISTINCT T FROM W ORDER BY T")),
              (QStringList{"ABC", "abd", "Alava", "álava", "Burgos", "nube", "Nz", "Ñandú", "ñu", "Oso"}));
    // Twelve rows less the two that differ from another in case alone.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT count(DISTINCT T) FROM W")), QStringList{"10"});
    // ABC and Abc are equal to the index as well, so it cannot be built as a unique one over these
    // rows.
    EXPECT_EQ(failureOf([&] { db->executeScript(QStringLiteral("CREATE UNIQUE INDEX U ON W(T);")); }).number(),
              kDuplicateKey);
}

// The order must be total and agree with equality, or DISTINCT and indexes
// go wrong; the words mix ASCII prefixes with accented tails and case
// variants that only the slow path sees. Its equality is that of the
// store's text keys.
TEST_F(TextTest, CollationIsATotalOrderWhoseEqualityIsCaseFolding)
{
    const QStringList words{"",         "a",     "A",   "á",   "Á",          "ab",         "aB",     "ab ",
                            "abç",      "ABÇ",   "abc", "abd", "n",          "ñ",          "Ñ",      "na",
                            "ña",       "o",     "z",   "€",   "ÿ",          "Ÿ",          "straße", "STRASSE",
                            "Ωmega",    "ωMEGA", "año", "ano", "ánó",        "1",          "10",     "2",
                            "\u212Aey", "KEY",   "ſ",   "S",   "\U00010400", "\U00010428", "\uFFFD"};
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // ICASE is unknown to a bare connection; until it is registered, the statement below could not
    // be prepared.
    ASSERT_TRUE(registerFunctions(db));
    sqlite3_stmt *cmp = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT CASE WHEN ?1 = ?2 COLLATE ICASE THEN 0 WHEN ?1 < ?2 COLLATE ICASE "
                                 "THEN -1 ELSE 1 END",
                                 -1, &cmp, nullptr),
              SQLITE_OK);
    // Returns 0, -1 or 1 as the engine itself judges the two texts. The equality branch comes
    // first in the CASE, and each text is bound once though it is named twice.
    auto compare = [&](const QString &a, const QString &b) {
        QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the binding does not
        // depend on the life of the local array.
        sqlite3_bind_text(cmp, 1, ua.constData(), int(ua.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(cmp, 2, ub.constData(), int(ub.size()), SQLITE_TRANSIENT);
        sqlite3_step(cmp);
        int r = sqlite3_column_int(cmp, 0);
        // The result has to be read before this, and the reset has to come before the next call:
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        sqlite3_reset(cmp);
        return r;
    };
    for (const QString &a : words) {
        for (const QString &b : words) {
            int ab = compare(a, b);
            EXPECT_EQ(ab == 0, a.toCaseFolded() == b.toCaseFolded()) << a.toStdString() << " / " << b.toStdString();
            // Rows read once are split by type by this key.
            EXPECT_EQ(ab == 0, textKey(a) == textKey(b)) << a.toStdString() << " / " << b.toStdString();
            // Swapping the two texts must turn -1 into 1 and leave 0 alone; anything else would
            // let a sort depend on the order of its input.
            EXPECT_EQ(ab, -compare(b, a)) << a.toStdString() << " / " << b.toStdString();
            for (const QString &c : words) {
                // From a <= b and b <= c must follow a <= c: "a", "ab" and "abc", for example. An
                // index searched with an order that breaks this can miss rows it holds.
                if (ab <= 0 && compare(b, c) <= 0) {
                    EXPECT_LE(compare(a, c), 0) << a.toStdString() << b.toStdString() << c.toStdString();
                }
            }
        }
    }
    // The statement goes first, as sqlite3_close() refuses a connection that still has one.
    sqlite3_finalize(cmp);
    sqlite3_close(db);
}

TEST_F(TextTest, LikeIgnoresCaseOverUnicode)
{
    DatabaseRef db = make(QStringLiteral("CREATE TABLE L (T TEXT COLLATE ICASE);"));
    struct Case
    {
        // A null escape leaves out the ESCAPE clause. With "!" as escape, the pattern 50!% means
        // the literal text 50%, so it matches that and not 500.
        const char *text, *pattern, *escape;
        bool match;
    } cases[] = {
        {"ÁLAVA", "ál%", nullptr, true},    {"Ñandú", "ñANDÚ", nullptr, true},   {"Ñandú", "nandu", nullptr, false},
        {"abc", "A_C", nullptr, true},      {"abc", "a_", nullptr, false},       {"abc", "%", nullptr, true},
        {"", "%", nullptr, true},           {"", "_", nullptr, false},           {"año 2006", "%Ñ%20_6", nullptr, true},
        {"aXbXc", "%x%x%c", nullptr, true}, {"aXbXc", "%x%x%b", nullptr, false}, {"50%", "50!%", "!", true},
        {"500", "50!%", "!", false},        {"a_b", "a!_b", "!", true},          {"axb", "a!_b", "!", false},
    };
    for (const Case &c : cases) {
        // Both texts go in through a single arg() call, which does not search what it has inserted
        // for further markers. The percent signs of a pattern such as %Ñ%20_6 therefore stay as
        // written.
        QString sql =
            QStringLiteral("SELECT '%1' LIKE '%2'").arg(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern));
        if (c.escape)
            sql += QStringLiteral(" ESCAPE '%1'").arg(QString::fromUtf8(c.escape));
        EXPECT_EQ(column(*db, sql), QStringList{c.match ? "1" : "0"}) << c.text << " LIKE " << c.pattern;
    }
}

TEST_F(TextTest, JetFunctionsWork)
{
    DatabaseRef db = make(QStringLiteral("CREATE TABLE P (VALOR TEXT COLLATE ICASE);"
                                         "INSERT INTO P VALUES ('3'), ('A'), ('  12abc'), ('0'), ('-1'), ('10');"));
    // VAL reads the number at the start of the text: '  12abc' counts as 12 and 'A' as 0, which
    // drops out with '0' and '-1'. Sorted as numbers the rest is 3, 10, 12; sorted as texts, '10'
    // would come before '3'.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT VALOR FROM P WHERE VAL(VALOR) > 0 ORDER BY VAL(VALOR)")),
              (QStringList{"3", "10", "  12abc"}));
    struct Case
    {
        // VAL takes the point as decimal mark and stops at the x, while ISNUMERIC, CDBL and CSTR
        // follow the Spanish comma, so '1.234,5' is 1234.5. Halves go to the even neighbour: 2,5
        // becomes 2 and 3.5 becomes 4. CCUR keeps four decimals, hence 1.2346.
        const char *expression, *result;
    } cases[] = {
        {"VAL('1.5e2x')", "150"},
        {"VAL(NULL) IS NULL", "1"},
        {"ISNUMERIC('12,5')", "1"},
        {"ISNUMERIC('A')", "0"},
        {"UCASE('ñandú')", "ÑANDÚ"},
        {"LCASE('ÁLAVA')", "álava"},
        {"LEN('año')", "3"},
        {"LEFT('Álava', 2)", "Ál"},
        {"RIGHT('Álava', 3)", "ava"},
        {"MID('Álava', 2, 2)", "la"},
        {"MID('Álava', 3)", "ava"},
        {"MID('ab', 5)", ""},
        {"NZ(NULL, 'x')", "x"},
        {"NZ(NULL)", ""},
        {"NZ(7)", "7"},
        {"CSTR(1234.5)", "1234,5"},
        {"CLNG('2,5')", "2"},
        {"CINT(3.5)", "4"},
        {"CDBL('1.234,5')", "1234.5"},
        {"CCUR(1.23456)", "1.2346"},
        {"FORMAT(1234.5, '0.00')", "1234,50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(*db, QStringLiteral("SELECT ") + QString::fromUtf8(c.expression)), QStringList{c.result})
            << c.expression;
    // LEFT and RIGHT are also join words; calls are told apart from joins and texts.
    EXPECT_EQ(column(*db, QStringLiteral("SELECT left (P.VALOR, 1) || ' left(' FROM P LEFT JOIN P AS Q"
                                         " ON Q.VALOR = P.VALOR || 'x' WHERE Q.VALOR IS NULL AND P.VALOR = '10'")),
              QStringList{"1 left("});
    // No row is read here: the failed conversion must already come out of query() itself.
    VbError e = failureOf([&] { db->query(QStringLiteral("SELECT CLNG('A')")); });
    EXPECT_EQ(e.description(), QStringLiteral("No coinciden los tipos"));
    EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("SELECT LEFT('a', -1)")); }).number(), kEngineBase + 1);
}

} // namespace
} // namespace qv::store::testing
