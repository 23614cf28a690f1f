// Record sets: forward only, positioned on the first record, values as the
// texts the layers above store and compare (NULL gives "", numbers plain).
#include "platform/store/tests/storetest.h"

namespace qv::store::testing {
namespace {

using RecordSetTest = StoreTest;

const QString kSchema = QStringLiteral("CREATE TABLE R (N INTEGER, T TEXT COLLATE ICASE);"
                                       "INSERT INTO R VALUES (1, 'uno'), (2, NULL), (3, '  tres  ');");

TEST_F(RecordSetTest, ReadsForwardFromTheFirstRecord)
{
    DatabaseRef db = make(kSchema);
    RecordSet rs = db->query(QStringLiteral("SELECT N, T AS Texto FROM R ORDER BY N"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("Texto"));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("TEXTO")), 1);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("nada")), -1);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext())
        seen << rs.text(0) + u'=' + rs.text(1) + (rs.isNull(1) ? QStringLiteral("(null)") : QString());
    EXPECT_EQ(seen, (QStringList{"1=uno", "2=(null)", "3=  tres  "}));
    EXPECT_EQ(failureOf([&] { rs.moveNext(); }).number(), kNoCurrentRecord);
    EXPECT_EQ(failureOf([&] { rs.text(0); }).number(), kNoCurrentRecord);

    RecordSet empty = db->query(QStringLiteral("SELECT N FROM R WHERE N > 9"));
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.fieldCount(), 1);
}

TEST_F(RecordSetTest, ValuesReadAsPlainTexts)
{
    DatabaseRef db = make(QString());
    struct Case
    {
        const char *expression, *text;
        VarType type;
    } cases[] = {
        {"NULL", "", VarType::Null},
        {"42", "42", VarType::Long},
        {"-7", "-7", VarType::Long},
        {"3000000000", "3000000000", VarType::Double},
        {"1234.5", "1234.5", VarType::Double},
        {"5.0", "5", VarType::Double},
        {"0.1", "0.1", VarType::Double},
        {"-0.0", "0", VarType::Double},
        {"1.0/3", "0.3333333333333333", VarType::Double},
        {"123456789012.34", "123456789012.34", VarType::Double},
        {"1e300", "1e+300", VarType::Double},
        {"'Ñandú'", "Ñandú", VarType::String},
        {"''", "", VarType::String},
    };
    for (const Case &c : cases) {
        RecordSet rs = db->query(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression));
        EXPECT_EQ(rs.text(0), QString::fromUtf8(c.text)) << c.expression;
        EXPECT_EQ(rs.value(0).type(), c.type) << c.expression;
        EXPECT_EQ(rs.isNull(0), c.type == VarType::Null) << c.expression;
    }
    RecordSet rs = db->query(QStringLiteral("SELECT 2.5, 'x'"));
    EXPECT_EQ(rs.value(0), Variant(2.5));
    EXPECT_EQ(rs.value(1), Variant("x"));
    EXPECT_EQ(failureOf([&] { rs.text(2); }).number(), kItemNotFound);
}

TEST_F(RecordSetTest, TrimmedTextTrimsBlanksOnly)
{
    DatabaseRef db = make(QString());
    RecordSet rs = db->query(QStringLiteral("SELECT '  Álava  ', char(9) || 'x ' || char(10), '   ', NULL, 12.5"));
    EXPECT_EQ(rs.trimmedText(0), QStringLiteral("Álava"));
    EXPECT_EQ(rs.trimmedText(1), QStringLiteral("\tx \n"));
    EXPECT_EQ(rs.trimmedText(2), QString());
    EXPECT_EQ(rs.trimmedText(3), QString());
    EXPECT_EQ(rs.trimmedText(4), QStringLiteral("12.5"));
}

TEST_F(RecordSetTest, RecordSetOutlivesItsHandleButEndsWithClose)
{
    DatabaseRef db = make(kSchema);
    RecordSet kept = db->query(QStringLiteral("SELECT N FROM R ORDER BY N"));
    RecordSet ended = db->query(QStringLiteral("SELECT N FROM R ORDER BY N"));
    RecordSet moved = std::move(ended);
    EXPECT_FALSE(ended.isOpen());

    std::weak_ptr<Database> weak = db;
    DatabaseRef other = make(kSchema, QStringLiteral("OTRA.MDB"));
    RecordSet onOther = other->query(QStringLiteral("SELECT N FROM R"));
    other.reset();
    EXPECT_TRUE(onOther.isOpen());
    onOther.moveNext();
    EXPECT_EQ(onOther.text(0), QStringLiteral("2"));

    db->close();
    EXPECT_FALSE(kept.isOpen());
    EXPECT_TRUE(kept.eof());
    EXPECT_EQ(failureOf([&] { kept.text(0); }).number(), kObjectInvalid);
    kept.close();
    moved = RecordSet();
}

// Short texts that repeat down a column share one string; the texts must
// still be exactly the stored ones, whatever their length, their likeness to
// each other and how often the column repeats itself.
TEST_F(RecordSetTest, RepeatedAndUniqueTextsReadBackExactly)
{
    const QStringList alike = {"abcdefghijklmno",
                               "abcdefghijklmnop",
                               "abcdefghijklmnopq",
                               "abcdefghijklmnoq",
                               QString(32, u'x'),
                               QString(31, u'x') + u'y',
                               QString(33, u'x'),
                               "ñandú",
                               "Ñandú"};
    QString script = QStringLiteral("CREATE TABLE T (N INTEGER, A TEXT COLLATE ICASE, U TEXT COLLATE ICASE);");
    QList<QPair<QString, QString>> expected;
    for (int n = 0; n < 600; ++n) {
        const QString a = alike[(n * 7) % alike.size()];
        const QString u = QStringLiteral("v%1").arg(n * 7919 % 100003);
        expected.append({a, u});
        script += QStringLiteral("INSERT INTO T VALUES (%1, '%2', '%3');").arg(n).arg(a, u);
    }
    DatabaseRef db = make(script);
    RecordSet rs = db->query(QStringLiteral("SELECT A, U, A FROM T ORDER BY N"));
    int n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n) {
        ASSERT_EQ(rs.text(0), expected[n].first) << n;
        ASSERT_EQ(rs.trimmedText(1), expected[n].second) << n;
        ASSERT_EQ(rs.text(2), expected[n].first) << n;
    }
    EXPECT_EQ(n, 600);
}

} // namespace
} // namespace qv::store::testing
