// PDF417 symbols read back by zxing-cpp: data that fits one symbol is a plain
// symbol, larger data a Macro PDF417 sequence whose symbols hold the data in
// order, and the number of symbols is known, against the limit, before any
// image is made.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "platform/barcode/pdf417.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/oracles.h"

using qv::barcode::Pdf417Sequence;
using qv::barcode::Pdf417Settings;

namespace {

// Drives Pdf417Sequence::plan with generated bytes and judges the outcome by independent means: a
// reader that decodes each image, the BMP header fields, and a second rendering compared row by
// row. Each round trip runs from plan through its error and count to bmp(i) and segment(i), with
// symbols numbered from 1. The helper below lends a view of a QByteArray without copying it, so
// the array must outlive the view; the tests keep their data in a local declared before the
// sequence.
std::span<const char> span(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

// Each byte goes through quint8 because a plain char may be negative and would smear ones over the
// higher bits; the top byte is widened to quint32 so that its shift by 24 cannot land in the sign
// bit of an int. Bytes 3E 00 00 00 give 62. Nothing checks the bounds: the caller must know that
// at + 3 lies inside the array.
quint32 le32(const QByteArray &b, int at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8 | quint8(b[at + 2]) << 16 | quint32(quint8(b[at + 3])) << 24;
}

} // namespace

TEST(Pdf417, SymbolsReadBackToTheDataInOrder)
{
    for (qsizetype n : {1, 40, 700, 1500, 4000}) {
        for (int columns : {24, 30, 8}) {
            SCOPED_TRACE(testing::Message() << n << " bytes, " << columns << " columns");
            const QByteArray data = qv::testing::randomBytes(n, quint32(n + columns));
            Pdf417Settings settings;
            settings.columns = columns;
            const Pdf417Sequence seq = Pdf417Sequence::plan(span(data), settings, 20);
            ASSERT_EQ(seq.error(), Pdf417Sequence::Error::None);
            ASSERT_GE(seq.count(), 1);
            QByteArray joined;
            for (int i = 1; i <= seq.count(); ++i) {
                const QByteArray image = seq.bmp(i);
                ASSERT_FALSE(image.isEmpty());
                const auto read = qv::oracles::readPdf417(image);
                // Stops the test here, since the lines below dereference the result.
                ASSERT_TRUE(read.has_value()) << "symbol " << i;
                EXPECT_EQ(read->bytes, seq.segment(i));
                if (seq.count() == 1) {
                    EXPECT_EQ(read->index, -1) << "one symbol is a plain PDF417 symbol";
                } else {
                    // The reader counts from 0 and the sequence from 1, so symbol 1 must read back
                    // as index 0.
                    EXPECT_EQ(read->index, i - 1);
                    EXPECT_EQ(read->size, seq.count());
                }
                joined += read->bytes;
            }
            // The comparison with each segment cannot show bytes dropped or doubled between two
            // segments; the joined text can.
            EXPECT_EQ(joined, data);
        }
    }
}

TEST(Pdf417, TheImageIsAMonochromeBmpAtTheResolutionGiven)
{
    const QByteArray data = qv::testing::randomBytes(300, 1);
    for (int width : {1, 2}) {
        Pdf417Settings settings;
        settings.moduleWidth = width;
        settings.dotsPerInch = 100 * width;
        // Modules of one pixel suit larger symbols only.
        const QByteArray image = Pdf417Sequence::plan(span(data), settings, 1).bmp(1);
        // 14 bytes of file header, 40 of info header and two palette entries of 4 bytes make 62,
        // which also covers the highest offset read below, 41.
        ASSERT_GE(image.size(), 62);
        EXPECT_EQ(image.left(2), "BM");
        EXPECT_EQ(le32(image, 2), quint32(image.size()));
        EXPECT_EQ(quint8(image[28]), 1) << "one bit a pixel";
        // The header holds pixels per metre, and an inch is 0.0254 m: 100 dots per inch give
        // 1000000 / 254 = 3937, and 200 give 7874, both cut to whole numbers.
        EXPECT_EQ(le32(image, 38), quint32(100 * width * 10000 / 254));
        EXPECT_TRUE(qv::oracles::readPdf417(image).has_value());
    }
}

// Our image, row by row, is zint's own rendering of the same symbol: the
// rows in their order (a BMP holds the bottom row first; one written top
// row first is the symbol upside down, which a reader still decodes), every
// pixel of every row in place, at each module width (zint's scale is half
// of it).
TEST(Pdf417, EveryRowOfTheImageIsZintsOwn)
{
    struct Caso
    {
        int n, columns, moduleWidth;
    };
    for (const Caso &c :
         {Caso{40, 24, 2}, Caso{2500, 30, 2}, Caso{300, 3, 2}, Caso{700, 24, 1}, Caso{40, 1, 3}, Caso{900, 17, 10}}) {
        const auto &[n, columns, moduleWidth] = c;
        const QByteArray data = qv::testing::randomBytes(n, quint32(n));
        Pdf417Settings settings;
        settings.columns = columns;
        settings.moduleWidth = moduleWidth;
        const Pdf417Sequence seq = Pdf417Sequence::plan(span(data), settings, 20);
        ASSERT_EQ(seq.error(), Pdf417Sequence::Error::None);
        for (int i = 1; i <= seq.count(); ++i) {
            SCOPED_TRACE(testing::Message() << n << " bytes, " << columns << " columns, module " << moduleWidth
                                            << ", symbol " << i << " of " << seq.count());
            const QByteArray ours = seq.bmp(i);
            const auto read = qv::oracles::readPdf417(ours);
            ASSERT_TRUE(read.has_value());
            // The level found in our symbol is handed to zint below, so both renderings carry the
            // same amount of error correction and can be compared pixel by pixel.
            ASSERT_GE(read->eccLevel, 0);
            // The index passed here counts from 1, unlike the one the reader returns. The scale is
            // divided as a float, so a module width of 3 gives 1.5 and not 1.
            const QByteArray theirs = qv::oracles::zintPdf417Bmp(seq.segment(i), {.columns = columns,
                                                                                  .eccLevel = read->eccLevel,
                                                                                  .scale = float(moduleWidth) / 2.0f,
                                                                                  .index = i,
                                                                                  .count = seq.count()});
            ASSERT_FALSE(theirs.isEmpty());
            const QList<QByteArray> expected = qv::oracles::imageRows(theirs), got = qv::oracles::imageRows(ours);
            // Equal sizes keep expected[y] in range in the loop, and the minimum after it keeps
            // two empty lists from passing as a match.
            ASSERT_EQ(got.size(), expected.size());
            ASSERT_GT(got.size(), 6);
            for (qsizetype y = 0; y < got.size(); ++y)
                ASSERT_EQ(got[y], expected[y]) << "row " << y;
        }
    }
}

TEST(Pdf417, TooManySymbolsAndSettingsTheFormatLacks)
{
    const QByteArray data = qv::testing::randomBytes(4000, 2);
    const Pdf417Sequence one = Pdf417Sequence::plan(span(data), Pdf417Settings(), 1);
    EXPECT_EQ(one.error(), Pdf417Sequence::Error::TooLarge);
    // A refused plan still tells how many symbols the data needs, though it yields no image.
    EXPECT_EQ(one.count(), 2);
    EXPECT_TRUE(one.bmp(1).isEmpty());
    const Pdf417Sequence all = Pdf417Sequence::plan(span(data), Pdf417Settings(), 20);
    ASSERT_EQ(all.error(), Pdf417Sequence::Error::None);
    // One below the count needed is refused: with 2 symbols needed, the limit here is 1.
    const Pdf417Sequence short1 = Pdf417Sequence::plan(span(data), Pdf417Settings(), all.count() - 1);
    EXPECT_EQ(short1.error(), Pdf417Sequence::Error::TooLarge);
    EXPECT_EQ(Pdf417Sequence::plan(span(data), Pdf417Settings(), all.count()).count(), all.count());

    // 0 and 31 lie just outside the 1 and 30 columns that other tests use with success. The limit
    // of 20 is ample for this data, so the refusal comes from the columns alone.
    for (int columns : {0, 31, -4}) {
        Pdf417Settings bad;
        bad.columns = columns;
        EXPECT_EQ(Pdf417Sequence::plan(span(data), bad, 20).error(), Pdf417Sequence::Error::BadSettings) << columns;
    }
    // Empty data is an error of its own kind, not a plan of zero symbols without error.
    EXPECT_EQ(Pdf417Sequence::plan({}, Pdf417Settings(), 20).error(), Pdf417Sequence::Error::Encoder);
}
