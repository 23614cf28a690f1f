// Record sets: forward only, positioned on the first record, fields named as
// Jet names them, values as the texts the layers above store and compare
// (NULL gives "", numbers plain), built the same with or without shared blocks.
#include <QStringDecoder>

#include <array>
#include <vector>

#include "platform/core/qtstringlayout.h"
#include "platform/store/testhooks.h"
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
        {"2147483647", "2147483647", VarType::Long},
        {"-2147483648", "-2147483648", VarType::Long},
        {"2147483648", "2147483648", VarType::Double},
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

// A name that two fields share is qualified by the table each comes from, as
// written in the statement; names that are unique stay short.
TEST_F(RecordSetTest, FieldsThatShareANameAreQualifiedByTheirTable)
{
    DatabaseRef db = make(QStringLiteral("CREATE TABLE T (ID INTEGER, X TEXT); CREATE TABLE V (ID INTEGER, Y TEXT);"
                                         "INSERT INTO T VALUES (1, 'x'); INSERT INTO V VALUES (1, 'y');"));
    struct Case
    {
        const char *sql;
        QStringList names;
    } cases[] = {
        {"SELECT T.ID, V.ID FROM T JOIN V ON T.ID = V.ID", {"T.ID", "V.ID"}},
        {"SELECT * FROM T INNER JOIN V ON T.ID = V.ID", {"T.ID", "X", "V.ID", "Y"}},
        {"SELECT [A].[ID], B.ID, A.X FROM T AS A, T AS B", {"A.ID", "B.ID", "X"}},
        {"SELECT * FROM T A, T B", {"A.ID", "A.X", "B.ID", "B.X"}},
        {"SELECT A.*, B.ID FROM T A, V B", {"A.ID", "X", "B.ID"}},
        {"SELECT T.ID, V.Y, T.ID + 1 FROM T, V", {"ID", "Y", "T.ID + 1"}},
        {"SELECT T.ID AS CODIGO, V.ID FROM T, V", {"CODIGO", "ID"}},
    };
    for (const Case &c : cases) {
        RecordSet rs = db->query(QString::fromUtf8(c.sql));
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.fieldName(i);
        EXPECT_EQ(names, c.names) << c.sql;
    }
    // Many columns, each name twice.
    RecordSet wide = db->query(QStringLiteral("SELECT * FROM T A, V B, T C, V D, T E, V F, T G, V H, T I"));
    ASSERT_EQ(wide.fieldCount(), 18);
    EXPECT_EQ(wide.fieldName(0), QStringLiteral("A.ID"));
    EXPECT_EQ(wide.fieldName(17), QStringLiteral("I.X"));

    RecordSet rs = db->query(QStringLiteral("SELECT T.ID, V.ID, V.Y FROM T JOIN V ON T.ID = V.ID"));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("v.id")), 1);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("ID")), -1);
    EXPECT_EQ(rs.text(rs.fieldIndex(QStringLiteral("Y"))), QStringLiteral("y"));
}

// Naming a result's fields and telling a broken key's side prepare other
// statements on the connection: a record set already open reads on.
TEST_F(RecordSetTest, AnOpenRecordSetReadsOnBesideTheStatementsTheStorePreparesItself)
{
    QString script = QStringLiteral("CREATE TABLE T (ID INTEGER, X TEXT); CREATE TABLE V (ID INTEGER);"
                                    "CREATE TABLE P (K INTEGER PRIMARY KEY);"
                                    "CREATE TABLE C (K INTEGER PRIMARY KEY, P INTEGER REFERENCES P(K));"
                                    "INSERT INTO P VALUES (1); INSERT INTO C VALUES (1, 1); INSERT INTO V VALUES (1);");
    for (int i = 0; i < 500; ++i)
        script += QStringLiteral("INSERT INTO T VALUES (%1, 'x');").arg(i);
    DatabaseRef db = make(script);
    RecordSet open = db->query(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    open.moveNext();
    EXPECT_EQ(db->query(QStringLiteral("SELECT T.ID, V.ID FROM T, V")).fieldName(1), QStringLiteral("V.ID"));
    EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("UPDATE P SET K = 5")); }).number(), kRelatedRecordsExist);
    int rows = 1;
    for (; !open.eof(); open.moveNext())
        EXPECT_EQ(open.text(0), QString::number(rows++));
    EXPECT_EQ(rows, 500);
}

// The shared-block and the plain way of building a record's texts give the
// same strings; each test below runs both.
class TextLayoutTest : public StoreTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override { testhooks::setPlainTexts(GetParam()); }
    void TearDown() override { testhooks::setPlainTexts(false); }
};

INSTANTIATE_TEST_SUITE_P(Layouts, TextLayoutTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Plain" : "SharedWhereVerified"; });

// One check decides whether texts are built over Qt's own string layout, so
// the store's record texts and the keyed collection's release of a row (which
// reads the same check) take the same way; the build configured with
// QV_PLAIN_QT_STRINGS, which the test script runs too, takes the plain one.
TEST(TextLayout, OneCheckDecidesTheWayAndThePlainBuildTakesThePlainOne)
{
    EXPECT_EQ(testhooks::sharedTextsAvailable(), bool(QV_QT_STRING_LAYOUT));
#ifdef QV_PLAIN_QT_STRINGS
    EXPECT_FALSE(testhooks::sharedTextsAvailable());
#endif
}

// The texts of one record read together share one allocation. Each must
// still be exactly its own text, decoded as Qt decodes UTF-8 (valid or not),
// independent of the others and alive after the record set and the data base.
TEST_P(TextLayoutTest, TextsOfARecordReadTogetherAreExactAndIndependent)
{
    DatabaseRef db = make(QString());
    const QString long300 = QString(300, u'L');
    RecordSet rs = db->query(QStringLiteral("SELECT NULL, '', '  x  ', 'plain', 'ñandú', '\U0001F600 ok', "
                                            "CAST(x'41C328E282' AS TEXT), 42, 1234.5, '%1', '  '")
                                 .arg(long300));
    const int fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const int n = int(std::size(fields));
    for (bool trimmed : {false, true}) {
        QString got[n];
        rs.texts(fields, trimmed, got);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(got[i], trimmed ? rs.trimmedText(i) : rs.text(i)) << i;
        EXPECT_EQ(got[6], QString::fromUtf8("\x41\xC3\x28\xE2\x82")) << "invalid UTF-8 decodes as Qt does";
    }
    QString got[n];
    rs.texts(fields, true, got);
    EXPECT_EQ(got[2], QStringLiteral("x"));
    EXPECT_EQ(got[4], QStringLiteral("ñandú"));
    EXPECT_EQ(got[9], long300);
    EXPECT_TRUE(got[10].isEmpty());

    QString kept = got[4];
    got[3].append(QStringLiteral("++"));
    got[2].replace(0, 1, QStringLiteral("yyyyyyyyyyyyyyyyyyyy"));
    EXPECT_EQ(got[3], QStringLiteral("plain++"));
    EXPECT_EQ(got[4], QStringLiteral("ñandú"));
    EXPECT_EQ(got[5], QString::fromUtf8("\U0001F600 ok"));
    rs.close();
    db.reset();
    for (QString &g : got)
        if (&g != &got[4])
            g = QString();
    got[4] = QString();
    EXPECT_EQ(kept, QStringLiteral("ñandú"));
    EXPECT_EQ(kept.utf16()[kept.size()], 0) << "a shared text is terminated like any other";
    kept.append(QStringLiteral(" y más"));
    EXPECT_EQ(kept, QStringLiteral("ñandú y más"));
}

// The texts of the records after it go into the same blocks while a block
// has room: every text stays exactly its own whatever the others do, those
// of records dropped while the record set reads on included.
TEST_P(TextLayoutTest, TextsOfManyRecordsStayExactWhileLaterOnesAreRead)
{
    const auto expected = [](int row, int column) {
        const QString base = QStringLiteral("%1·%2").arg(row).arg(column);
        return row % 97 == 0 && column == 1 ? base.repeated(40) : base.repeated(1 + (row * 7 + column) % 9);
    };
    QString script = QStringLiteral("CREATE TABLE R (A TEXT, B TEXT, C TEXT);");
    for (int row = 0; row < 3000; ++row)
        script += QStringLiteral("INSERT INTO R VALUES ('%1', '%2', '%3');")
                      .arg(expected(row, 0), expected(row, 1), expected(row, 2));
    DatabaseRef db = make(script);
    RecordSet rs = db->query(QStringLiteral("SELECT A, B, C FROM R ORDER BY rowid"));
    const int fields[] = {0, 1, 2};
    std::vector<std::array<QString, 3>> rows;
    for (int row = 0; !rs.eof(); ++row, rs.moveNext()) {
        std::array<QString, 3> &got = rows.emplace_back();
        rs.texts(fields, false, got);
        // Some records are dropped at once, some changed, the rest kept.
        if (row % 3 == 1)
            got = {};
        else if (row % 5 == 0)
            got[2].append(u'+');
    }
    rs.close();
    db.reset();
    ASSERT_EQ(rows.size(), 3000u);
    for (int row = 0; row < 3000; ++row)
        for (int column = 0; column < 3; ++column) {
            const QString want = row % 3 == 1                  ? QString()
                                 : row % 5 == 0 && column == 2 ? expected(row, column) + u'+'
                                                               : expected(row, column);
            const QString &got = rows[size_t(row)][size_t(column)];
            ASSERT_EQ(got, want) << row << "/" << column;
            ASSERT_TRUE(got.isNull() || got.utf16()[got.size()] == 0) << "terminated: " << row << "/" << column;
        }
    // The last text left of a block grows in place or elsewhere, and stays right.
    QString last = rows.back()[0];
    rows.clear();
    last.append(QString(5000, u'z'));
    EXPECT_EQ(last, expected(2999, 0) + QString(5000, u'z'));
}

// Qt's decoding of UTF-8 with every character kept: QString::fromUtf8
// drops a leading U+FEFF as a byte-order mark.
QString everyCharacter(const QByteArray &bytes)
{
    QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return qt.decode(bytes);
}

// A text that begins with U+FEFF (or holds U+FFFE) reads back whole, by
// every way the store gives texts, and a function of the engine sees it too.
TEST_P(TextLayoutTest, ALeadingByteOrderMarkIsACharacterOfTheText)
{
    const QString bom = QString(QChar(0xFEFF)) + QStringLiteral("NIF");
    const QString reversed = QString(QChar(0xFFFE)) + QStringLiteral("ñ");
    const QString long300 = QString(QChar(0xFEFF)) + QString(300, u'L');
    DatabaseRef db = make(QStringLiteral("CREATE TABLE B (T TEXT COLLATE ICASE);"));
    for (const QString &text : {bom, reversed, long300})
        db->execute(QStringLiteral("INSERT INTO B VALUES (?)"), {Variant(text)});
    RecordSet rs = db->query(QStringLiteral("SELECT T, LEN(T), UCASE(T), T = 'NIF' FROM B ORDER BY rowid"));
    for (const QString &text : {bom, reversed, long300}) {
        ASSERT_FALSE(rs.eof());
        const int fields[] = {0, 2};
        QString got[2];
        rs.texts(fields, true, got);
        EXPECT_EQ(rs.text(0), text);
        EXPECT_EQ(got[0], text);
        EXPECT_EQ(rs.value(0).toString(), text);
        EXPECT_EQ(rs.text(1), QString::number(text.size()));
        EXPECT_EQ(got[1], text.toUpper());
        EXPECT_EQ(rs.text(3), QStringLiteral("0")) << "a text with a mark before it is another text";
        rs.moveNext();
    }
    EXPECT_EQ(everyCharacter(bom.toUtf8()), bom) << "the oracle keeps the mark";
}

// The decoder against Qt's on every kind of byte string, valid or not.
TEST_P(TextLayoutTest, TextsDecodeArbitraryBytesAsQtDoes)
{
    quint32 state = 12345;
    auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    QList<QByteArray> inputs;
    QString script = QStringLiteral("CREATE TABLE B (V BLOB);");
    const char *pieces[] = {"a",
                            "\xC3\xB1",
                            "\xE2\x82\xAC",
                            "\xF0\x9F\x98\x80",
                            "\x80",
                            "\xC3",
                            "\xE2\x82",
                            "\xF0\x9F",
                            "\xED\xA0\x80",
                            "\xC0\xAF",
                            "\xF5\x80\x80\x80",
                            "\xFF",
                            " ",
                            "abcdefgh",
                            "\xEF\xBB\xBF",
                            "\xEF\xBF\xBE"};
    // Plain texts of every length around the groups of four and eight bytes,
    // and texts with one accented letter at every place.
    for (int length = 1; length <= 40; ++length) {
        QByteArray plain;
        for (int c = 0; c < length; ++c)
            plain += char('a' + c % 26);
        inputs << plain;
        if (length <= 18)
            for (int at = 0; at < length; ++at)
                inputs << plain.left(at) + "\xC3\xA1" + plain.mid(at + 1);
    }
    for (const QByteArray &b : std::as_const(inputs))
        script += QStringLiteral("INSERT INTO B VALUES (x'%1');").arg(QString::fromLatin1(b.toHex()));
    for (int k = 0; k < 400; ++k) {
        QByteArray b;
        for (int m = int(next() % 12); m >= 0; --m)
            b += pieces[next() % std::size(pieces)];
        inputs << b;
        script += QStringLiteral("INSERT INTO B VALUES (x'%1');").arg(QString::fromLatin1(b.toHex()));
    }
    DatabaseRef db = make(script);
    RecordSet rs = db->query(QStringLiteral("SELECT CAST(V AS TEXT) FROM B ORDER BY rowid"));
    const int field = 0;
    for (const QByteArray &b : inputs) {
        ASSERT_FALSE(rs.eof());
        QString got;
        rs.texts({&field, 1}, false, {&got, 1});
        ASSERT_EQ(got, everyCharacter(b)) << b.toHex().constData();
        rs.moveNext();
    }
}

} // namespace
} // namespace qv::store::testing
