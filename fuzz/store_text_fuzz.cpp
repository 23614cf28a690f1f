// The store's UTF-8 decoder, as record sets and the collation use it: any
// byte string decodes without fault, to exactly what Qt's decoder gives for
// it when told to keep every character (a leading U+FEFF included); valid
// input reads back as the very bytes it came from, and walking it code point
// by code point gives the same text.
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/store/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    const qsizetype n = qsizetype(size);
    std::vector<char16_t> out(size + 1);
    const qsizetype units = qv::store::utf8::decode({bytes, size}, out);
    if (units < 0 || units > n)
        std::abort();
    // The units as they are: QString::fromUtf16 would take a leading U+FEFF
    // or U+FFFE for a byte-order mark.
    const QString decoded(reinterpret_cast<const QChar *>(out.data()), units);
    if (qv::store::utf8::text(bytes, n) != decoded)
        std::abort();

    const QByteArray input(reinterpret_cast<const char *>(data), n);
    QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // On invalid input the decoder follows Qt's rule too, one U+FFFD per
    // byte that begins no well-formed sequence.
    if (decoded != qt.decode(input))
        std::abort();
    if (!qt.hasError() && decoded.toUtf8() != input)
        std::abort();

    QString walked;
    for (const unsigned char *p = bytes, *end = bytes + n; p < end;) {
        const unsigned char *before = p;
        const char32_t cp = qv::store::utf8::next(p, end);
        if (p <= before || p > end || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            std::abort();
        // By hand: QString::fromUcs4 drops a U+FEFF as a byte-order mark.
        if (QChar::requiresSurrogates(cp)) {
            walked += QChar(QChar::highSurrogate(cp));
            walked += QChar(QChar::lowSurrogate(cp));
        } else {
            walked += QChar(char16_t(cp));
        }
    }
    if (walked != decoded)
        std::abort();
    return 0;
}
