// The PKWARE Data Compression Library format ("implode"), our own coder of it.
// A stream is two header bytes (the literal mode, 0 binary or 1 ASCII, and
// the dictionary's size as 4, 5 or 6 for 1024, 2048 or 4096 bytes) and a
// stream of bits, least significant first: literals and copies of up to 518
// bytes from the dictionary, ended by the end code. Both sides work from a
// reader to a writer in blocks, so no file is ever held in memory whole.
// The decoder is total: it reads every mode and size the format defines and
// refuses anything else (a bad header, a copy from before the start, a
// stream that ends before its end code) instead of making up bytes.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace gesdllext::dcl {

enum class Literals : std::uint8_t {
    Binary = 0, // each literal byte as 8 bits
    Ascii = 1,  // literals in the format's fixed code for text
};

enum class Result {
    Ok,
    BadArguments, // a literal mode or dictionary size the format lacks
    BadHeader,    // not a stream of the format
    Truncated,    // the stream ends before its end code
    BadDistance,  // a copy from before the start of the data
    ReadFailed,
    WriteFailed,
};

// Fills the buffer with up to `capacity` bytes: the number given, 0 at the
// end, below 0 on failure.
using Reader = std::function<std::int64_t(char *buffer, std::int64_t capacity)>;
// Takes the bytes; false on failure, which stops the work.
using Writer = std::function<bool(const char *bytes, std::int64_t size)>;

// `dictionarySize` is 1024, 2048 or 4096.
Result implode(const Reader &read, const Writer &write, Literals literals, int dictionarySize);
Result explode(const Reader &read, const Writer &write);

// The same over bytes in memory.
QByteArray implode(std::span<const char> data, Literals literals, int dictionarySize);
std::optional<QByteArray> explode(std::span<const char> stream);

} // namespace gesdllext::dcl
