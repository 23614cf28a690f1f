// The store's UTF-8 decoder, as record sets and the collation use it: any
// byte string decodes without fault, and to exactly what QString::fromUtf8
// gives for it; walking it code point by code point gives the same text.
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
    const QString decoded = QString::fromUtf16(out.data(), units);

    const QByteArray input(reinterpret_cast<const char *>(data), n);
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString qt = strict.decode(input);
    // The contract on valid input; on invalid input the decoder follows Qt's
    // rule too, one U+FFFD per byte that begins no well-formed sequence.
    if (decoded != qt)
        std::abort();
    if (!strict.hasError() && decoded != QString::fromUtf8(input))
        std::abort();

    QString walked;
    for (const unsigned char *p = bytes, *end = bytes + n; p < end;) {
        const unsigned char *before = p;
        const char32_t cp = qv::store::utf8::next(p, end);
        if (p <= before || p > end || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            std::abort();
        walked += QString::fromUcs4(&cp, 1);
    }
    if (walked != decoded)
        std::abort();
    return 0;
}
