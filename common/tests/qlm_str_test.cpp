// The text helpers against the examples their rules give, as tables, and the
// boxes their failures show.
#include <gtest/gtest.h>

#include "common/qlm_str.h"
#include "platform/core/vberror.h"
#include "platform/testing/messageboxrecorder.h"

using namespace QLM_STR;

namespace {

// Flattens the collection in iteration order so that it compares with a plain list; the keys are
// not looked at.
QStringList partes(const ListaNombres &col)
{
    QStringList out;
    for (const QString &s : col)
        out << s;
    return out;
}

// First half of the box titles; the tests append a colon and the function's name.
const QString kModulo = QStringLiteral("Funciones generales de cadenas de caracteres");

} // namespace

TEST(DividirCadena, SplitsAtTheFirstCharacterOfTheSeparator)
{
    struct Case
    {
        QString text, sep;
        bool trim;
        QString head, rest;
        bool result;
    };
    // Only the separator's first character counts, so ";," cuts "a;b,c" at the semicolon and
    // leaves "b,c" whole. An empty separator stands for "|". Text without the separator goes
    // entirely to the head, and the result is false for empty text alone.
    const Case cases[] = {
        {"abc", ",", false, "abc", "", true},        {"", ",", false, "", "", false},
        {"a;b,c", ";,", false, "a", "b,c", true},    {"a|b", "", false, "a", "b", true},
        {"a,b", "", false, "a,b", "", true},         {" a , b ", ",", true, "a", "b", true},
        {" a , b ", ",", false, " a ", " b ", true}, {",x", ",", false, "", "x", true},
        {"x,", ",", false, "x", "", true},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases) {
        // Starting from "old" makes an output that was left unassigned fail the comparison.
        QString head = "old", rest = "old";
        EXPECT_EQ(DividirCadena(c.text, c.sep, head, rest, c.trim), c.result) << c.text.toStdString();
        EXPECT_EQ(head, c.head) << c.text.toStdString();
        EXPECT_EQ(rest, c.rest) << c.text.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(DividirCadena, ASeparatorPastThe16BitRangeIsReportedAndNotSplit)
{
    qv::testing::MessageBoxRecorder boxes;
    // The comma stands at position 32768 counted from one, just above the largest 16-bit value,
    // 32767. The call still returns true, with the whole text as head and an empty rest.
    const QString text = QString(32767, u'a') + QStringLiteral(",b");
    QString head, rest;
    EXPECT_TRUE(DividirCadena(text, ",", head, rest));
    EXPECT_EQ(head, text);
    EXPECT_EQ(rest, "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, kModulo + ":DividirCadena");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);

    // The last position inside the range still splits.
    EXPECT_TRUE(DividirCadena(QString(32766, u'a') + QStringLiteral(",b"), ",", head, rest));
    EXPECT_EQ(rest, "b");
    // Still the one box from the first call: the split at position 32767 adds none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST(DescomponerCadena, SplitsTheWholeTextAndOnlyFillsUpToTheMaximum)
{
    struct Case
    {
        QString text;
        qint16 maximum;
        bool trim;
        QStringList parts;
    };
    // A separator at the end opens no further part, so "a|b|" gives two and "|" gives one empty
    // part. The maximum pads a short list with empty parts but does not cut a long one: "a|b|c"
    // with 2 keeps all three. Zero and -1 add nothing. With trimming, the rest of "a|   " becomes
    // empty and ends the split after "a".
    const Case cases[] = {
        {"a|b|", 0, false, {"a", "b"}},
        {"a||b", 0, false, {"a", "", "b"}},
        {"|", 0, false, {""}},
        {"", 0, false, {}},
        {"", 2, false, {"", ""}},
        {"a|b", 4, false, {"a", "b", "", ""}},
        {"a|b|c", 2, false, {"a", "b", "c"}},
        {"   ", 0, true, {""}},
        {"a|   ", 0, true, {"a"}},
        {" a | b ", 0, true, {"a", "b"}},
        {" a | b ", 0, false, {" a ", " b "}},
        {"a|b", -1, false, {"a", "b"}},
    };
    for (const Case &c : cases) {
        ListaNombres col;
        // An entry from earlier use, to show that the collection is emptied before it is filled.
        col.add("stale", "STALE");
        DescomponerCadena(c.text, "|", col, c.maximum, c.trim, false);
        EXPECT_EQ(partes(col), c.parts) << c.text.toStdString();
        EXPECT_FALSE(col.contains("STALE"));
    }
}

TEST(DescomponerCadena, KeyedPartsReportARepeatAndStopFillingUp)
{
    qv::testing::MessageBoxRecorder boxes;
    ListaNombres col;
    DescomponerCadena("x,y,X", ",", col, 5, false, true);
    // Each part is its own key and letter case is ignored, so X collides with x. The split stops
    // there, and the padding up to five parts is skipped too.
    EXPECT_EQ(partes(col), (QStringList{"x", "y"}));
    EXPECT_TRUE(col.contains("Y"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, kModulo + ":DescomponerCadena");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);

    // Without a repeat the filling-up adds one keyed empty part, then fails.
    boxes.clear();
    DescomponerCadena("a", ",", col, 3, false, true);
    EXPECT_EQ(partes(col), (QStringList{"a", ""}));
    EXPECT_EQ(boxes.count(), 1);
}

TEST(strJustificar, FitsTextsAndNumbersToTheLength)
{
    struct Case
    {
        QString value;
        qint16 type, align;
        qint32 length;
        QString expected;
    };
    // Type 33 drops the sign and fills with zeros, while 31 fills with spaces. Alignment 10 fills
    // and cuts at the front, 11 at the back. 12 fills both sides with the odd character behind:
    // "ab" in 5 needs three, one before and two after.
    const Case cases[] = {
        {"-45", 33, 10, 6, "000045"},  {"+45", 33, 10, 4, "0045"},    {"- 45", 33, 10, 4, "0045"},
        {"abcdef", 31, 11, 4, "abcd"}, {"123456", 33, 10, 4, "3456"}, {"ab", 31, 12, 5, " ab  "},
        {"12", 33, 11, 5, "12000"},    {"12", 33, 12, 5, "01200"},    {"  ab  ", 31, 10, 4, "  ab"},
        {"ab", 31, 99, 5, "ab"},     // unknown alignment: no fill
        {"-7", 40, 10, 3, " -7"},    // unknown type: text
        {"ab cd", 31, 11, 3, "ab "}, // cut, trimmed again, filled back
        {"", 33, 10, 3, "000"},        {"-", 33, 10, 2, "00"},        {"abc", 31, 10, 0, ""},
    };
    qv::testing::MessageBoxRecorder boxes;
    for (const Case &c : cases)
        EXPECT_EQ(strJustificar(c.value, c.type, c.align, c.length), c.expected) << c.value.toStdString();
    EXPECT_EQ(strJustificarTexto("ab", 12, 5), " ab  ");
    EXPECT_EQ(boxes.count(), 0);
}

TEST(strJustificar, ANegativeLengthIsReported)
{
    qv::testing::MessageBoxRecorder boxes;
    // Sign and spaces are already gone when the length fails, so the caller gets "ab" back rather
    // than the original text or nothing.
    EXPECT_EQ(strJustificar(" -ab ", 33, 10, -1), "ab");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, kModulo + ":strJustificar");
}

TEST(TextSearch, LastCharacterDelimitedTextAndQuotes)
{
    // Positions count from one and 0 means not found. The second backslash of this path is its
    // fifth character. As with the splitting, only the first character of the searched text is
    // used, so "\\x" finds the same place.
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\a\\b.txt", "\\"), 5);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\a\\b.txt", ""), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\a\\b.txt", "\\x"), 5);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("abc", "z"), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("abc", "a"), 1);

    struct Delimited
    {
        QString text, open, close, expected;
    };
    // The closing mark is looked for after the opening one, which is why "x]a[b]" gives "b"
    // despite the earlier bracket. Marks of several characters match as a whole, and if either is
    // missing the result is empty.
    const Delimited delimited[] = {
        {"x[abc]y", "[", "]", "abc"},   {"x[]y", "[", "]", ""},    {"x[abc", "[", "]", ""}, {"abc[", "[", "]", ""},
        {"x<<ab>>y", "<<", ">>", "ab"}, {"x]a[b]", "[", "]", "b"}, {"abc", "[", "]", ""},
    };
    for (const Delimited &d : delimited)
        EXPECT_EQ(strExtraerTextoDelimitado(d.text, d.open, d.close), d.expected) << d.text.toStdString();

    // Quotes go from both ends, doubled ones included, and the spaces are trimmed afterwards. In
    // the fourth case the leading space shields the opening quote, so only the closing one is
    // removed.
    const std::pair<QString, QString> quotes[] = {
        {"\"abc\"", "abc"},   {"\"\"", ""}, {"a\"b", "a\"b"}, {" \"abc\"", "\"abc"},
        {"\"\" x \"\"", "x"}, {"", ""},     {"\"", ""},
    };
    for (const auto &[text, expected] : quotes)
        EXPECT_EQ(strQuitarComillas(text), expected) << text.toStdString();
}

TEST(TextSearch, ADelimiterPastThe16BitRangeIsReportedAndGivesNothing)
{
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strExtraerTextoDelimitado(QString(40000, u'a') + "[x]", "[", "]"), "");
    ASSERT_EQ(boxes.count(), 1);
    // This title is the bare function name, without the module prefix the other boxes carry.
    EXPECT_EQ(boxes.last().title, "strExtraerTextoDelimitado");
}

TEST(strAbreviarRuta, FitsAPathIntoItsFieldWithEitherSeparator)
{
    struct Case
    {
        QString path;
        qint32 length;
        QString expected;
    };
    // A path that does not fit keeps its start up to the first separator, then three dots, then as
    // much of its end as there is room for: 3 + 3 + 14 characters make the 20 of the second case.
    // If the dots leave no room for the file name, the name stands alone, and if even that is too
    // long the field is filled with #.
    const Case cases[] = {
        {"C:\\TEMP\\A.TXT", 20, "C:\\TEMP\\A.TXT"},
        {"C:\\Documents\\Folder\\FILE.847", 20, "C:\\...older\\FILE.847"},
        {"C:\\Documents\\Folder\\ABCDEFGHIJKLMNOPQRSTU", 20, QString(20, u'#')},
        {"\\\\server\\share\\dir\\FILE.847", 20, "\\...are\\dir\\FILE.847"},
        {"C:\\A.TXT", 4, "####"},
        // A path of exactly the length is not given back as it is.
        {"C:\\AB.TXT", 9, "AB.TXT"},
        {"C:\\AB.TXT", 10, "C:\\AB.TXT"},
        {"/home/ana/Internet/FILE.847", 20, "/...nternet/FILE.847"},
        {"/home/ana/Internet/FILE.847", 27, "/...e/ana/Internet/FILE.847"},
        {"C:/Declaraciones\\2006/FILE.847", 16, "C:/...6/FILE.847"},
        {"SINCARPETA.847", 14, "SINCARPETA.847"},
        {"SINCARPETA.847", 13, QString(13, u'#')},
    };
    for (const Case &c : cases) {
        const QString result = strAbreviarRuta(c.path, c.length);
        EXPECT_EQ(result, c.expected) << c.path.toStdString() << " in " << c.length;
        // A path shorter than its field comes back unchanged, so the bound is checked from equal
        // length upwards.
        if (c.path.size() >= c.length) {
            EXPECT_LE(result.size(), c.length) << c.path.toStdString();
        }
    }
    // Fails to its caller's own handling.
    EXPECT_THROW(strAbreviarRuta(QString(), 20), qv::VbError);
}

TEST(booTodoDigitos, OnlyTheTenDigits)
{
    // Empty text passes because no character in it fails; a caller that needs at least one digit
    // has to test for that itself.
    EXPECT_TRUE(booTodoDigitos(QString()));
    EXPECT_TRUE(booTodoDigitos(QStringLiteral("000000000")));
    EXPECT_FALSE(booTodoDigitos(QStringLiteral("12 34")));
    EXPECT_FALSE(booTodoDigitos(QStringLiteral("12a")));
    // QChar::isDigit would accept these, so the check has to compare against the range 0 to 9.
    EXPECT_FALSE(booTodoDigitos(QStringLiteral("١٢"))); // digits of another script
    EXPECT_FALSE(booTodoDigitos(QStringLiteral("-1")));
}
