// The ANSI (Windows-1252) and OEM (850) pages, checked against known bytes and
// against the iconv program.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/core/codec.h"

using namespace qv::codec;

namespace {

// Each byte sits at the index equal to its value, so a position in the decoded form of this array
// is also the byte that decodes to the character there.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

TEST(Codec, KnownCharacters)
{
    struct Case
    {
        const char *text;
        // A character the page lacks is expected as "?": the euro sign is 0x80 in ANSI but "?" in
        // OEM, and the emoji, two UTF-16 units, gives a single "?".
        QByteArray ansi, oem;
    } cases[] = {
        {"ñ", "\xF1", "\xA4"}, {"Ñ", "\xD1", "\xA5"}, {"á", "\xE1", "\xA0"}, {"€", "\x80", "?"},    {"中", "?", "?"},
        {"😀", "?", "?"},       {"ü", "\xFC", "\x81"}, {"A;1", "A;1", "A;1"}, {"ç", "\xE7", "\x87"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toAnsi(text), c.ansi) << c.text;
        EXPECT_EQ(toOem(text), c.oem) << c.text;
    }
    EXPECT_EQ(fromAnsi("\x80\xF1"), QString::fromUtf8("€ñ"));
    EXPECT_EQ(fromOem("\xA5\xA4"), QString::fromUtf8("Ññ"));
}

TEST(Codec, UnassignedAnsiBytesDecodeToC1Controls)
{
    for (uchar b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(fromAnsi(QByteArray(1, char(b))), QString(QChar(b)));
}

TEST(Codec, EveryByteRoundTrips)
{
    const QByteArray bytes = allBytes();
    EXPECT_EQ(toAnsi(fromAnsi(bytes)), bytes);
    EXPECT_EQ(toOem(fromOem(bytes)), bytes);
    // One code unit per byte, with none dropped or merged.
    EXPECT_EQ(fromAnsi(bytes).size(), 256);
}

TEST(Codec, AgreesWithTheIconvProgram)
{
    // The comparison starts at the space, leaving out the 32 control bytes 0x00 to 0x1F.
    const QByteArray bytes = allBytes().mid(0x20);
    for (const char *page : {"CP1252", "CP850"}) {
        QProcess iconv;
        iconv.start("iconv", {"-c", "-f", page, "-t", "UTF-8"});
        if (!iconv.waitForStarted())
            GTEST_SKIP() << "no iconv program";
        iconv.write(bytes);
        // iconv reads until end of input, so without this close it would not end and the wait
        // below would run into its timeout.
        iconv.closeWriteChannel();
        iconv.waitForFinished();
        QString expected = QString::fromUtf8(iconv.readAllStandardOutput());
        QString ours = QString(page) == "CP850" ? fromOem(bytes) : fromAnsi(bytes);
        // The program drops the unassigned bytes that we read as C1 controls.
        for (char16_t c : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            if (QString(page) == "CP1252")
                ours.remove(QChar(c));
        EXPECT_EQ(ours, expected) << page;
    }
}

TEST(Codec, OemAndAnsiFormsConvertBack)
{
    const QString text = QString::fromUtf8("Ñandú €");
    // The OEM form holds the OEM byte of each character: Ñ is 165.
    EXPECT_EQ(ansiToOem(text).at(0).unicode(), 165);
    // Each OEM byte is carried as the ANSI character of the same byte, so encoding that form as
    // ANSI yields the OEM bytes themselves.
    EXPECT_EQ(toAnsi(ansiToOem(text)), toOem(text));
    EXPECT_EQ(oemToAnsi(ansiToOem(QString::fromUtf8("Ñandú"))), QString::fromUtf8("Ñandú"));
    // The euro sign has no OEM byte, so it is already "?" after the first conversion and cannot
    // come back.
    EXPECT_EQ(oemToAnsi(ansiToOem(text)), QString::fromUtf8("Ñandú ?"));
}

TEST(Codec, EveryCharacterEncodesToTheByteThatDecodesToIt)
{
    // The decode tables are checked against iconv above; every 16-bit code
    // unit must encode to the byte that decodes to it, or to "?" when none does.
    const QByteArray bytes = allBytes();
    const struct
    {
        QString (*from)(const QByteArray &);
        QByteArray (*to)(const QString &);
    } pages[] = {{fromAnsi, toAnsi}, {fromOem, toOem}};
    for (const auto &page : pages) {
        const QString decoded = page.from(bytes);
        QString all;
        for (int u = 0; u < 0x10000; ++u)
            if (!QChar::isSurrogate(char32_t(u)))
                all += QChar(char16_t(u));
        const QByteArray encoded = page.to(all);
        // Surrogates were left out above, so one byte per code unit is due; the loop below relies
        // on it to index both sequences alike.
        ASSERT_EQ(encoded.size(), all.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            // The index found is the expected byte, as 0xD1 for "Ñ" in the ANSI page; -1 means
            // that no byte decodes to this character.
            const qsizetype b = decoded.indexOf(all[i]);
            ASSERT_EQ(encoded[i], b >= 0 ? char(b) : '?') << "U+" << std::hex << int(all[i].unicode());
        }
    }
}

TEST(Codec, SurrogatesBecomeOneQuestionMarkPerCharacter)
{
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    struct Case
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString("a") + high + low + "b", "a?b"},
        {QString("a") + high, "a?"},
        {QString(high) + "b", "?b"},
        {QString(low) + high, "??"},
        {QString(high) + high + low, "??"},
        {QString(), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toAnsi(c.text), c.bytes);
        EXPECT_EQ(toOem(c.text), c.bytes);
    }
}
