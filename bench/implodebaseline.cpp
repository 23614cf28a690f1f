// The implode coder as it stood before it was made faster (hash chains,
// lazy evaluation one byte on, costs in bits, 16-bit chain entries past a
// moving base, tables kept per thread), word for word, over bytes in memory.
#include "bench/implodebaseline.h"
#include "printmodule/gesdllext/dcltables.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv::bench {

namespace {

using namespace gesdllext::dcl;
using namespace gesdllext::dcl::detail;

constexpr int kHashBits = 14;
constexpr int kPairHashBits = 10;
constexpr int kPrefetch = 16;
constexpr std::uint32_t kChainSize = 8192; // a power of two above the largest dictionary
constexpr int kMaxChain = 96;
// A copy at least this long is taken at once, without looking one byte on,
// and ends the search for a longer one.
constexpr int kGoodCopy = 64;
// Past a copy this long, the look one byte on walks a quarter of the chain:
// a copy there must be longer still to win, which the nearest candidates
// give if any does.
constexpr int kFairCopy = 8;
constexpr std::int64_t kChunk = 256 * 1024;
constexpr std::int64_t kKeep = 4096;
constexpr std::int64_t kLookahead = kMaxCopy + 2;
// Past this first position the tables start afresh, so a stream's positions
// stay within 32 bits.
constexpr std::int64_t kMaxOrigin = std::int64_t(1) << 30;

// The bits of each copy length (2 to 519) and of each distance, as written.
struct Tables
{
    Code lengths[kEndCode + 1];
    Code shortDistances[kShortCopyReach];
    Code distances[3][4096];
};

const Tables &tables()
{
    static const Tables t = [] {
        Tables t{};
        for (int s = 0; s < 16; ++s)
            for (int e = 0; e < 1 << kLengthExtra[s]; ++e) {
                const Code c = kLengthCodes[std::size_t(s)];
                t.lengths[kLengthBase[s] + e] = {std::uint16_t(c.bits | (e << c.length)),
                                                 std::uint8_t(c.length + kLengthExtra[s])};
            }
        auto distance = [](int d, int low) {
            const Code c = kDistanceCodes[std::size_t((d - 1) >> low)];
            return Code{std::uint16_t(c.bits | (((d - 1) & ((1 << low) - 1)) << c.length)),
                        std::uint8_t(c.length + low)};
        };
        for (int d = 1; d <= kShortCopyReach; ++d)
            t.shortDistances[d - 1] = distance(d, 2);
        for (int bits = 4; bits <= 6; ++bits)
            for (int d = 1; d <= 64 << bits; ++d)
                t.distances[bits - 4][d - 1] = distance(d, bits);
        return t;
    }();
    return t;
}

class BitWriter
{
public:
    explicit BitWriter(const Writer &write) : m_write(write) { m_out.reserve(kBlock + 16); }

    void put(std::uint32_t bits, int count)
    {
        m_bits |= std::uint64_t(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const std::uint32_t word = std::uint32_t(m_bits);
            const std::size_t at = m_out.size();
            m_out.resize(at + 4);
            std::memcpy(m_out.data() + at, &word, 4);
            m_bits >>= 32;
            m_count -= 32;
            if (m_out.size() >= kBlock)
                flush();
        }
    }

    bool finish()
    {
        while (m_count > 0) {
            m_out.push_back(std::uint8_t(m_bits));
            m_bits >>= 8;
            m_count = std::max(0, m_count - 8);
        }
        flush();
        return !m_failed;
    }

    bool failed() const { return m_failed; }

private:
    static constexpr std::size_t kBlock = 64 * 1024;

    void flush()
    {
        if (!m_failed && !m_out.empty() &&
            !m_write(reinterpret_cast<const char *>(m_out.data()), std::int64_t(m_out.size())))
            m_failed = true;
        m_out.clear();
    }

    const Writer &m_write;
    std::vector<std::uint8_t> m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
    bool m_failed = false;
};

struct Copy
{
    int length = 0;
    int distance = 0;
};

// The buffer at that size, all zeros; one memset, which a fill loop
// compiled with coverage counters is not.
template <class T> void zeroed(std::vector<T> &v, std::size_t size)
{
    v.resize(size);
    std::memset(v.data(), 0, size * sizeof(T));
}

class Coder
{
public:
    Coder(const Reader &read, const Writer &write, Literals literals, int dictionaryBits)
        : m_read(read), m_out(write), m_t(tables()), m_ascii(literals == Literals::Ascii),
          m_dictionaryBits(dictionaryBits), m_reach(64 << dictionaryBits), m_buffer(m_work->buffer),
          m_head(m_work->head), m_pairs(m_work->pairs), m_chain(m_work->chain), m_pairChain(m_work->pairChain)
    {
        const std::size_t size = std::size_t(kKeep + kChunk + kLookahead + 8);
        if (m_buffer.size() != size)
            zeroed(m_buffer, size);
        if (m_head.empty() || m_work->origin > kMaxOrigin) {
            zeroed(m_head, 1u << kHashBits);
            zeroed(m_pairs, 1u << kPairHashBits);
            zeroed(m_pairChain, kChainSize);
            zeroed(m_chain, kChainSize);
            m_work->origin = 0;
            m_work->base = 0;
        }
        m_origin = m_work->origin;
        m_start = m_origin;
        for (int b = 0; b < 256; ++b)
            m_literalCost[b] = m_ascii ? 1 + kLiteralCodes[std::size_t(b)].length : 9;
    }

    // The next call begins beyond this one's reach.
    ~Coder() { m_work->origin = m_start + m_filled + m_reach + 1; }
    Coder(const Coder &) = delete;
    Coder &operator=(const Coder &) = delete;

    Result run()
    {
        m_out.put(m_ascii ? 1 : 0, 8);
        m_out.put(std::uint32_t(m_dictionaryBits), 8);
        Copy pending;
        bool havePending = false;
        for (;;) {
            if (!fill())
                return Result::ReadFailed;
            if (m_pos >= m_filled)
                break;
            Copy here = havePending ? pending : find();
            havePending = false;
            if (here.length >= kMinCopy && here.length < kGoodCopy && m_pos + 1 < m_filled) {
                ++m_pos;
                const Copy next = find(here.length >= kFairCopy ? kMaxChain / 4 : kMaxChain);
                --m_pos;
                if (gain(next, 1) > gain(here, 0)) {
                    literal();
                    pending = next;
                    havePending = true;
                    continue;
                }
            }
            if (here.length >= kMinCopy && gain(here, 0) > 0)
                copy(here);
            else
                literal();
            if (m_out.failed())
                return Result::WriteFailed;
        }
        const Code end = m_t.lengths[kEndCode];
        m_out.put(1u | (std::uint32_t(end.bits) << 1), 1 + end.length);
        return m_out.finish() ? Result::Ok : Result::WriteFailed;
    }

private:
    // Keeps at least a copy's length ahead of the position in the buffer.
    bool fill()
    {
        if (m_ended || m_filled - m_pos >= kLookahead)
            return true;
        if (m_filled + kChunk > std::int64_t(m_buffer.size()) - 8) {
            const std::int64_t drop = std::max<std::int64_t>(0, m_pos - kKeep);
            std::memmove(m_buffer.data(), m_buffer.data() + drop, std::size_t(m_filled - drop));
            m_start += drop;
            m_pos -= drop;
            m_filled -= drop;
            m_inserted -= drop;
        }
        while (!m_ended && m_filled - m_pos < kLookahead) {
            const std::int64_t room = std::int64_t(m_buffer.size()) - 8 - m_filled;
            const std::int64_t n = m_read(reinterpret_cast<char *>(m_buffer.data() + m_filled), room);
            if (n < 0)
                return false;
            if (n == 0)
                m_ended = true;
            m_filled += n;
        }
        return true;
    }

    static std::uint32_t hash(const std::uint8_t *p)
    {
        const std::uint32_t v = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    static std::uint32_t pairHash(const std::uint8_t *p)
    {
        const std::uint32_t v = std::uint32_t(p[0]) << 8 | p[1];
        return (v * 2654435761u) >> (32 - kPairHashBits);
    }

    // The position an entry holds (its place in the whole stream plus one),
    // 0 for none.
    std::uint32_t position(std::uint16_t entry) const { return entry == 0 ? 0 : m_work->base + entry; }

    // Moves the base to just behind the farthest reach of `at`.
    void rebase(std::uint32_t at)
    {
        const std::uint32_t base = at - std::uint32_t(m_reach) - 1, by = base - m_work->base;
        for (std::vector<std::uint16_t> *table : {&m_head, &m_pairs, &m_chain, &m_pairChain})
            for (std::uint16_t &e : *table)
                e = e > by ? std::uint16_t(e - by) : 0;
        m_work->base = base;
    }

    // Enters every position before `upTo` into the chains, as 16 bits past
    // the base.
    void insert(std::int64_t upTo)
    {
        const std::uint8_t *b = m_buffer.data();
        for (; m_inserted < upTo; ++m_inserted) {
            const std::uint32_t at = std::uint32_t(m_start + m_inserted + 1);
            if (at - m_work->base > 0xFFFF)
                rebase(at);
            const std::uint16_t entry = std::uint16_t(at - m_work->base);
            if (m_inserted + 1 < m_filled) {
                std::uint16_t &head = m_pairs[pairHash(b + m_inserted)];
                m_pairChain[at & (kChainSize - 1)] = head;
                head = entry;
            }
            // The head a few positions on is asked for now: the table is
            // larger than what stays in the cache between calls.
            if (m_inserted + kPrefetch + 2 < m_filled)
                __builtin_prefetch(&m_head[hash(b + m_inserted + kPrefetch)], 1);
            if (m_inserted + 2 < m_filled) {
                std::uint16_t &head = m_head[hash(b + m_inserted)];
                m_chain[at & (kChainSize - 1)] = head;
                head = entry;
            }
        }
    }

    // The longest copy for the position (the nearest of equal length).
    Copy find(int chainLength = kMaxChain)
    {
        insert(m_pos);
        const std::uint8_t *b = m_buffer.data();
        const std::uint8_t *here = b + m_pos;
        const int most = int(std::min<std::int64_t>(kMaxCopy, m_filled - m_pos));
        const std::uint32_t at = std::uint32_t(m_start + m_pos + 1);
        const std::int64_t behind = std::min<std::int64_t>(m_reach, m_start - m_origin + m_pos);
        Copy best;
        if (most >= 3) {
            std::uint32_t candidate = position(m_head[hash(here)]);
            int best3 = 2;
            for (int chain = chainLength; candidate != 0 && chain > 0; --chain) {
                const std::uint32_t distance = at - candidate;
                if (distance == 0 || distance > behind)
                    break;
                const std::uint8_t *there = here - distance;
                if (there[best3] == here[best3] && there[0] == here[0] && there[1] == here[1]) {
                    int n = 2;
                    while (n < most && there[n] == here[n])
                        ++n;
                    if (n > best3) {
                        best3 = n;
                        best = {n, int(distance)};
                        if (n == most || n >= kGoodCopy)
                            break;
                    }
                }
                candidate = position(m_chain[candidate & (kChainSize - 1)]);
            }
        }
        if (best.length < 3 && most >= 2) {
            // The nearest earlier position of the same pair: its chain holds
            // every position of the pair, newest first, among others of the
            // same hash.
            const std::int64_t reach = std::min<std::int64_t>(kShortCopyReach, behind);
            for (std::uint32_t candidate = position(m_pairs[pairHash(here)]); candidate != 0;
                 candidate = position(m_pairChain[candidate & (kChainSize - 1)])) {
                const std::uint32_t distance = at - candidate;
                if (distance == 0 || distance > reach)
                    break;
                if (here[-std::int64_t(distance)] == here[0] && here[1 - std::int64_t(distance)] == here[1]) {
                    best = {2, int(distance)};
                    break;
                }
            }
        }
        insert(m_pos + 1);
        return best;
    }

    int copyCost(const Copy &c) const
    {
        const Code &d = c.length == kMinCopy ? m_t.shortDistances[c.distance - 1]
                                             : m_t.distances[m_dictionaryBits - 4][c.distance - 1];
        return 1 + m_t.lengths[c.length].length + d.length;
    }

    // The bits a copy at `offset` bytes past the position saves over
    // literals.
    int gain(const Copy &c, int offset) const
    {
        if (c.length < kMinCopy)
            return 0;
        int literals = 9 * c.length;
        if (m_ascii) {
            literals = 0;
            const std::uint8_t *p = m_buffer.data() + m_pos + offset;
            for (int i = 0; i < c.length; ++i)
                literals += m_literalCost[p[i]];
        }
        return literals - copyCost(c);
    }

    void literal()
    {
        const std::uint8_t byte = m_buffer[std::size_t(m_pos)];
        if (m_ascii) {
            const Code c = kLiteralCodes[byte];
            m_out.put(std::uint32_t(c.bits) << 1, 1 + c.length);
        } else {
            m_out.put(std::uint32_t(byte) << 1, 9);
        }
        ++m_pos;
    }

    void copy(const Copy &c)
    {
        const Code l = m_t.lengths[c.length];
        m_out.put(1u | (std::uint32_t(l.bits) << 1), 1 + l.length);
        const Code d = c.length == kMinCopy ? m_t.shortDistances[c.distance - 1]
                                            : m_t.distances[m_dictionaryBits - 4][c.distance - 1];
        m_out.put(d.bits, d.length);
        m_pos += c.length;
    }

    const Reader &m_read;
    BitWriter m_out;
    const Tables &m_t;
    const bool m_ascii;
    const int m_dictionaryBits;
    const std::int64_t m_reach;
    int m_literalCost[256];

    struct Work
    {
        std::vector<std::uint8_t> buffer;
        std::vector<std::uint16_t> head, pairs, chain, pairChain;
        std::int64_t origin = 0; // the first position of the next call
        std::uint32_t base = 0;  // what the tables' entries are counted from
    };
    ThreadBuffers<Work> m_work;
    std::vector<std::uint8_t> &m_buffer;
    std::int64_t m_origin = 0;   // the position of the stream's first byte
    std::int64_t m_start = 0;    // position of the buffer's first byte
    std::int64_t m_pos = 0;      // the byte being coded, in the buffer
    std::int64_t m_filled = 0;   // bytes in the buffer
    std::int64_t m_inserted = 0; // positions before this one are in the chains
    bool m_ended = false;

    std::vector<std::uint16_t> &m_head;
    std::vector<std::uint16_t> &m_pairs;
    std::vector<std::uint16_t> &m_chain;
    std::vector<std::uint16_t> &m_pairChain;
};

int dictionaryBitsOf(int size)
{
    switch (size) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
    }
}

} // namespace

QByteArray baselineImplode(std::span<const char> data, Literals literals, int dictionarySize)
{
    const int bits = dictionaryBitsOf(dictionarySize);
    if (bits == 0)
        return {};
    std::size_t offset = 0;
    QByteArray out;
    const Reader read = [&](char *buffer, std::int64_t capacity) -> std::int64_t {
        const std::size_t n = std::min(std::size_t(capacity), data.size() - offset);
        std::memcpy(buffer, data.data() + offset, n);
        offset += n;
        return std::int64_t(n);
    };
    const Writer write = [&](const char *bytes, std::int64_t size) {
        out.append(bytes, qsizetype(size));
        return true;
    };
    out.reserve(qsizetype(data.size() / 2 + 64));
    return Coder(read, write, literals, bits).run() == Result::Ok ? out : QByteArray();
}

} // namespace qv::bench
