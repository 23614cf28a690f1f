// The store's one UTF-8 decoder, with Qt's rule for bad input: a byte that
// does not begin a well-formed sequence (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a code point beyond U+10FFFF)
// gives U+FFFD and decoding goes on at the next byte. Every character
// stored is kept: a leading U+FEFF is a character of the text, which
// QString::fromUtf8 (and Qt's decoder unless told otherwise) drops as a
// byte-order mark. So a text reads back, sorts and compares as it was
// written.
// Inline, as the record sets' hot path needs it: a call per text costs 1 %
// of reading a row list.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::store::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point that begins at p (p < end); p moves past it.
inline char32_t next(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return c;
    }
    // How many continuation bytes the lead byte announces, and its payload.
    const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (extra == 0 || end - p <= extra) {
        ++p;
        return kReplacement;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            ++p;
            return kReplacement;
        }
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
        ++p;
        return kReplacement;
    }
    p += extra + 1;
    return cp;
}

namespace detail {

// Plain ASCII, the common case, is widened in groups of eight (or four, for
// short texts) in one pass that also checks them; a last group overlaps the
// one before it. Gives how many leading bytes were widened: n when all are
// ASCII, otherwise at most the place of the first byte that is not.
Q_ALWAYS_INLINE qsizetype widenAscii(const unsigned char *p, qsizetype n, char16_t *out)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (n >= 8) {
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
                return i;
        return i == n || eight(n - 8) ? n : i;
    }
    if (n >= 4) {
        auto four = [&](qsizetype at) {
            quint32 word;
            std::memcpy(&word, p + at, 4);
            if (word & 0x80808080u)
                return false;
            const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(word)), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + at), wide);
            return true;
        };
        if (!four(0))
            return 0;
        return four(n - 4) ? n : 4;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] & 0x80)
            return i;
        out[i] = p[i];
    }
    return n;
}

} // namespace detail

// Decodes the bytes into out, which has room for as many units (UTF-16 never
// needs more units than UTF-8 has bytes); the units written. From the first
// group that is not all ASCII on, the code point decoder takes over.
Q_ALWAYS_INLINE qsizetype decode(std::span<const unsigned char> bytes, std::span<char16_t> into)
{
    Q_ASSERT(into.size() >= bytes.size());
    const unsigned char *p = bytes.data();
    const qsizetype n = qsizetype(bytes.size());
    char16_t *const out = into.data();
    const qsizetype ascii = detail::widenAscii(p, n, out);
    if (ascii == n)
        return n;
    const unsigned char *const end = p + n;
    p += ascii;
    char16_t *o = out + ascii;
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
        // Two-byte sequences (the accented letters of Latin scripts) and
        // single ASCII bytes between them, without the general decoder.
        if (*p < 0x80) {
            *o++ = *p++;
            continue;
        }
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *o++ = char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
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

// The text of the bytes, every character kept.
inline QString text(const unsigned char *bytes, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    out.resize(decode({bytes, size_t(n)}, {reinterpret_cast<char16_t *>(out.data()), size_t(n)}));
    return out;
}

inline QString text(const char *bytes, qsizetype n)
{
    return text(reinterpret_cast<const unsigned char *>(bytes), n);
}

} // namespace qv::store::utf8
