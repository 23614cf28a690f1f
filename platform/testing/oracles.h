// Independent implementations that the tests and benchmarks check ours
// against, and measure ours beside: StormLib's PKWARE Data Compression
// Library coder, OpenSSL's MD5 and Base64, zxing-cpp's PDF417 reader (over
// Qt's reading of the image file) and zint's own rendering of a symbol. Linked by tests and benchmarks only
// (qvoracles); no deliverable carries them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace qv::oracles {

// StormLib's SCompImplode: binary literals, the dictionary chosen by the
// size (1024 bytes below 0x600, 2048 below 0xC00, else 4096). Nothing when
// it declines (it stores data it cannot shrink as it is).
std::optional<QByteArray> stormCompImplode(std::span<const char> data);
// StormLib's exported implode with the literal mode (0 binary, 1 ASCII) and
// dictionary size given.
std::optional<QByteArray> stormImplode(std::span<const char> data, unsigned literals, unsigned dictionarySize);
// StormLib's SCompExplode into a buffer of `capacity` bytes.
std::optional<QByteArray> stormCompExplode(std::span<const char> stream, qsizetype capacity);
// StormLib's exported explode, which needs no size.
std::optional<QByteArray> stormExplode(std::span<const char> stream);

// OpenSSL: the RFC 1321 digest through EVP_Digest, in upper-case hexadecimal.
QString md5Hex(std::span<const char> data);
// The 16 bytes of the digest.
QByteArray md5(std::span<const char> data);
// EVP_EncodeBlock (no line breaks) and EVP_DecodeBlock (padding removed).
QByteArray base64Encode(std::span<const char> data);
std::optional<QByteArray> base64Decode(std::span<const char> text);
// EVP_DecodeUpdate and EVP_DecodeFinal, which skip line breaks as a reader
// of Base64 in lines does.
std::optional<QByteArray> base64DecodeLines(std::span<const char> text);

// What zxing-cpp reads in an image file (BMP, PNG, ...): the symbol's bytes
// and its place in a Macro PDF417 sequence (index from 0 and size; -1 for a
// plain symbol); nothing when it finds no PDF417 symbol.
struct Pdf417Reading
{
    QByteArray bytes;
    int index = -1;
    int size = -1;
    int eccLevel = -1; // the error-correction level the symbol carries
};
std::optional<Pdf417Reading> readPdf417(const QByteArray &imageFile);

// zint's own image of a PDF417 symbol of the bytes (byte mode), written by
// its own BMP writer: `columns` data columns, the error-correction level,
// zint's scale (1: modules of two pixels), quiet zones, no text; symbol
// `index` of `count` of a Macro PDF417 sequence when count is 2 or more.
// Empty when zint refuses.
struct ZintPdf417
{
    int columns = 0;
    int eccLevel = 2;
    float scale = 1.0f;
    int index = 0;
    int count = 0;
};
QByteArray zintPdf417Bmp(const QByteArray &data, const ZintPdf417 &settings);

// The rows of an image file as Qt reads it, top row first, a character a
// pixel ('1' dark, '0' light); nothing when Qt cannot read it.
QList<QByteArray> imageRows(const QByteArray &imageFile);

} // namespace qv::oracles
