// The fixed codes of the format, each given once as the code lengths of its
// symbols and made into canonical codes at compile time: shorter codes first,
// symbols in order within a length, every bit inverted and sent most
// significant first into a stream read least significant first. The compile
// checks that every table is a complete code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gesdllext::dcl::detail {

// A code as it goes into the stream: `bits` read least significant first.
struct Code
{
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
};

// Code lengths in runs: a byte holds the run's length less one in its high
// nibble and the code length in its low nibble.
template <std::size_t N, std::size_t R> constexpr std::array<std::uint8_t, N> lengthsOf(const std::uint8_t (&runs)[R])
{
    std::array<std::uint8_t, N> out{};
    std::size_t n = 0;
    for (std::uint8_t run : runs)
        for (int i = 0; i <= run >> 4; ++i)
            out[n++] = run & 15;
    if (n != N)
        throw "the runs do not give every symbol a length";
    return out;
}

template <std::size_t N> constexpr std::array<Code, N> canonical(const std::array<std::uint8_t, N> &lengths)
{
    int count[16] = {};
    for (auto l : lengths)
        ++count[l];
    // Kraft's sum, scaled by 2^15: a complete prefix code fills it exactly.
    long kraft = 0;
    for (int l = 1; l < 16; ++l)
        kraft += long(count[l]) << (15 - l);
    if (kraft != 1L << 15)
        throw "not a complete prefix code";
    int next[16] = {};
    int code = 0;
    for (int l = 1; l < 16; ++l) {
        code = (code + count[l - 1]) << 1;
        next[l] = code;
    }
    std::array<Code, N> out{};
    for (std::size_t s = 0; s < N; ++s) {
        const int l = lengths[s];
        const int c = ~next[l]++ & ((1 << l) - 1);
        int reversed = 0;
        for (int b = 0; b < l; ++b)
            reversed |= ((c >> (l - 1 - b)) & 1) << b;
        out[s] = {std::uint16_t(reversed), std::uint8_t(l)};
    }
    return out;
}

constexpr std::uint8_t kLengthRuns[] = {0x02, 0x23, 0x24, 0x35, 0x26, 0x17};
constexpr std::uint8_t kDistanceRuns[] = {0x02, 0x14, 0x35, 0xE6, 0xF7, 0x97, 0xF8};
constexpr std::uint8_t kLiteralRuns[] = {
    11, 124, 8,  7,  28, 7,  188, 13,  76,  4,   10,  8,   12, 10, 12, 10, 8,  23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23, 24, 12, 11,  7,   9,   11,  12,  6,   7,  22, 5,  7,  24, 6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,  25, 11, 8,   11,  9,   12,  8,   12,  5,  38, 5,  38, 5,  11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10, 27, 44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};

constexpr auto kLengthCodes = canonical(lengthsOf<16>(kLengthRuns));
constexpr auto kDistanceCodes = canonical(lengthsOf<64>(kDistanceRuns));
constexpr auto kLiteralCodes = canonical(lengthsOf<256>(kLiteralRuns));

// Length symbols: the copy's length is the base plus that many extra bits.
constexpr std::uint16_t kLengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::uint8_t kLengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr int kMinCopy = 2;
constexpr int kMaxCopy = 518;
// The length that ends the stream.
constexpr int kEndCode = 519;
// A copy of two bytes carries two low distance bits, so it reaches 256 back.
constexpr int kShortCopyReach = 256;

constexpr int kMaxLengthBits = 7;
constexpr int kMaxDistanceBits = 8;
constexpr int kMaxLiteralBits = 13;

// The working buffers of one call of a coder (a quarter megabyte or more),
// kept per thread between calls: a call on a few bytes neither makes them
// afresh nor has the system map and zero their pages each time. A call made
// while another on the same thread holds them (from its reader or writer)
// gets buffers of its own. Each call sets up what it reads.
template <class Buffers> class ThreadBuffers
{
public:
    ThreadBuffers()
    {
        Slot &shared = sharedSlot();
        if (!shared.busy) {
            shared.busy = true;
            m_slot = &shared;
        } else {
            m_own = std::make_unique<Slot>();
            m_slot = m_own.get();
        }
    }
    ~ThreadBuffers()
    {
        if (!m_own)
            m_slot->busy = false;
    }
    ThreadBuffers(const ThreadBuffers &) = delete;
    ThreadBuffers &operator=(const ThreadBuffers &) = delete;

    Buffers &operator*() const { return m_slot->buffers; }
    Buffers *operator->() const { return &m_slot->buffers; }

private:
    struct Slot
    {
        Buffers buffers;
        bool busy = false;
    };
    static Slot &sharedSlot()
    {
        thread_local Slot slot;
        return slot;
    }

    Slot *m_slot = nullptr;
    std::unique_ptr<Slot> m_own;
};

} // namespace gesdllext::dcl::detail
