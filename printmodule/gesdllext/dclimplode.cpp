// The coder. Copies are found through chains of earlier positions with the
// same three bytes (and, for two-byte copies, chains of positions by a hash
// of their byte pair, walked only as far as such a copy reaches: a small
// table that stays in the cache, where one entry for each pair did not), and
// chosen by their cost in bits: a copy is taken only when it is
// shorter than the literals it stands for, and put off by one byte when the
// copy found there saves more. The input goes through a buffer that keeps the
// dictionary behind the position being coded; positions are counted over the
// whole stream, so nothing is renumbered when the buffer slides. A call
// numbers its positions on from where the thread's last call ended, further
// than any copy reaches: what that call left in the chains is too far to be
// taken, so the tables are zeroed only now and then and a call on a few
// bytes costs a few bytes' work. The tables keep a position as 16 bits past
// a base, half the memory a call touches in them: when a position would
// pass 16 bits, the base moves up to behind the farthest reach, at a
// multiple of the chains' size, and every entry with it, those left behind
// becoming no position, which is what they were to a search already.
//
// The barcodes' data is mostly runs of zeros and spaces, whose positions
// fill the chains: an earlier run is passed in one step, its copies known
// from where the runs end, with the count of the walk kept as if each of
// its positions had been weighed. Which copy is chosen never changes: the
// stored streams and their receivers rely on the bytes.
#include "printmodule/gesdllext/dcl.h"
#include "printmodule/gesdllext/dcltables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace gesdllext::dcl {

namespace {

using namespace detail;

constexpr int kHashBits = 14;
constexpr int kPrefetch = 16;
constexpr int kPairHashBits = 10;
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

// The bits of each copy length (2 to 519), as written.
struct Tables
{
    Code lengths[kEndCode + 1];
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
        return t;
    }();
    return t;
}

// A distance's bits, from its code and as many low bits as the copy takes;
// worked out on the spot, where a table of every distance took more of the
// cache than the chains.
Code distanceCode(int distance, int low)
{
    const Code c = kDistanceCodes[std::size_t((distance - 1) >> low)];
    return Code{std::uint16_t(c.bits | (((distance - 1) & ((1 << low) - 1)) << c.length)),
                std::uint8_t(c.length + low)};
}

// The bits of each literal in the text mode, with the flag before it.
constexpr auto kTextLiteralBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t b = 0; b < 256; ++b)
        bits[b] = std::uint8_t(1 + kLiteralCodes[b].length);
    return bits;
}();

// What a call keeps per thread: the input's buffer, the chains and the
// block of output.
struct Work
{
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint16_t> head, pairs, chain, pairChain;
    std::vector<std::uint8_t> out;
    std::int64_t origin = 0; // the first position of the next call
    std::uint32_t base = 0;  // what the tables' entries are counted from
};

class BitWriter
{
public:
    static constexpr std::size_t kBlock = 64 * 1024;
    // Room past a full block for the last word and the bytes of `finish`.
    static constexpr std::size_t kRoom = kBlock + 16;

    BitWriter(const Writer &write, std::uint8_t *block) : m_write(write), m_block(block) {}

    void put(std::uint32_t bits, int count)
    {
        m_bits |= std::uint64_t(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const std::uint32_t word = std::uint32_t(m_bits);
            std::memcpy(m_block + m_size, &word, 4);
            m_size += 4;
            m_bits >>= 32;
            m_count -= 32;
            if (m_size >= kBlock)
                flush();
        }
    }

    bool finish()
    {
        while (m_count > 0) {
            m_block[m_size++] = std::uint8_t(m_bits);
            m_bits >>= 8;
            m_count = std::max(0, m_count - 8);
        }
        flush();
        return !m_failed;
    }

    bool failed() const { return m_failed; }

private:
    void flush()
    {
        if (!m_failed && m_size > 0 && !m_write(reinterpret_cast<const char *>(m_block), std::int64_t(m_size)))
            m_failed = true;
        m_size = 0;
    }

    const Writer &m_write;
    std::uint8_t *const m_block;
    std::size_t m_size = 0;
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
template <class T> T *zeroed(std::vector<T> &v, std::size_t size)
{
    v.resize(size);
    std::memset(v.data(), 0, size * sizeof(T));
    return v.data();
}

// The thread's output block, made once.
std::uint8_t *outputBlock(Work &work)
{
    if (work.out.size() != BitWriter::kRoom)
        work.out.resize(BitWriter::kRoom);
    return work.out.data();
}

class Coder
{
public:
    Coder(const Reader &read, const Writer &write, Literals literals, int dictionaryBits)
        : m_read(read), m_out(write, outputBlock(*m_work)), m_t(tables()), m_ascii(literals == Literals::Ascii),
          m_dictionaryBits(dictionaryBits), m_reach(64 << dictionaryBits)
    {
        Work &w = *m_work;
        const std::size_t size = std::size_t(kKeep + kChunk + kLookahead + 8);
        if (w.buffer.size() != size)
            zeroed(w.buffer, size);
        m_buffer = w.buffer.data();
        m_bufferSize = std::int64_t(size);
        if (w.head.empty() || w.origin > kMaxOrigin) {
            zeroed(w.head, 1u << kHashBits);
            zeroed(w.pairs, 1u << kPairHashBits);
            zeroed(w.pairChain, kChainSize);
            zeroed(w.chain, kChainSize);
            w.origin = 0;
            w.base = 0;
        }
        m_head = w.head.data();
        m_pairs = w.pairs.data();
        m_chain = w.chain.data();
        m_pairChain = w.pairChain.data();
        m_base = w.base;
        m_origin = w.origin;
        m_start = m_origin;
    }

    // The next call begins beyond this one's reach.
    ~Coder()
    {
        m_work->origin = m_start + m_filled + m_reach + 1;
        m_work->base = m_base;
    }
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
            const Copy here = havePending ? pending : find();
            havePending = false;
            if (here.length < kMinCopy) {
                literal();
            } else {
                // The literals it stands for, counted once: the copy one
                // byte on covers most of the same bytes.
                const int hereLiterals = literalBits(m_pos, m_pos + here.length);
                const int hereGain = hereLiterals - copyCost(here);
                if (here.length < kGoodCopy && m_pos + 1 < m_filled) {
                    ++m_pos;
                    const Copy next = find(here.length >= kFairCopy ? kMaxChain / 4 : kMaxChain);
                    --m_pos;
                    if (gainOn(here, hereLiterals, next) > hereGain) {
                        literal();
                        pending = next;
                        havePending = true;
                        continue;
                    }
                }
                if (hereGain > 0)
                    copy(here);
                else
                    literal();
            }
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
        if (m_filled + kChunk > m_bufferSize - 8) {
            const std::int64_t drop = std::max<std::int64_t>(0, m_pos - kKeep);
            std::memmove(m_buffer, m_buffer + drop, std::size_t(m_filled - drop));
            m_start += drop;
            m_pos -= drop;
            m_filled -= drop;
            m_inserted -= drop;
        }
        while (!m_ended && m_filled - m_pos < kLookahead) {
            const std::int64_t room = m_bufferSize - 8 - m_filled;
            const std::int64_t n = m_read(reinterpret_cast<char *>(m_buffer + m_filled), room);
            if (n < 0)
                return false;
            if (n == 0)
                m_ended = true;
            m_filled += n;
        }
        return true;
    }

    static std::uint32_t hashOf(std::uint32_t v, int bits) { return (v * 2654435761u) >> (32 - bits); }

    static std::uint32_t hash(const std::uint8_t *p)
    {
        return hashOf(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2], kHashBits);
    }

    static std::uint32_t pairHash(const std::uint8_t *p)
    {
        return hashOf(std::uint32_t(p[0]) << 8 | p[1], kPairHashBits);
    }

    // Takes `by` off every entry, down to no position: a saturating
    // subtraction over a size known when compiling, which the compiler
    // does several entries at a time.
    template <std::size_t N> static void lower(std::uint16_t *table, std::uint16_t by)
    {
        for (std::size_t i = 0; i < N; ++i)
            table[i] = std::uint16_t(table[i] - std::min(table[i], by));
    }

    // Moves the base to behind the farthest reach of `at`, at a multiple
    // of the chains' size, so that an entry is its own place in a chain.
    void rebase(std::uint32_t at)
    {
        const std::uint32_t base = (at - std::uint32_t(m_reach) - 1) & ~(kChainSize - 1);
        const std::uint16_t by = std::uint16_t(std::min<std::uint32_t>(base - m_base, 0xFFFF));
        lower<1u << kHashBits>(m_head, by);
        lower<1u << kPairHashBits>(m_pairs, by);
        lower<kChainSize>(m_chain, by);
        lower<kChainSize>(m_pairChain, by);
        m_base = base;
    }

    // Enters every position before `upTo` into the chains, as 16 bits past
    // the base.
    void insert(std::int64_t upTo)
    {
        const std::uint8_t *b = m_buffer;
        while (m_inserted < upTo) {
            std::uint32_t at = std::uint32_t(m_start + m_inserted + 1);
            if (at - m_base > 0xFFFF)
                rebase(at);
            // Up to where the base must move, or a position lacks the bytes
            // a hash or the prefetch reads, every table takes every
            // position.
            const std::int64_t whole =
                std::min({upTo, m_filled - kPrefetch - 2, m_inserted + std::int64_t(0x10000 - (at - m_base))});
            for (; m_inserted < whole; ++m_inserted, ++at) {
                const std::uint8_t *p = b + m_inserted;
                const std::uint16_t entry = std::uint16_t(at - m_base);
                // The head a few positions on is asked for now: between the
                // barcodes of a run the table leaves the cache, and a
                // search waits on each of its entries otherwise.
                __builtin_prefetch(&m_head[hash(p + kPrefetch)], 1);
                // The three bytes and the one after in one read, the first
                // the highest, as the hashes take them.
                std::uint32_t bytes;
                std::memcpy(&bytes, p, 4);
                if constexpr (std::endian::native == std::endian::little)
                    bytes = __builtin_bswap32(bytes);
                std::uint16_t &pair = m_pairs[hashOf(bytes >> 16, kPairHashBits)];
                m_pairChain[at & (kChainSize - 1)] = pair;
                pair = entry;
                std::uint16_t &head = m_head[hashOf(bytes >> 8, kHashBits)];
                m_chain[at & (kChainSize - 1)] = head;
                head = entry;
            }
            if (m_inserted < upTo && m_inserted + kPrefetch + 2 >= m_filled) {
                // Near the end of the data, a table takes a position only
                // if its bytes are there.
                const std::uint16_t entry = std::uint16_t(at - m_base);
                if (m_inserted + 1 < m_filled) {
                    std::uint16_t &pair = m_pairs[pairHash(b + m_inserted)];
                    m_pairChain[at & (kChainSize - 1)] = pair;
                    pair = entry;
                }
                if (m_inserted + 2 < m_filled) {
                    std::uint16_t &head = m_head[hash(b + m_inserted)];
                    m_chain[at & (kChainSize - 1)] = head;
                    head = entry;
                }
                ++m_inserted;
            }
        }
    }

    // How many of the first `most` bytes agree, eight at a time: the buffer
    // has room for a word past its last byte.
    static int matchLength(const std::uint8_t *there, const std::uint8_t *here, int most)
    {
        if constexpr (std::endian::native == std::endian::little) {
            for (int n = 0; n < most; n += 8) {
                std::uint64_t a, b;
                std::memcpy(&a, there + n, 8);
                std::memcpy(&b, here + n, 8);
                if (a != b)
                    return std::min(most, n + (std::countr_zero(a ^ b) >> 3));
            }
            return most;
        } else {
            int n = 0;
            while (n < most && there[n] == here[n])
                ++n;
            return n;
        }
    }

    // A run of one byte before the position lies in its chain as that many
    // consecutive positions, newest first, and nothing else between them:
    // how many, from the candidate back, up to `most`.
    static int runOfCandidates(const std::uint8_t *there, std::uint8_t c, std::uint32_t most)
    {
        std::uint32_t k = 1;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight bytes back at a time, the nearest the highest; all of
            // them lie within reach, so in the buffer.
            const std::uint64_t all = 0x0101010101010101ull * c;
            for (; k + 8 <= most; k += 8) {
                std::uint64_t w;
                std::memcpy(&w, there - k - 7, 8);
                if (w != all)
                    return int(k) + (std::countl_zero(w ^ all) >> 3);
            }
        }
        while (k < most && there[-std::int64_t(k)] == c)
            ++k;
        return int(k);
    }

    // The `k` candidates of such a run, at `distance` and on, as the walk
    // would weigh them one by one, for a position that `run` bytes of one
    // value start: where the candidate's own run is shorter, the copy ends
    // with it, each a byte longer than the one before; where it is longer,
    // the copy ends with the position's run; only where both end together
    // can the copy go on past them. True when the walk ends.
    static bool passRun(const std::uint8_t *there, const std::uint8_t *here, int run, int most, int k, int distance,
                        int &best3, Copy &best)
    {
        // The candidate's run, counted to one past the position's.
        int own = matchLength(there, here, run);
        if (own == run && there[run] == here[0])
            ++own;
        const auto take = [&](int n, int j) {
            best3 = n;
            best = {n, distance + j};
            return n == most || n >= kGoodCopy;
        };
        if (own > run)
            return run > best3 && take(run, 0);
        const int rising = std::min(k, run - own);
        if (rising > 0 && own + rising - 1 > best3) {
            if (own + rising - 1 >= kGoodCopy) {
                const int j = std::max({0, kGoodCopy - own, best3 + 1 - own});
                return take(own + j, j);
            }
            take(own + rising - 1, rising - 1);
        }
        if (rising == k)
            return false;
        const int n = run == most ? most : run + matchLength(there - rising + run, here + run, most - run);
        return n > best3 && take(n, rising);
    }

    // The longest copy for the position (the nearest of equal length).
    // The positions before it are entered first; the position itself waits
    // for the next search, which is the first to look for it.
    Copy find(int chainLength = kMaxChain)
    {
        insert(m_pos);
        const std::uint8_t *here = m_buffer + m_pos;
        const int most = int(std::min<std::int64_t>(kMaxCopy, m_filled - m_pos));
        const std::uint32_t at = std::uint32_t(m_start + m_pos + 1);
        const std::uint32_t behind = std::uint32_t(std::min<std::int64_t>(m_reach, m_start - m_origin + m_pos));
        // Entries are taken as they stand, past the base, which is a
        // multiple of the chains' size: the position is further past it
        // than any copy reaches, so no position (0) is as far as a stale
        // one and ends a walk, and so does the position itself (a distance
        // of 0, wrapped).
        const std::uint32_t atEntry = at - m_base;
        Copy best;
        if (most >= 3) {
            std::uint32_t entry = m_head[hash(here)];
            int best3 = 2;
            const std::uint8_t c = here[0];
            // How far a run of one byte goes on here: none below three.
            const int run = here[1] == c && here[2] == c ? 1 + matchLength(here + 1, here, most - 1) : 0;
            for (int chain = chainLength; chain > 0;) {
                const std::uint32_t distance = atEntry - entry;
                if (distance - 1 >= behind)
                    break;
                const std::uint8_t *there = here - distance;
                if (run != 0 && there[0] == c && there[1] == c && there[2] == c) {
                    const int k = runOfCandidates(there, c, std::min<std::uint32_t>(chain, behind - distance + 1));
                    if (passRun(there, here, run, most, k, int(distance), best3, best))
                        break;
                    chain -= k;
                    entry = m_chain[(entry - std::uint32_t(k - 1)) & (kChainSize - 1)];
                    continue;
                }
                if (there[best3] == here[best3]) {
                    const int n = matchLength(there, here, most);
                    if (n > best3) {
                        best3 = n;
                        best = {n, int(distance)};
                        if (n == most || n >= kGoodCopy)
                            break;
                    }
                }
                entry = m_chain[entry & (kChainSize - 1)];
                --chain;
            }
        }
        if (best.length < 3 && most >= 2) {
            // The nearest earlier position of the same pair: its chain holds
            // every position of the pair, newest first, among others of the
            // same hash.
            const std::uint32_t reach = std::min<std::uint32_t>(kShortCopyReach, behind);
            for (std::uint32_t entry = m_pairs[pairHash(here)];; entry = m_pairChain[entry & (kChainSize - 1)]) {
                const std::uint32_t distance = atEntry - entry;
                if (distance - 1 >= reach)
                    break;
                if (here[-std::int64_t(distance)] == here[0] && here[1 - std::int64_t(distance)] == here[1]) {
                    best = {2, int(distance)};
                    break;
                }
            }
        }
        return best;
    }

    Code distanceOf(const Copy &c) const
    {
        return distanceCode(c.distance, c.length == kMinCopy ? 2 : m_dictionaryBits);
    }

    int copyCost(const Copy &c) const { return 1 + m_t.lengths[c.length].length + distanceOf(c).length; }

    // The bits of the bytes from `from` to `to` as literals.
    int literalBits(std::int64_t from, std::int64_t to) const
    {
        if (!m_ascii)
            return int(9 * (to - from));
        int bits = 0;
        for (std::int64_t i = from; i < to; ++i)
            bits += kTextLiteralBits[m_buffer[i]];
        return bits;
    }

    // The bits the copy one byte on saves, from the literals of the copy
    // here: only the bytes where the two differ are counted.
    int gainOn(const Copy &here, int hereLiterals, const Copy &next) const
    {
        if (next.length < kMinCopy)
            return 0;
        const std::int64_t hereEnd = m_pos + here.length, nextEnd = m_pos + 1 + next.length;
        const int literals = hereLiterals - literalBits(m_pos, m_pos + 1) +
                             (nextEnd >= hereEnd ? literalBits(hereEnd, nextEnd) : -literalBits(nextEnd, hereEnd));
        return literals - copyCost(next);
    }

    void literal()
    {
        const std::uint8_t byte = m_buffer[m_pos];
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
        const Code d = distanceOf(c);
        m_out.put(d.bits, d.length);
        m_pos += c.length;
    }

    ThreadBuffers<Work> m_work;
    const Reader &m_read;
    BitWriter m_out;
    const Tables &m_t;
    const bool m_ascii;
    const int m_dictionaryBits;
    const std::int64_t m_reach;

    std::uint8_t *m_buffer = nullptr;
    std::int64_t m_bufferSize = 0;
    std::uint16_t *m_head = nullptr;
    std::uint16_t *m_pairs = nullptr;
    std::uint16_t *m_chain = nullptr;
    std::uint16_t *m_pairChain = nullptr;
    std::uint32_t m_base = 0;    // what the tables' entries are counted from
    std::int64_t m_origin = 0;   // the position of the stream's first byte
    std::int64_t m_start = 0;    // position of the buffer's first byte
    std::int64_t m_pos = 0;      // the byte being coded, in the buffer
    std::int64_t m_filled = 0;   // bytes in the buffer
    std::int64_t m_inserted = 0; // positions before this one are in the chains
    bool m_ended = false;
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

Result implode(const Reader &read, const Writer &write, Literals literals, int dictionarySize)
{
    const int bits = dictionaryBitsOf(dictionarySize);
    if (bits == 0 || (literals != Literals::Binary && literals != Literals::Ascii))
        return Result::BadArguments;
    return Coder(read, write, literals, bits).run();
}

} // namespace gesdllext::dcl
