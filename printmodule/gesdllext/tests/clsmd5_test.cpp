// The system's MD5: the published vectors of its own final step, and RFC
// 1321's digest (OpenSSL's and md5sum's) for every length where it applies,
// for texts and for files, with and without a key block and a mark.
#include <gtest/gtest.h>

#include "platform/core/vberror.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/clsmd5.h"

using gesdllext::clsMD5;

namespace {

// Views the bytes without copying them. The temporaries passed to it live until the end of the
// full expression, which is as long as the oracle needs them.
std::span<const char> span(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

// Where the system's final step departs from RFC 1321 for a counted length.
bool finalDeparts(qint64 n)
{
    // A remainder of 56 departs at any length, 57 to 63 only once a full block has gone before. So
    // 56 and 121 (64 + 57) depart, while 57 and 63 do not.
    return n % 64 == 56 || (n % 64 >= 57 && n >= 64);
}

QByteArray letters(qsizetype n)
{
    // The loop writes every byte, so none stays uninitialized. As 26 does not divide 64, one block
    // differs from the next and a block skipped or taken twice changes the digest.
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

QString md5sum(const QString &file)
{
    // The tool prints the digest first, in lower case and followed by the file name, so the first
    // 32 characters are kept and raised to match the class.
    return qv::testing::outputOf(QStringLiteral("md5sum"), {file}).left(32).toUpper();
}

} // namespace

TEST(clsMD5, ThePublishedVectorsOfTheSystemsFinalStep)
{
    qv::testing::TempFolder dir;
    clsMD5 md5;
    EXPECT_EQ(md5.DigestStrToHexStr(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(md5.DigestStrToHexStr(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    // 56 and 121 characters are lengths where finalDeparts holds, so these two values are not RFC
    // 1321's digests.
    EXPECT_EQ(md5.DigestStrToHexStr(QString(56, u'a')), QStringLiteral("959729528C4D3149AAED8B0ACA8859BB"));
    EXPECT_EQ(md5.DigestStrToHexStr(QString(121, u'a')), QStringLiteral("5F2AA09B083787F31CFC627C7902789C"));
    // Sixty-four bytes are tried as a file because only the file form departs at a whole number of
    // blocks; a text of 64 agrees with the RFC.
    const QString file = dir.write(QStringLiteral("a64"), QByteArray(64, 'a'));
    EXPECT_EQ(md5.DigestFileToHexStr(file, 0), QStringLiteral("E03F5782CD04D3C197C9945FCD973CE3"));
    EXPECT_TRUE(md5.booProcesoOK());
    // The RFC's own suite.
    for (const char *t : {"a", "message digest", "abcdefghijklmnopqrstuvwxyz",
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                          "12345678901234567890123456789012345678901234567890123456789012345678901234567890"})
        EXPECT_EQ(md5.DigestStrToHexStr(QString::fromLatin1(t)), qv::oracles::md5Hex(span(QByteArray(t)))) << t;
}

TEST(clsMD5, TextsGiveRfcDigestsWhereverTheFinalStepAgrees)
{
    clsMD5 md5;
    // Up to 300 every remainder of 64 is met both with and without a full block ahead of it.
    for (qsizetype n = 0; n <= 300; ++n) {
        const QByteArray bytes = letters(n);
        const QString ours = md5.DigestStrToHexStr(QString::fromLatin1(bytes));
        // Comparing two truths asks for a difference where the final step departs, as well as for
        // equality elsewhere.
        EXPECT_EQ(ours == qv::oracles::md5Hex(span(bytes)), !finalDeparts(n)) << n;
        // The steps one by one, in uneven pieces, give the same.
        md5.MD5Init();
        // Pieces of 7 do not line up with blocks of 64: the tenth covers bytes 63 to 69 and
        // straddles the first boundary. With n = 0 the loop adds nothing.
        for (qsizetype at = 0; at < n; at += 7)
            md5.MD5Update(qint32(std::min<qsizetype>(7, n - at)), bytes.mid(at, 7));
        md5.MD5Final();
        EXPECT_EQ(md5.GetValues(), ours) << n;
    }
    // Every character one byte of the ANSI code page.
    const QString text = QStringLiteral("Begoña Etxeberria, 1.234,56 €");
    EXPECT_EQ(md5.DigestStrToHexStr(text), qv::oracles::md5Hex(span(QByteArray("Bego\xF1"
                                                                               "a Etxeberria, 1.234,56 \x80"))));
}

TEST(clsMD5, FilesGiveMd5sumsDigestWhereverTheSystemsStepsAgree)
{
    qv::testing::TempFolder dir;
    clsMD5 md5;
    for (qsizetype n : {0, 1, 55, 56, 57, 63, 64, 65, 100, 120, 127, 128, 129, 200, 4096, 70001}) {
        const QString file = dir.write(QStringLiteral("f"), letters(n));
        const QString ours = md5.DigestFileToHexStr(file, 0);
        ASSERT_TRUE(md5.booProcesoOK());
        // Whole multiples of 64 depart for files too (64, 128, 4096), but the empty file agrees,
        // hence n > 0.
        const bool departs = finalDeparts(n) || (n > 0 && n % 64 == 0);
        EXPECT_EQ(ours == md5sum(file), !departs) << n;
    }
    // A key block counts as 64 bytes ahead of the content.
    const QByteArray content = letters(10);
    const QString file = dir.write(QStringLiteral("k"), content);
    // One blank is padded to a block of 64, so 74 bytes are digested; 74 % 64 is 10, where the
    // RFC's digest applies.
    const QString withBlank = md5.DigestFileToHexStr(file, 0, QStringLiteral(" "));
    EXPECT_EQ(withBlank, qv::oracles::md5Hex(span(QByteArray(64, ' ') + content)));
    EXPECT_NE(withBlank, md5.DigestFileToHexStr(file, 0));
    EXPECT_EQ(md5.DigestFileToHexStr(file, 0, QString()), withBlank) << "an empty key is a block of blanks";
    EXPECT_EQ(md5.DigestFileToHexStr(file, 0, QString(70, u'k')),
              qv::oracles::md5Hex(span(QByteArray(64, 'k') + content)))
        << "characters past the 64th are ignored";
}

TEST(clsMD5, AMarkIsLeftOutAndHandedBack)
{
    qv::testing::TempFolder dir;
    clsMD5 md5;
    const QByteArray mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    const QString exact = dir.write(QStringLiteral("35"), mark);
    // With 35 bytes left out nothing remains of this file, so it must digest like an empty one
    // under the same key.
    EXPECT_EQ(md5.DigestFileToHexStr(exact, 35, QStringLiteral("clave")),
              md5.DigestFileToHexStr(dir.write(QStringLiteral("0"), {}), 0, QStringLiteral("clave")));
    // The two digests compared above run in an unspecified order, so this one is run again to
    // leave this file's mark in the object.
    md5.DigestFileToHexStr(exact, 35, QStringLiteral("clave"));
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strMarcaFichero(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    const QString content = dir.write(QStringLiteral("c"), letters(100) + mark);
    EXPECT_EQ(md5.DigestFileToHexStr(content, 35), md5sum(dir.write(QStringLiteral("p"), letters(100))));

    // A mark longer than its file (35 of 34 bytes, 65 of 35) is refused, and so is a length of 2
    // although the file has room for it.
    for (const auto &[bytes, length] : {std::pair{mark.left(34), 35}, std::pair{mark, 65}, std::pair{mark, 2}}) {
        md5.DigestFileToHexStr(dir.write(QStringLiteral("bad"), bytes), length);
        EXPECT_FALSE(md5.booProcesoOK()) << bytes.size() << " " << length;
        EXPECT_NE(md5.intError(), 0);
        EXPECT_FALSE(md5.strError().isEmpty());
    }
    md5.DigestFileToHexStr(dir.file(QStringLiteral("missing")), 0);
    EXPECT_FALSE(md5.booProcesoOK());
    EXPECT_FALSE(md5.strError().isEmpty());
    // A later success clears the error text, and with a length of 0 no mark is kept from the
    // earlier calls.
    md5.DigestFileToHexStr(exact, 0);
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(md5.strError(), QString());
    EXPECT_EQ(md5.strMarcaFichero(), QString());
}

TEST(clsMD5, StateWordsAndLowLevelMembers)
{
    clsMD5 md5;
    EXPECT_EQ(md5.GetValues(), QString(32, u'0'));
    md5.MD5Init();
    // The registers come as signed decimals: the second, 0xEFCDAB89, has its top bit set and reads
    // as -271733879.
    EXPECT_EQ(md5.RegisterA(), QStringLiteral("1732584193"));
    EXPECT_EQ(md5.RegisterB(), QStringLiteral("-271733879"));
    EXPECT_EQ(md5.RegisterC(), QStringLiteral("-1732584194"));
    EXPECT_EQ(md5.RegisterD(), QStringLiteral("271733878"));
    // Counts of zero or less add nothing, so the digest below is that of empty input. A count
    // beyond the array (8 of 5 bytes) throws instead.
    md5.MD5Update(0, QByteArray("ignored"));
    md5.MD5Update(-3, QByteArray("ignored"));
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_THROW(md5.MD5Update(8, QByteArray("short")), qv::VbError);

    // Both arguments are written back: 33 is reduced to 1, and 0x80000001 turned left by 1 brings
    // its top bit round to give 3.
    qint32 value = qint32(0x80000001u), bits = 33;
    EXPECT_EQ(md5.LongLeftRotate(value, bits), 3);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(bits, 1);
    value = 1;
    bits = 0;
    EXPECT_EQ(md5.LongLeftRotate(value, bits), 1);
}
