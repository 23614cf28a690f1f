// The decoder. Bits come through a 64-bit buffer refilled eight bytes at a
// time; each code is found with one look-up in a table indexed by the next
// bits of the stream. Output goes to a buffer that keeps the dictionary's
// last 4096 bytes behind what it hands to the writer, so copies always find
// their source, and a copy from before the first byte is refused.
#include "printmodule/gesdllext/dcl.h"
#include "printmodule/gesdllext/dcltables.h"

#include <cstring>
#include <vector>

namespace gesdllext::dcl {

namespace {

using namespace detail;

// What the look-up of the next bits gives: the symbol and its code's length.
struct Entry
{
    std::uint8_t symbol;
    std::uint8_t length;
};

template <std::size_t N, int K> struct Table
{
    std::array<Entry, 1 << K> entries{};

    constexpr explicit Table(const std::array<Code, N> &codes)
    {
        for (std::size_t s = 0; s < N; ++s)
            for (int rest = 0; rest < 1 << (K - codes[s].length); ++rest)
                entries[std::size_t(codes[s].bits | (rest << codes[s].length))] = {std::uint8_t(s), codes[s].length};
    }
};

constexpr Table<16, kMaxLengthBits> kLengths(kLengthCodes);
constexpr Table<64, kMaxDistanceBits> kDistances(kDistanceCodes);
const Table<256, kMaxLiteralBits> kLiterals(kLiteralCodes);

constexpr std::int64_t kChunk = 64 * 1024;
constexpr std::int64_t kHistory = 4096;
// What the output buffer fills to before it is handed on; a copy may write
// a few bytes past its end.
constexpr std::int64_t kFlushAt = 256 * 1024;
constexpr std::int64_t kSlack = kMaxCopy + 16;

class BitReader
{
public:
    BitReader(const Reader &read, std::vector<std::uint8_t> &chunk) : m_read(read), m_chunk(chunk)
    {
        m_chunk.resize(std::size_t(kChunk) + 8);
        std::memset(m_chunk.data(), 0, m_chunk.size());
    }

    bool failed() const { return m_failed; }
    int available() const { return m_count; }

    // At least 57 bits when the stream has them.
    void refill()
    {
        if (m_end - m_next >= 8) {
            std::uint64_t word;
            std::memcpy(&word, m_next, 8);
            m_bits |= word << m_count;
            m_next += (63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        while (m_count <= 56) {
            if (m_next == m_end && !fetch())
                return;
            m_bits |= std::uint64_t(*m_next++) << m_count;
            m_count += 8;
        }
    }

    std::uint32_t peek() const { return std::uint32_t(m_bits); }
    void skip(int n)
    {
        m_bits >>= n;
        m_count -= n;
    }

private:
    // The next block of the stream; false at its end or on failure.
    bool fetch()
    {
        if (m_done)
            return false;
        const std::int64_t n = m_read(reinterpret_cast<char *>(m_chunk.data()), kChunk);
        if (n <= 0) {
            m_done = true;
            m_failed = n < 0;
            return false;
        }
        m_next = m_chunk.data();
        m_end = m_next + n;
        return true;
    }

    const Reader &m_read;
    std::vector<std::uint8_t> &m_chunk;
    const std::uint8_t *m_next = nullptr;
    const std::uint8_t *m_end = nullptr;
    std::uint64_t m_bits = 0;
    int m_count = 0;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace

Result explode(const Reader &read, const Writer &write)
{
    struct Work
    {
        std::vector<std::uint8_t> chunk, buffer;
    };
    const detail::ThreadBuffers<Work> work;
    BitReader in(read, work->chunk);
    in.refill();
    if (in.available() < 16)
        return in.failed() ? Result::ReadFailed : Result::BadHeader;
    const std::uint32_t mode = in.peek() & 0xFF;
    const std::uint32_t dictionaryBits = (in.peek() >> 8) & 0xFF;
    if (mode > 1 || dictionaryBits < 4 || dictionaryBits > 6)
        return Result::BadHeader;
    in.skip(16);
    const bool ascii = mode == 1;

    std::vector<std::uint8_t> &buffer = work->buffer;
    buffer.resize(std::size_t(kFlushAt + kSlack));
    std::memset(buffer.data(), 0, buffer.size());
    std::uint8_t *const out = buffer.data();
    std::int64_t pos = 0;  // next byte of the buffer
    std::int64_t done = 0; // bytes handed to the writer and dropped

    for (;;) {
        if (in.available() < 32)
            in.refill();
        const int avail = in.available();
        std::uint32_t bits = in.peek();
        if (avail < 1)
            return in.failed() ? Result::ReadFailed : Result::Truncated;
        if (!(bits & 1)) {
            int used;
            std::uint8_t byte;
            if (ascii) {
                const Entry e = kLiterals.entries[(bits >> 1) & ((1u << kMaxLiteralBits) - 1)];
                used = 1 + e.length;
                byte = e.symbol;
            } else {
                used = 9;
                byte = std::uint8_t(bits >> 1);
            }
            if (used > avail)
                return in.failed() ? Result::ReadFailed : Result::Truncated;
            in.skip(used);
            out[pos++] = byte;
        } else {
            const Entry l = kLengths.entries[(bits >> 1) & ((1u << kMaxLengthBits) - 1)];
            int used = 1 + l.length;
            const int extra = kLengthExtra[l.symbol];
            const int length = kLengthBase[l.symbol] + int((bits >> used) & ((1u << extra) - 1));
            used += extra;
            if (used > avail)
                return in.failed() ? Result::ReadFailed : Result::Truncated;
            in.skip(used);
            if (length == kEndCode)
                break;
            bits = in.peek();
            const Entry d = kDistances.entries[bits & ((1u << kMaxDistanceBits) - 1)];
            const int low = length == kMinCopy ? 2 : int(dictionaryBits);
            const int distance = ((d.symbol << low) | int((bits >> d.length) & ((1u << low) - 1))) + 1;
            if (d.length + low > in.available())
                return in.failed() ? Result::ReadFailed : Result::Truncated;
            in.skip(d.length + low);
            if (distance > done + pos)
                return Result::BadDistance;
            std::uint8_t *to = out + pos;
            const std::uint8_t *from = to - distance;
            if (distance >= 8) {
                // Whole words: the source stays eight bytes ahead of what it
                // is copied to, and the buffer has room past the copy.
                for (int i = 0; i < length; i += 8)
                    std::memcpy(to + i, from + i, 8);
            } else if (distance == 1) {
                std::memset(to, *from, std::size_t(length));
            } else {
                for (int i = 0; i < length; ++i)
                    to[i] = from[i];
            }
            pos += length;
        }
        if (pos >= kFlushAt) {
            const std::int64_t handed = pos - kHistory;
            if (!write(reinterpret_cast<const char *>(out), handed))
                return Result::WriteFailed;
            std::memmove(out, out + handed, std::size_t(kHistory));
            done += handed;
            pos = kHistory;
        }
    }
    if (pos > 0 && !write(reinterpret_cast<const char *>(out), pos))
        return Result::WriteFailed;
    return Result::Ok;
}

} // namespace gesdllext::dcl
