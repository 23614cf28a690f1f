// The store's one UTF-8 decoder, with Qt's rule for bad input: a byte that
// does not begin a well-formed sequence (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a code point beyond U+10FFFF)
// gives U+FFFD and decoding goes on at the next byte. So every text reads,
// sorts and compares as QString::fromUtf8 would give it.
#pragma once

#include <QtGlobal>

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

// Decodes n bytes into out, which has room for n units (UTF-16 never needs
// more units than UTF-8 has bytes); the units written.
qsizetype decode(const unsigned char *p, qsizetype n, char16_t *out);

} // namespace qv::store::utf8
