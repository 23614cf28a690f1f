// Plain ASCII, the common case, widens eight bytes at a time in one pass that
// also checks them; the first byte that is not ASCII sends the rest of the
// text through the code point decoder.
#include "platform/store/utf8.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::store::utf8 {
namespace {

// Widens the bytes when all are ASCII; false, with the output unfinished, at
// the first that is not.
bool widenAscii(const unsigned char *p, qsizetype n, char16_t *out)
{
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i zero = _mm_setzero_si128();
        auto eight = [&](qsizetype at) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + at));
            if (_mm_movemask_epi8(bytes) & 0xFF)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(bytes, zero));
            return true;
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            if (!eight(i))
                return false;
        // The last few bytes as one more, overlapping, group of eight.
        return i == n || eight(n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
        out[i] = p[i];
    }
    return true;
}

} // namespace

qsizetype decode(const unsigned char *p, qsizetype n, char16_t *out)
{
    if (widenAscii(p, n, out))
        return n;
    const unsigned char *const end = p + n;
    char16_t *o = out;
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (!(word & 0x8080808080808080ull)) {
                for (int k = 0; k < 8; ++k)
                    *o++ = p[k];
                p += 8;
                continue;
            }
        }
        char32_t cp = next(p, end);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *o++ = char16_t(0xD800 + (cp >> 10));
            *o++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = char16_t(cp);
        }
    }
    return o - out;
}

} // namespace qv::store::utf8
