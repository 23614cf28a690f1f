// The literals and names of SQL text, read back by the engine itself: a
// literal is exactly one value, the value written, and a name is the name.
#include <cmath>
#include <limits>
#include <optional>

#include "platform/store/sqltext.h"
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

// Feeds values, dates and names to the sql writers, compares the exact SQL text that comes out,
// then runs most of that text through the engine to see what it makes of it. Values return through
// valueOf, which puts the text after SELECT and insists on one field and one row, so a literal
// that spilled into further SQL would show up. Input that cannot be written is expected to give an
// error or, for numbers, nothing. Each test has its own fixture object and calls make for its own
// db.
class SqlTextTest : public StoreTest
{
protected:
    // The one value of "SELECT <literal>".
    Variant valueOf(const QString &literal)
    {
        RecordSet rs = db->query(QStringLiteral("SELECT ") + literal);
        EXPECT_EQ(rs.fieldCount(), 1) << literal.toStdString();
        // Read before moveNext: record sets only go forward, and a read past the last row fails.
        const Variant value = rs.value(0);
        rs.moveNext();
        EXPECT_TRUE(rs.eof()) << literal.toStdString();
        return value;
    }
    // Made with the fixture, before the test body runs. T is also the table that the hostile texts
    // below try to delete from.
    DatabaseRef db = make(QStringLiteral("CREATE TABLE T (A);"));
};

TEST_F(SqlTextTest, TextsReadBackAsWrittenWhateverQuotesTheyHold)
{
    // Each inner quote is doubled and one pair goes around the whole: two quotes become four, plus
    // the outer pair, six in all.
    const QList<QPair<QString, QString>> cases = {
        {"", "''"},
        {"Ana", "'Ana'"},
        {"O'Brien 'x'", "'O''Brien ''x'''"},
        {"'); DELETE FROM T; --", "'''); DELETE FROM T; --'"},
        {"''", "''''''"},
        {"Añana \"x\" [y] `z` €", "'Añana \"x\" [y] `z` €'"},
        {"a\nb", "'a\nb'"},
    };
    for (const auto &[value, literal] : cases) {
        EXPECT_EQ(sql::text(value), literal);
        // Drops the outer pair only. For the empty text the literal has length 2, so mid(1, 0)
        // leaves nothing.
        EXPECT_EQ(sql::textBetweenQuotes(value), literal.mid(1, literal.size() - 2));
        EXPECT_EQ(valueOf(sql::text(value)), Variant(value)) << literal.toStdString();
    }
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1");
    // The braced list compiles only while both functions have the same signature and neither is
    // overloaded.
    for (auto write : {sql::text, sql::textBetweenQuotes}) {
        VbError e = failureOf([&] { write(withNul); });
        EXPECT_EQ(e.number(), kInvalidCall);
        EXPECT_EQ(e.description(), QStringLiteral("Una instrucción SQL no puede contener el carácter nulo."));
    }
}

// A statement holding a NUL ran cut short at it before (30001 at best).
TEST_F(SqlTextTest, AStatementHoldingANulIsRefusedWhole)
{
    // The part before the NUL is a complete statement that would empty T, so the count of 2 at the
    // end proves that nothing ran.
    const QString cut = QStringLiteral("DELETE FROM T") + QChar(0) + QStringLiteral(" WHERE A = 1");
    db->execute(QStringLiteral("INSERT INTO T VALUES (1), (2)"));
    EXPECT_EQ(failureOf([&] { db->execute(cut); }).number(), kInvalidCall);
    EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("SELECT 1") + QChar(0) + QStringLiteral("'")); }).number(),
              kInvalidCall);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM T")).text(0), QStringLiteral("2"));
}

TEST_F(SqlTextTest, NumbersAreOneNumberToTheEngineOrNothing)
{
    // Texts lose their outer blanks but otherwise keep their spelling, so " 12.50 " gives 12.50,
    // not 12.5. A comma would make two fields of 5,5, and -- would start a comment.
    const QList<QPair<Variant, std::optional<QString>>> cases = {
        {qint16(-7), "-7"},
        {qint32(2006), "2006"},
        {true, "-1"},
        {false, "0"},
        {Currency::fromTicks(-23450), "-2.345"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {QStringLiteral(" 12.50 "), "12.50"},
        {QStringLiteral("-0"), "-0"},
        {QStringLiteral("+5.0"), "+5.0"},
        {QStringLiteral(".5"), ".5"},
        {QStringLiteral("5."), "5."},
        {QStringLiteral("1e3"), "1e3"},
        {QStringLiteral("1E-3"), "1E-3"},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
        {QStringLiteral("1e"), std::nullopt},
        {QStringLiteral("1.2.3"), std::nullopt},
        {QStringLiteral("5,5"), std::nullopt},
        {QStringLiteral("0x10"), std::nullopt},
        {QStringLiteral("--5"), std::nullopt},
        {QStringLiteral("- 5"), std::nullopt},
        {QStringLiteral("5\n"), std::nullopt},
        {QStringLiteral("5 OR 1=1"), std::nullopt},
        {QStringLiteral("5; DELETE FROM T"), std::nullopt},
        {QStringLiteral("１"), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
        {Variant::null(), std::nullopt},
        {Variant(), std::nullopt},
        {QDateTime(QDate(2006, 12, 31), QTime()), std::nullopt},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto &[value, expected] = cases[i];
        const std::optional<QString> number = sql::number(value);
        EXPECT_EQ(number, expected) << "case " << i;
        if (!number)
            continue;
        // A piece of SQL that read back as a String or Null would fail here; 1e3 comes back as a
        // Double, -7 as a Long.
        const VarType type = valueOf(*number).type();
        EXPECT_TRUE(type == VarType::Long || type == VarType::Double) << number->toStdString();
    }
}

TEST_F(SqlTextTest, DatesAreWrittenInTheDialectsForm)
{
    EXPECT_EQ(sql::date(QDate(2006, 12, 31)), QStringLiteral("'2006-12-31'"));
    EXPECT_EQ(sql::date(QDate(1, 1, 1)), QStringLiteral("'0001-01-01'"));
    // An invalid date becomes the bare keyword, without quotes, so the engine sees a null and not
    // a text.
    EXPECT_EQ(sql::date(QDate()), QStringLiteral("NULL"));
    EXPECT_EQ(valueOf(sql::date(QDate(2006, 2, 3))), Variant(QStringLiteral("2006-02-03")));
}

TEST_F(SqlTextTest, NamesStayInTheirBracketsOrQuotes)
{
    EXPECT_EQ(sql::name(QStringLiteral("TXT_CAS")), QStringLiteral("[TXT_CAS]"));
    EXPECT_EQ(sql::name(QStringLiteral("DECLARACION 847")), QStringLiteral("[DECLARACION 847]"));
    // Brackets have no escape for a closing bracket, so such names are refused. Wrapped as it
    // stands, the second would read [K] = [K] OR 1=1 OR [K], a condition that is true for every
    // row with a K.
    for (const QString &bad : {QStringLiteral("A] FROM T; DELETE FROM T; --"), QStringLiteral("K] = [K] OR 1=1 OR [K"),
                               QStringLiteral("A") + QChar(0) + QStringLiteral("B")}) {
        VbError e = failureOf([&] { sql::name(bad); });
        EXPECT_EQ(e.number(), kInvalidName);
        EXPECT_EQ(e.description(), u'\'' + bad + QStringLiteral("' no es un nombre válido."));
    }
    EXPECT_EQ(failureOf([&] { sql::identifier(QStringLiteral("A") + QChar(0)); }).number(), kInvalidName);

    // Any other name, written both ways, names one table to the engine.
    for (const QString &table : {QStringLiteral("DECLARACION 847"), QStringLiteral("a'b\"c[d")}) {
        // Created through the double-quoted form and read below through the bracketed one, so both
        // must reach the same table.
        db->execute(QStringLiteral("CREATE TABLE ") + sql::identifier(table) + QStringLiteral(" (X)"));
        EXPECT_TRUE(db->hasTable(table)) << table.toStdString();
        EXPECT_EQ(db->fieldNames(table), QStringList{"X"});
        db->execute(QStringLiteral("INSERT INTO ") + sql::identifier(table) + QStringLiteral(" VALUES (1)"));
    }
    // valueOf puts SELECT in front, so the argument may carry its own FROM; the table holds just
    // the one row inserted above.
    EXPECT_EQ(valueOf(QStringLiteral("X FROM ") + sql::name(QStringLiteral("a'b\"c[d"))), Variant(1));
    EXPECT_EQ(sql::identifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

} // namespace
} // namespace qv::store::testing
