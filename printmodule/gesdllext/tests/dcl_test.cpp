// Our PKWARE Data Compression Library coder against StormLib's: its decoder
// gives back what ours compressed, in both literal modes and every
// dictionary size, and ours gives back what its coder compressed; cases at
// the edges of the dictionary, random bytes that do not shrink, and a real
// SQLite file. The decoder refuses what is not a whole stream.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <thread>

#include "platform/testing/fixtures.h"
#include "platform/testing/oracles.h"
#include "printmodule/gesdllext/dcl.h"
#include "printmodule/gesdllext/dcltables.h"
#include "printmodule/gesdllext/tests/registrocodigo.h"

using namespace gesdllext;

namespace {

std::span<const char> span(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

QByteArray text(qsizetype n, quint32 seed = 7)
{
    static const QByteArray words[] = {"declaracion ", "pago ",    "fraccionado ", "modelo 847 ", "Bilbao ",
                                       "Donostia ",    "importe ", "1.234,56 ",    "\r\n",        "NIF 12345678Z "};
    QRandomGenerator g(seed);
    QByteArray b;
    while (b.size() < n)
        b += words[g.bounded(10)];
    b.truncate(n);
    return b;
}

// A block repeated at exactly `distance` bytes, so the copies reach as far
// back as the dictionary lets them (or one byte further).
QByteArray repeatedAt(qsizetype distance, qsizetype n)
{
    const QByteArray block = qv::testing::randomBytes(distance, quint32(distance));
    QByteArray b;
    while (b.size() < n)
        b += block;
    b.truncate(n);
    return b;
}

QByteArray sqliteFile()
{
    static const QByteArray bytes = [] {
        qv::testing::TempFolder dir;
        QString script =
            QStringLiteral("CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, NOMBRE TEXT, IMPORTE REAL);\n");
        for (int i = 0; i < 2000; ++i)
            script += QStringLiteral("INSERT INTO DECLARANTES VALUES ('%1Z', 'Contribuyente %2 Etxeberria', %3);\n")
                          .arg(10000000 + i * 37)
                          .arg(i)
                          .arg(i * 12.5);
        return qv::testing::readFile(qv::testing::makeDatabase(dir.file(QStringLiteral("DB.MDB")), script));
    }();
    return bytes;
}

struct Sample
{
    const char *name;
    QByteArray data;
};

QList<Sample> samples()
{
    QList<Sample> out = {{"empty", {}},
                         {"one byte", "A"},
                         {"two bytes", "AA"},
                         {"text", text(50000)},
                         {"random 1 MiB", qv::testing::randomBytes(1 << 20, 1)},
                         {"sqlite", sqliteFile()}};
    for (qsizetype reach : {256, 1024, 2048, 4096})
        for (qsizetype d : {reach - 1, reach, reach + 1})
            out.append({"repeated", repeatedAt(d, 3 * d + 17)});
    for (qsizetype n : {1023, 1024, 1025, 2047, 2048, 2049, 4095, 4096, 4097})
        out.append({"size", text(n)});
    return out;
}

const dcl::Literals kModes[] = {dcl::Literals::Binary, dcl::Literals::Ascii};
const int kSizes[] = {1024, 2048, 4096};

} // namespace

TEST(Dcl, StormLibDecodesWhatOursCompressed)
{
    for (const Sample &s : samples())
        for (auto mode : kModes)
            for (int size : kSizes) {
                SCOPED_TRACE(testing::Message()
                             << s.name << " " << s.data.size() << " mode " << int(mode) << " dict " << size);
                const QByteArray packed = dcl::implode(span(s.data), mode, size);
                ASSERT_GE(packed.size(), 4);
                EXPECT_EQ(quint8(packed[0]), quint8(mode));
                EXPECT_EQ(quint8(packed[1]), size == 1024 ? 4 : size == 2048 ? 5 : 6);
                if (s.data.isEmpty()) {
                    // StormLib's decoder refuses every stream of four bytes,
                    // its own coder's for no input too, which ours matches.
                    EXPECT_EQ(packed, qv::oracles::stormImplode({}, unsigned(mode), unsigned(size)));
                } else {
                    EXPECT_EQ(qv::oracles::stormExplode(span(packed)), s.data);
                    // SCompExplode takes a stream no smaller than its buffer
                    // for stored bytes.
                    const qsizetype capacity = std::max(s.data.size(), packed.size()) + 1;
                    EXPECT_EQ(qv::oracles::stormCompExplode(span(packed), capacity), s.data);
                }
                EXPECT_EQ(dcl::explode(span(packed)), s.data);
            }
}

// A thread keeps the coder's tables from call to call: what an earlier call
// left in them never changes what a later one writes, which is what a
// thread that never coded before writes.
TEST(Dcl, ACallCodesAsIfItWereTheThreadsFirst)
{
    const QList<Sample> all = samples();
    QList<QByteArray> after;
    for (const Sample &s : all)
        for (int size : kSizes)
            after << dcl::implode(span(s.data), dcl::Literals::Ascii, size);
    qsizetype i = 0;
    for (const Sample &s : all)
        for (int size : kSizes) {
            QByteArray first;
            std::thread([&] { first = dcl::implode(span(s.data), dcl::Literals::Ascii, size); }).join();
            EXPECT_EQ(after[i++], first) << s.name << " " << s.data.size() << " dict " << size;
        }
}

TEST(Dcl, OursDecodesWhatStormLibCompressed)
{
    for (const Sample &s : samples()) {
        SCOPED_TRACE(testing::Message() << s.name << " " << s.data.size());
        if (const auto packed = qv::oracles::stormCompImplode(span(s.data)))
            EXPECT_EQ(dcl::explode(span(*packed)), s.data);
        else
            EXPECT_TRUE(s.data.isEmpty() || s.name == std::string("random 1 MiB")) << "SCompImplode declined";
        for (unsigned mode : {0u, 1u})
            for (unsigned size : {1024u, 2048u, 4096u}) {
                const auto packed = qv::oracles::stormImplode(span(s.data), mode, size);
                ASSERT_TRUE(packed.has_value());
                EXPECT_EQ(dcl::explode(span(*packed)), s.data) << "mode " << mode << " dict " << size;
            }
    }
}

TEST(Dcl, CompressesAsWellAsStormLib)
{
    for (const QByteArray &data : {text(1 << 20), sqliteFile()}) {
        const auto theirs = qv::oracles::stormImplode(span(data), 0, 4096);
        ASSERT_TRUE(theirs.has_value());
        const QByteArray ours = dcl::implode(span(data), dcl::Literals::Binary, 4096);
        EXPECT_LE(double(ours.size()), double(theirs->size()) * 1.02) << ours.size() << " against " << theirs->size();
    }
}

// The barcode's data must stay the bytes it has been: a change to how the
// coder finds its copies (its tables, their base past 64 KiB) is only a
// speed-up if every mode and dictionary size still codes as before. The
// digest was taken from the coder with 32-bit tables; inputs cross the
// points where the 16-bit tables move their base.
TEST(Dcl, EveryModeCodesTheSameBytesAsTheCoderAlwaysHas)
{
    // Text, noise and copies from far back, mixed.
    const auto mixed = [](qsizetype n, quint32 seed) {
        QRandomGenerator g(seed);
        QByteArray b;
        while (b.size() < n) {
            if (g.bounded(2))
                b += text(g.bounded(1, 3000), g.generate());
            else
                for (int i = 0, k = g.bounded(1, 600); i < k; ++i)
                    b += char(g.bounded(256));
            if (b.size() > 5000 && g.bounded(3) == 0)
                b += b.mid(g.bounded(b.size() - 4096), g.bounded(2, 600));
        }
        b.truncate(n);
        return b;
    };
    QList<QByteArray> inputs;
    for (qsizetype n : {1, 2, 3, 100, 838, 5000, 65535, 65536, 65537, 70000, 140000, 300000})
        inputs << text(n, quint32(n));
    for (qsizetype n : {4096, 66000, 200000, 400000})
        inputs << mixed(n, quint32(n) + 1);
    QCryptographicHash digest(QCryptographicHash::Md5);
    for (const QByteArray &data : inputs)
        for (dcl::Literals mode : kModes)
            for (int size : kSizes) {
                const QByteArray packed = dcl::implode(span(data), mode, size);
                const qint64 n = packed.size();
                digest.addData(QByteArrayView(reinterpret_cast<const char *>(&n), sizeof n));
                digest.addData(packed);
            }
    EXPECT_EQ(digest.result().toHex(), QByteArray("86fb1cabbafdde2981bc13f381115acf"));
}

namespace {

// Runs of zeros and spaces, short and long periods and records, at every
// length to 2000: copies that end at the data's end, at the longest copy,
// at the length taken without a look one byte on, and in between.
QList<QByteArray> recordLikeInputs()
{
    QList<QByteArray> out;
    for (quint32 seed = 1; seed <= 20; ++seed)
        out << gesdllext::pruebas::barcodeRecord(seed);
    const QByteArray record = gesdllext::pruebas::barcodeRecord(99), block16 = qv::testing::randomBytes(16, 16);
    QRandomGenerator g(5);
    for (int n = 1; n <= 2000; ++n) {
        QByteArray b;
        switch (n % 5) {
        case 0: b = QByteArray(n, '0'); break;
        case 1:
            while (b.size() < n)
                b += QByteArray(g.bounded(1, 40), g.bounded(2) ? '0' : ' ') + char('1' + g.bounded(9));
            break;
        case 2:
            while (b.size() < n)
                b += "0+ ";
            break;
        case 3:
            while (b.size() < n)
                b += block16;
            break;
        case 4:
            while (b.size() < n)
                b += record;
            break;
        }
        b.truncate(n);
        out << b;
    }
    return out;
}

} // namespace

// The data of the barcodes, and inputs like it, code as they always have in
// every mode and dictionary size, and decode to what was coded.
TEST(Dcl, RecordsLikeTheBarcodesCodeTheSameBytesAsTheCoderAlwaysHas)
{
    QCryptographicHash digest(QCryptographicHash::Md5);
    for (const QByteArray &data : recordLikeInputs())
        for (dcl::Literals mode : kModes)
            for (int size : kSizes) {
                const QByteArray packed = dcl::implode(span(data), mode, size);
                ASSERT_EQ(dcl::explode(span(packed)), data) << data.size() << " mode " << int(mode) << " dict " << size;
                const qint64 n = packed.size();
                digest.addData(QByteArrayView(reinterpret_cast<const char *>(&n), sizeof n));
                digest.addData(packed);
            }
    EXPECT_EQ(digest.result().toHex(), QByteArray("16e92952323a2c23e5f9a03f2ae55744"));
}

TEST(Dcl, TheDecoderRefusesWhatIsNotAWholeStream)
{
    const QByteArray data = text(20000);
    for (auto mode : kModes) {
        const QByteArray packed = dcl::implode(span(data), mode, 4096);
        // Cut anywhere, even by the one byte that holds the end code.
        for (qsizetype cut : {qsizetype(1), qsizetype(2), packed.size() / 2, packed.size() - 1})
            EXPECT_EQ(dcl::explode(span(packed.left(cut))), std::nullopt) << cut;
    }
    struct Case
    {
        const char *name;
        QByteArray stream;
    };
    const Case cases[] = {
        {"literal mode 2", QByteArray("\x02\x06\x00\x00", 4)},
        {"dictionary bits 3", QByteArray("\x00\x03\x00\x00", 4)},
        {"dictionary bits 7", QByteArray("\x00\x07\x00\x00", 4)},
        // A copy as the first thing: nothing lies behind it.
        {"copy before the start", QByteArray("\x00\x06\x07\x00\x00", 5)},
    };
    for (const Case &c : cases) {
        std::size_t offset = 0;
        const auto read = [&](char *buffer, std::int64_t capacity) -> std::int64_t {
            const std::size_t n = std::min(std::size_t(capacity), std::size_t(c.stream.size()) - offset);
            std::memcpy(buffer, c.stream.constData() + offset, n);
            offset += n;
            return std::int64_t(n);
        };
        const dcl::Result r = dcl::explode(read, [](const char *, std::int64_t) { return true; });
        EXPECT_NE(r, dcl::Result::Ok) << c.name;
    }
}

namespace {

// A stream written code by code (binary literals, 4096-byte dictionary), so
// a test can put a copy anywhere, the bits least significant first.
class Stream
{
public:
    Stream() { m_bytes = QByteArray("\x00\x06", 2); }
    Stream &literal(char c)
    {
        put(0, 1);
        put(quint8(c), 8);
        return *this;
    }
    // A copy of two bytes from `distance` bytes back.
    Stream &copy2(int distance)
    {
        using namespace dcl::detail;
        put(1, 1);
        put(kLengthCodes[1].bits, kLengthCodes[1].length); // length 2, no extra bits
        const int d = distance - 1;
        put(kDistanceCodes[d >> 2].bits, kDistanceCodes[d >> 2].length);
        put(quint32(d & 3), 2);
        return *this;
    }
    QByteArray end()
    {
        using namespace dcl::detail;
        put(1, 1);
        put(kLengthCodes[15].bits, kLengthCodes[15].length); // 264 + 255: the end code
        put(255, 8);
        if (m_count > 0)
            m_bytes += char(m_bits);
        return m_bytes;
    }

private:
    void put(quint32 value, int length)
    {
        for (int i = 0; i < length; ++i) {
            m_bits |= ((value >> i) & 1u) << m_count;
            if (++m_count == 8) {
                m_bytes += char(m_bits);
                m_bits = 0;
                m_count = 0;
            }
        }
    }
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

} // namespace

// A copy from as far back as the first byte is made; one from before it is
// refused as such (never made up from whatever lies before the output),
// also when the rest of the stream is whole.
TEST(Dcl, ACopyFromBeforeTheFirstByteIsRefused)
{
    EXPECT_EQ(dcl::explode(span(Stream().literal('x').literal('y').copy2(2).end())), QByteArray("xyxy"));
    EXPECT_EQ(dcl::explode(span(Stream().literal('x').literal('y').copy2(1).end())), QByteArray("xyyy"));
    EXPECT_EQ(qv::oracles::stormExplode(span(Stream().literal('x').literal('y').copy2(2).end())), QByteArray("xyxy"))
        << "the stream as the library's own decoder reads it";
    for (const QByteArray &bad : {Stream().literal('x').literal('y').copy2(3).end(), Stream().copy2(1).end(),
                                  Stream().literal('x').copy2(64).end()}) {
        std::size_t offset = 0;
        const auto read = [&](char *buffer, std::int64_t capacity) -> std::int64_t {
            const std::size_t n = std::min(std::size_t(capacity), std::size_t(bad.size()) - offset);
            std::memcpy(buffer, bad.constData() + offset, n);
            offset += n;
            return std::int64_t(n);
        };
        QByteArray written;
        EXPECT_EQ(dcl::explode(read,
                               [&](const char *b, std::int64_t n) {
                                   written.append(b, qsizetype(n));
                                   return true;
                               }),
                  dcl::Result::BadDistance)
            << bad.toHex().toStdString();
        EXPECT_EQ(written, QByteArray());
    }
}

TEST(Dcl, RefusesSettingsTheFormatLacks)
{
    const auto read = [](char *, std::int64_t) -> std::int64_t { return 0; };
    const auto write = [](const char *, std::int64_t) { return true; };
    EXPECT_EQ(dcl::implode(read, write, dcl::Literals::Binary, 8192), dcl::Result::BadArguments);
    EXPECT_EQ(dcl::implode(read, write, dcl::Literals(2), 4096), dcl::Result::BadArguments);
}
