// Each symbol takes the longest run of the remaining bytes that zint fits
// into it, found by halving; a sequence's control blocks depend on its
// number of symbols, so the split is made again with the number it gave
// until the two agree.
#include "platform/barcode/pdf417.h"

#include <zint.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qv::barcode {

namespace {

// Bytes in byte compaction: six in five codewords.
constexpr qsizetype kMaxSymbolBytes = 1110;
constexpr int kMinLevel = 2;
constexpr int kMaxLevel = 8;

struct Deleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, Deleter>;

int eccLevel(qsizetype bytes, int percent, bool macro)
{
    // A Macro PDF417 control block takes about ten codewords.
    const qsizetype codewords = 1 + bytes / 6 * 5 + bytes % 6 + (macro ? 10 : 0);
    const qsizetype needed = (codewords * percent + 99) / 100;
    int level = kMinLevel;
    while (level < kMaxLevel && (qsizetype(1) << (level + 1)) < needed)
        ++level;
    return level;
}

// zint's symbol of the bytes as symbol `index` of `count` (a plain symbol
// for a count of 1), encoded and not yet drawn; nothing when zint refuses.
Symbol encode(const char *data, qsizetype size, const Pdf417Settings &settings, int index, int count)
{
    Symbol s(ZBarcode_Create());
    if (!s)
        return nullptr;
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = eccLevel(size, settings.eccPercent, count > 1);
    s->option_2 = settings.columns;
    s->output_options = BARCODE_QUIET_ZONES;
    s->show_hrt = 0;
    if (count > 1) {
        s->structapp.count = count;
        s->structapp.index = index;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    if (ZBarcode_Encode(s.get(), bytes, int(size)) >= ZINT_ERROR)
        return nullptr;
    return s;
}

void put16(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// For modules of m pixels (1 to 4): each byte of eight modules (the first in
// the lowest bit) as its 8m pixels, the first in the highest bit.
const std::uint32_t *widenedBytes(int m)
{
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 5> t{};
        for (int w = 1; w <= 4; ++w)
            for (unsigned v = 0; v < 256; ++v) {
                std::uint32_t p = 0;
                for (int i = 0; i < 8; ++i)
                    p = (p << w) | (((v >> i) & 1u) ? (1u << w) - 1 : 0u);
                t[std::size_t(w)][v] = p;
            }
        return t;
    }();
    return tables[std::size_t(m)].data();
}

// A BMP file of one bit a pixel, bottom row first, black where zint drew,
// drawn from zint's modules as zint's raster draws them (a module of `m`
// pixels, a row three modules high, a quiet zone of two modules around):
// zint's own drawing, a byte a pixel before it is packed, was most of the
// image's cost. Its rows are held equal to zint's rendering by a test.
QByteArray bmpOf(const zint_symbol &s, const Pdf417Settings &settings)
{
    const int m = settings.moduleWidth;
    constexpr int kQuiet = 2, kRowModules = 3;
    const int width = (s.width + 2 * kQuiet) * m, height = (s.rows * kRowModules + 2 * kQuiet) * m;
    const int stride = ((width + 31) / 32) * 4;
    constexpr int kHeaders = 14 + 40 + 8;
    QByteArray b(kHeaders + stride * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(b.size()));
    put32(b, 10, kHeaders);
    put32(b, 14, 40);
    put32(b, 18, quint32(width));
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, 1);
    put32(b, 34, quint32(stride * height));
    const quint32 perMetre = quint32(settings.dotsPerInch * 10000 / 254);
    put32(b, 38, perMetre);
    put32(b, 42, perMetre);
    put32(b, 46, 2);
    put32(b, 50, 2);
    // Colour 0 white, colour 1 black.
    std::memset(b.data() + 54, 0xFF, 3);
    auto *pixels = reinterpret_cast<unsigned char *>(b.data() + kHeaders);
    const std::uint32_t ones = (1u << m) - 1;
    const std::uint32_t *widened = m <= 4 ? widenedBytes(m) : nullptr;
    for (int r = 0; r < s.rows; ++r) {
        // Pixel rows from the top; the file holds the bottom one first.
        const int top = (kQuiet + r * kRowModules) * m;
        unsigned char *row = pixels + std::size_t(height - 1 - top) * std::size_t(stride);
        // The pixels go in from the left, the first in a byte's highest bit;
        // the right quiet zone and the row's tail stay as zeroed.
        unsigned char *out = row;
        std::uint64_t bits = 0;
        int count = 0;
        auto put = [&](std::uint32_t v, int n) {
            bits = (bits << n) | v;
            count += n;
            while (count >= 8) {
                count -= 8;
                *out++ = static_cast<unsigned char>(bits >> count);
            }
        };
        put(0, kQuiet * m);
        // zint keeps a row's modules eight to a byte, the first in the
        // lowest bit.
        const unsigned char *modules = s.encoded_data[r];
        int x = 0;
        if (widened)
            for (; x + 8 <= s.width; x += 8)
                put(widened[modules[x >> 3]], 8 * m);
        for (; x < s.width; ++x)
            put(ones & (0u - ((modules[x >> 3] >> (x & 7)) & 1u)), m);
        if (count > 0)
            *out = static_cast<unsigned char>(bits << (8 - count));
        for (int k = 1; k < kRowModules * m; ++k)
            std::memcpy(row - std::size_t(k) * std::size_t(stride), row, std::size_t(stride));
    }
    return b;
}

} // namespace

bool Pdf417Settings::valid() const
{
    return columns >= 1 && columns <= 30 && eccPercent >= 0 && eccPercent <= 100 && moduleWidth >= 1 &&
           moduleWidth <= 10 && dotsPerInch > 0;
}

Pdf417Sequence Pdf417Sequence::plan(std::span<const char> data, const Pdf417Settings &settings, int limit)
{
    Pdf417Sequence p;
    p.m_settings = settings;
    p.m_data = QByteArray(data.data(), qsizetype(data.size()));
    if (!settings.valid()) {
        p.m_error = Error::BadSettings;
        return p;
    }
    const qsizetype size = p.m_data.size();
    const char *bytes = p.m_data.constData();
    auto fits = [&](qsizetype from, qsizetype n, int index, int count) {
        return encode(bytes + from, n, settings, index, count);
    };
    auto kept = [](Symbol s) { return std::shared_ptr<zint_symbol>(s.release(), Deleter()); };
    auto tooLarge = [&] {
        p.m_error = Error::TooLarge;
        p.m_count = std::max(limit, 0) + 1;
        return p;
    };
    if (size == 0) {
        p.m_error = Error::Encoder;
        return p;
    }
    // No symbol allowed: even data that fits one is too large.
    if (limit < 1)
        return tooLarge();
    if (size <= kMaxSymbolBytes)
        if (Symbol one = fits(0, size, 1, 1)) {
            p.m_count = 1;
            p.m_starts = {0, size};
            p.m_symbols = {kept(std::move(one))};
            return p;
        }
    if (limit < 2)
        return tooLarge();
    int guess = 2;
    for (int round = 0; round < 16; ++round) {
        QList<qsizetype> starts = {0};
        QList<std::shared_ptr<zint_symbol>> symbols;
        for (qsizetype from = 0; from < size;) {
            const int index = int(starts.size());
            if (index > limit)
                return tooLarge();
            const int count = std::max(guess, index);
            qsizetype lo = 0, hi = std::min(size - from, kMaxSymbolBytes);
            Symbol best = fits(from, hi, index, count);
            if (!best) {
                // The longest run that fits: lo fits, hi does not.
                while (hi - lo > 1) {
                    const qsizetype mid = (lo + hi) / 2;
                    if (Symbol s = fits(from, mid, index, count)) {
                        lo = mid;
                        best = std::move(s);
                    } else {
                        hi = mid;
                    }
                }
                hi = lo;
            }
            if (hi == 0) {
                p.m_error = Error::Encoder;
                return p;
            }
            from += hi;
            starts.append(from);
            symbols.append(kept(std::move(best)));
        }
        const int made = int(starts.size()) - 1;
        // Each symbol was encoded as one of `made`: what bmp() draws.
        if (made == guess) {
            p.m_count = made;
            p.m_starts = starts;
            p.m_symbols = symbols;
            return p;
        }
        guess = made;
    }
    p.m_error = Error::Encoder;
    return p;
}

QByteArray Pdf417Sequence::segment(int n) const
{
    if (m_error != Error::None || n < 1 || n > m_count)
        return {};
    return m_data.mid(m_starts[n - 1], m_starts[n] - m_starts[n - 1]);
}

QByteArray Pdf417Sequence::bmp(int n) const
{
    if (m_error != Error::None || n < 1 || n > m_count || n > m_symbols.size())
        return {};
    const zint_symbol *s = m_symbols[n - 1].get();
    if (!s || s->rows < 1 || s->width < 1)
        return {};
    return bmpOf(*s, m_settings);
}

} // namespace qv::barcode
